/*
 * Translates between Qt's selection ranges and plain lists of row and column numbers. Reading
 * flattens the ranges into one flag per row and column; writing goes the other way, as sorted
 * numbers are merged into runs and each run becomes the side of a rectangular range. The functions
 * keep no state of their own: what they change is the selection model passed in.
 */
#include "reportctrl/reportselection.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <utility>

namespace {

// Runs of adjacent numbers, each as its first and last.
std::vector<std::pair<int, int>> runs(std::vector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::pair<int, int>> result;
    for (const int n : numbers) {
        // The >= also absorbs duplicates: 5, 3, 4, 4, 8 sorts to 3, 4, 4, 5, 8 and gives (3,5) and
        // (8,8).
        if (!result.empty() && result.back().second + 1 >= n)
            result.back().second = n;
        else
            result.emplace_back(n, n);
    }
    return result;
}

} // namespace

void getSelectedLines(const QItemSelectionModel& selection, const std::vector<int>& displayed,
                      std::vector<int>& rows, std::vector<int>& columns)
{
    const QAbstractItemModel& model = *selection.model();
    rows.clear();
    columns.clear();
    // Flags rather than lists, so that overlapping ranges or several ranges in one row report it
    // once.
    std::vector<bool> rowSelected(static_cast<std::size_t>(model.rowCount()));
    std::vector<bool> columnSelected(static_cast<std::size_t>(model.columnCount()));
    const QItemSelection ranges = selection.selection();
    for (const QItemSelectionRange& range : ranges) {
        std::fill(rowSelected.begin() + range.top(), rowSelected.begin() + range.bottom() + 1, true);
        std::fill(columnSelected.begin() + range.left(), columnSelected.begin() + range.right() + 1, true);
    }
    if (ranges.isEmpty()) {
        const QModelIndex current = selection.currentIndex();
        if (!current.isValid())
            return;
        rowSelected[current.row()] = true;
        columnSelected[current.column()] = true;
    }
    for (int row = 0; row < static_cast<int>(rowSelected.size()); ++row)
        if (rowSelected[row])
            rows.push_back(row);
    // Selected columns that are not displayed drop out here. Each number in displayed must be
    // below the model's column count, as it indexes the flags unchecked.
    for (const int column : displayed)
        if (columnSelected[column])
            columns.push_back(column);
}

QModelIndex selectCells(QItemSelectionModel& selection, const std::vector<int>& displayed, std::vector<int> rows,
                        std::vector<int> columns)
{
    const QAbstractItemModel& model = *selection.model();
    const int rowCount = model.rowCount();
    std::erase_if(rows, [rowCount](int row) { return row < 0 || row >= rowCount; });
    const auto position = [&displayed](int column) { return std::find(displayed.begin(), displayed.end(), column); };
    // Leaves only columns that position() finds, so the comparison below ranks real places in
    // displayed.
    std::erase_if(columns, [&](int column) { return position(column) == displayed.end(); });
    if (rows.empty() || columns.empty())
        return {};
    const int firstRow = *std::min_element(rows.begin(), rows.end());
    // First by place on screen, not by number: with displayed 2, 0, 1 and columns 0 and 2, it is
    // 2. Taken before the lists are moved from below.
    const int firstColumn = *std::min_element(columns.begin(), columns.end(),
                                        [&](int a, int b) { return position(a) < position(b); });
    QItemSelection ranges;
    const auto columnRuns = runs(std::move(columns));
    for (const auto& [top, bottom] : runs(std::move(rows)))
        for (const auto& [left, right] : columnRuns)
            ranges.append(QItemSelectionRange(model.index(top, left), model.index(bottom, right)));
    const QModelIndex cursor = model.index(firstRow, firstColumn);
    // NoUpdate moves the current cell without touching the selection, which the next call then
    // replaces in one step.
    selection.setCurrentIndex(cursor, QItemSelectionModel::NoUpdate);
    selection.select(ranges, QItemSelectionModel::ClearAndSelect);
    return cursor;
}

void selectColumns(QItemSelectionModel& selection, const std::vector<ColumnRun>& runs,
                   QItemSelectionModel::SelectionFlags flags)
{
    const QAbstractItemModel& model = *selection.model();
    const int rows = model.rowCount();
    // Without rows, rows - 1 would be -1 and the ranges invalid.
    if (rows == 0)
        return;
    QItemSelection ranges;
    for (const auto& [left, right] : runs)
        ranges.append(QItemSelectionRange(model.index(0, left), model.index(rows - 1, right)));
    selection.select(ranges, flags);
}

void selectColumns(QItemSelectionModel& selection, std::vector<int> columns, QItemSelectionModel::SelectionFlags flags)
{
    selectColumns(selection, runs(std::move(columns)), flags);
}

std::vector<ColumnRun> wholeColumns(const QItemSelection& selection, int rows)
{
    std::vector<ColumnRun> columns;
    for (const QItemSelectionRange& range : selection) {
        // Each range must span all rows by itself: with 10 rows, ranges 0 to 4 and 5 to 9 of one
        // column give an empty result.
        if (range.top() != 0 || range.bottom() != rows - 1)
            return {};
        columns.emplace_back(range.left(), range.right());
    }
    return columns;
}
