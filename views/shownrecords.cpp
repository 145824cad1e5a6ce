/*
 * Translates between the grid's rows and columns and the records of a list. The link is the record
 * pointer each grid row carries as its data, compared by address, so the rows must show records of
 * the very list passed in. Lookup tables are built afresh on each call and nothing is kept, so a
 * result holds only until the rows or the list change.
 */
#include "views/shownrecords.h"

#include "views/recordcells.h"

#include "reportctrl/reportctrl.h"

#include "dataset/recordlist.h"

#include <algorithm>
#include <unordered_map>

std::vector<uint32_t> shownRecords(const CReportCtrl& ctrl, const RecordList& list)
{
    // The table costs one pass over the list and saves searching it again for each row.
    std::unordered_map<const GameRecord*, uint32_t> positions;
    positions.reserve(list.count());
    for (uint32_t i = 0; i < list.count(); ++i)
        positions.emplace(list.item(i), i);
    std::vector<uint32_t> shown(std::size_t(ctrl.model()->rowCount()));
    // at throws std::out_of_range when a row's record is not in list, rather than giving a wrong
    // position.
    for (std::size_t row = 0; row < shown.size(); ++row)
        shown[row] = positions.at(static_cast<const GameRecord*>(ctrl.GetRowData(int(row))));
    return shown;
}

SelectedCells selectedCells(const CReportCtrl& ctrl, const RecordList& list)
{
    std::vector<int> rows;
    std::vector<int> columns;
    ctrl.getSelection(rows, columns);
    SelectedCells selected;
    // Indexed by grid row: with shown {4, 0, 2}, selected rows 0 and 2 give records 4 and 2.
    const std::vector<uint32_t> shown = shownRecords(ctrl, list);
    for (const int row : rows)
        selected.records.push_back(shown[std::size_t(row)]);
    for (const int column : columns)
        selected.cells.push_back(cellOfColumn(column));
    return selected;
}

SelectionStatistics selectionStatistics(const CReportCtrl& ctrl, const std::vector<bool>& hex)
{
    std::vector<int> rows;
    std::vector<int> columns;
    ctrl.getSelection(rows, columns);
    std::vector<RecordCell> cells;
    // Names are no numbers and are left out; a selection of names alone returns empty statistics
    // below.
    for (const int column : columns)
        if (!cellOfColumn(column).isName())
            cells.push_back(cellOfColumn(column));
    SelectionStatistics statistics;
    if (cells.empty())
        return statistics;
    uint32_t values[maxParameterCount];
    for (const int row : rows) {
        const auto* record = static_cast<const GameRecord*>(ctrl.GetRowData(row));
        // Fetched once for each row, then read by parameter number for each selected column.
        record->getParameters(values);
        for (const RecordCell cell : cells) {
            // IDs are added as not hexadecimal, and so is a parameter beyond the end of hex: with
            // 3 flags, parameter 5 counts as decimal.
            if (cell.isId())
                statistics.add(record->id, false);
            else
                statistics.add(values[cell.number()], std::size_t(cell.number()) < hex.size() && hex[std::size_t(cell.number())]);
        }
    }
    return statistics;
}

uint32_t positionOf(const RecordList& list, const GameRecord& record)
{
    // Compares addresses, so an equal copy of a record is not found. Check the result against
    // list.count() before using it as a position.
    uint32_t position = 0;
    while (position < list.count() && list.item(position) != &record)
        ++position;
    return position;
}

GridCells gridCellsOf(const std::vector<CellChange>& changes, RecordKind kind, const RecordList& list,
                      const CReportCtrl& ctrl)
{
    GridCells grid;
    const int rowCount = ctrl.model()->rowCount();
    std::unordered_map<const void*, int> rowOf;
    rowOf.reserve(std::size_t(rowCount));
    for (int row = 0; row < rowCount; ++row)
        rowOf.emplace(ctrl.GetRowData(row), row);
    // A record's changes come one after another: its row is looked up once for them.
    uint32_t record = ~0u;
    int row = -1;
    for (const CellChange& change : changes) {
        // Must come before the lookup: a position in another kind's list would pick an unrelated
        // record here.
        if (change.kind != kind)
            continue;
        // Changes that are not grouped by record still come out right, only with more lookups. The
        // starting value ~0u makes the first change look its row up.
        if (change.record != record) {
            record = change.record;
            const auto found = rowOf.find(list.item(record));
            row = found == rowOf.end() ? -1 : found->second;
        }
        if (row >= 0)
            grid.cells.emplace_back(row, columnOfCell(change.cell));
    }
    for (const auto& [cellRow, cellColumn] : grid.cells) {
        grid.rows.push_back(cellRow);
        grid.columns.push_back(cellColumn);
    }
    for (std::vector<int>* numbers : {&grid.rows, &grid.columns}) {
        // unique drops only neighbouring duplicates, hence the sort first. Cells (2,5), (2,3),
        // (0,5) give rows 0, 2 and columns 3, 5, while cells keeps the order of the changes.
        std::sort(numbers->begin(), numbers->end());
        numbers->erase(std::unique(numbers->begin(), numbers->end()), numbers->end());
    }
    return grid;
}
