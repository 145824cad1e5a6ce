/*
 * Turns texts into CellChange values and lays a pasted block over the shown grid, reading the
 * records without altering them. One cell's text goes through changeFromText, which chooses the
 * checks by the kind of cell and ends a parameter's in checkStorable. planPaste finds the start,
 * drops a header row, settles the target rows and cells, then sends each value outside the ID
 * cells through pastedEntry to the same changeFromText. Row positions in a plan index grid.rows,
 * whose entries in turn index grid.list; mixing the two numberings would change the wrong record.
 */
#include "dataset/cellrules.h"

#include "dataset/recordfactory.h"
#include "dataset/recordlist.h"

#include "vLib/vcodepage.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

// Storable means a multiple of the range's step and at most its max. With max 510 and step 2, 300
// passes, 512 is AboveRange, and 513 is OddNumber, since unevenness is reported first. The step
// must not be zero, as it divides. narrowing is left untouched when the value passes.
CellRefusal checkStorable(const GameRecord& record, int32_t p, uint32_t value, CellNarrowing& narrowing)
{
    const ParameterRange range = record.parameterRange(p);
    const bool uneven = value % range.step != 0;
    if (value <= range.max && !uneven)
        return CellRefusal::None;
    // What a save would keep is the record's own narrowing, shown on a record of its kind.
    const std::unique_ptr<GameRecord> scratch(createRecord(record.kind));
    narrowing.value = value;
    narrowing.max = range.max;
    if (scratch) {
        // Reading the value back from the scratch record shows what setParameter's narrowing
        // leaves, without touching the real record.
        scratch->setParameter(p, value);
        narrowing.stored = scratch->getParameter(p);
    }
    return uneven ? CellRefusal::OddNumber : CellRefusal::AboveRange;
}

CellEntry changeFromText(RecordKind kind, uint32_t index, const GameRecord& record, RecordCell cell,
                         std::string_view text, bool hex)
{
    CellEntry entry;
    if (cell.isId()) {
        entry.refusal = CellRefusal::FixedCell;
    } else if (cell.isName()) {
        entry.refusal = checkNameText(text, record.name.text());
        if (entry.refusal == CellRefusal::None)
            entry.change = nameChange(kind, index, record, std::string(text));
    } else {
        uint32_t value = 0;
        // Set before the text is read, so that a text refused as no number still comes with the
        // cell's maximum.
        entry.narrowing.max = record.parameterRange(cell.number()).max;
        entry.refusal = checkParameterText(text, hex, value);
        if (entry.refusal == CellRefusal::None)
            entry.refusal = checkStorable(record, cell.number(), value, entry.narrowing);
        if (entry.refusal == CellRefusal::None)
            entry.change = parameterChange(kind, index, record, cell.number(), value);
    }
    return entry;
}

bool showsAlready(const GameRecord& record, const CellChange& change)
{
    if (change.cell.isName())
        return change.nameAfter == record.name.text();
    if (change.cell.isId())
        return change.after == record.id;
    return change.after == record.getParameter(change.cell.number());
}

namespace {
bool isHex(const PasteGrid& grid, RecordCell cell)
{
    // A parameter past the end of grid.hex counts as decimal, so that list may be shorter than the
    // parameters, or empty.
    return cell.isParameter() && std::size_t(cell.number()) < grid.hex.size() && grid.hex[std::size_t(cell.number())];
}

// value (UTF-8) taken into cell of the grid's record at row.
CellEntry pastedEntry(const PasteGrid& grid, std::size_t row, RecordCell cell, std::string_view value)
{
    const uint32_t index = grid.rows[row];
    const GameRecord& record = *grid.list->item(index);
    if (!cell.isName())
        return changeFromText(grid.kind, index, record, cell, value, isHex(grid, cell));
    std::string bytes;
    // The name checks work on code page bytes, so the conversion comes first, and a name that
    // fails it is refused whole.
    if (!utf8ToCp1251(value, bytes).ok()) {
        CellEntry entry;
        entry.refusal = CellRefusal::OutsideCodePage;
        return entry;
    }
    return changeFromText(grid.kind, index, record, cell, bytes, false);
}

// The selection's top-left corner, as a row position and a shown column's position; the
// cursor's without a selection. The column is grid.columns.size() when the cell is not shown.
std::pair<std::size_t, std::size_t> startOf(const PasteTarget& target, const PasteGrid& grid)
{
    const auto cursorColumn = std::size_t(std::find(grid.columns.begin(), grid.columns.end(), target.cell) - grid.columns.begin());
    if (target.rows.empty() || target.cells.empty())
        return {target.row, cursorColumn};
    // Walking the grid's columns rather than target.cells gives the leftmost shown one, whatever
    // order the selection lists its cells in.
    for (std::size_t column = 0; column < grid.columns.size(); ++column) {
        if (std::find(target.cells.begin(), target.cells.end(), grid.columns[column]) != target.cells.end())
            return {*std::min_element(target.rows.begin(), target.rows.end()), column};
    }
    return {*std::min_element(target.rows.begin(), target.rows.end()), cursorColumn};
}

// Whether line holds the captions of the columns from column on, as a spreadsheet's copy of a
// table with its header row has them.
bool isHeaderRow(const CellRow& line, const PasteGrid& grid, std::size_t column)
{
    // column is at most columns.size(), so the subtraction cannot wrap. With 5 columns and column
    // 3, a line of 3 cells does not fit the 2 left and is no header.
    if (grid.captions.size() != grid.columns.size() || grid.columns.size() - column < line.size())
        return false;
    for (std::size_t j = 0; j < line.size(); ++j) {
        if (line[j] != grid.captions[column + j])
            return false;
    }
    return true;
}

// The row positions the lines of block (from first on) go to by the IDs in their cell at
// idCell, or the problem with its line.
bool rowsById(const std::vector<CellRow>& block, std::size_t first, std::size_t idCell, const PasteGrid& grid,
              PastePlan& plan)
{
    std::unordered_map<uint32_t, std::size_t> shown;
    shown.reserve(grid.rows.size());
    // emplace keeps the first entry, so of two shown rows with one ID the upper is found.
    for (std::size_t row = 0; row < grid.rows.size(); ++row)
        shown.emplace(grid.list->item(grid.rows[row])->id, row);
    // Row position to the block line that claimed it; a failed emplace below reveals a second line
    // with the same ID.
    std::unordered_map<std::size_t, std::size_t> taken;
    for (std::size_t i = first; i < block.size(); ++i) {
        const std::string_view text = idCell < block[i].size() ? block[i][idCell] : std::string_view();
        uint32_t id = 0;
        const auto found = checkParameterText(text, false, id) == CellRefusal::None ? shown.find(id) : shown.end();
        if (found == shown.end() || !taken.emplace(found->second, i).second) {
            plan.problem = found == shown.end() ? PasteProblem::UnknownId : PasteProblem::RepeatedId;
            plan.blockLine = i;
            plan.idText = std::string(text);
            plan.rows.clear();
            return false;
        }
        // One entry per line, in block order: planPaste pairs plan.rows[i] with block[first + i].
        plan.rows.push_back(found->second);
    }
    return true;
}
}

PastePlan planPaste(const std::vector<CellRow>& block, const PasteTarget& target, const PasteGrid& grid)
{
    PastePlan plan;
    const auto [startRow, startColumn] = startOf(target, grid);
    // A lone line is kept as data even when it equals the captions.
    const std::size_t first = block.size() > 1 && isHeaderRow(block[0], grid, startColumn) ? 1 : 0;
    plan.startRow = startRow;
    plan.startCell = startColumn < grid.columns.size() ? grid.columns[startColumn] : target.cell;
    plan.lines = block.size() - first;
    if (block.size() == first) {
        plan.problem = PasteProblem::NoText;
        return plan;
    }
    const std::size_t lines = plan.lines;
    const std::size_t width = blockWidth(block);
    // One value fills a larger selection; otherwise the block goes right and down from the start.
    const bool fill = lines == 1 && width == 1 && target.rows.size() * target.cells.size() > 1;
    if (fill) {
        plan.rows = target.rows;
        plan.cells = target.cells;
    } else {
        // std::min keeps the subtraction from wrapping. With 5 columns and start 3, 2 are left, so
        // a width of 3 is refused; a cursor cell that is not shown starts at 5 and leaves none.
        if (grid.columns.size() - std::min(startColumn, grid.columns.size()) < width) {
            plan.problem = PasteProblem::ColumnsPastEnd;
            return plan;
        }
        const auto idColumn = std::size_t(std::find(grid.columns.begin(), grid.columns.end(), RecordCell::id()) - grid.columns.begin());
        // A hidden ID column has the position columns.size(), which the width check above keeps
        // outside the block. A lone ID column goes by position and ends as OnlyId.
        plan.byId = width > 1 && idColumn >= startColumn && idColumn < startColumn + width;
        if (plan.byId) {
            if (!rowsById(block, first, idColumn - startColumn, grid, plan))
                return plan;
        } else {
            if (grid.rows.size() - std::min(startRow, grid.rows.size()) < lines) {
                plan.problem = PasteProblem::RowsPastEnd;
                return plan;
            }
            for (std::size_t i = 0; i < lines; ++i)
                plan.rows.push_back(startRow + i);
        }
        const auto from = grid.columns.begin() + std::ptrdiff_t(startColumn);
        plan.cells.assign(from, from + std::ptrdiff_t(width));
    }
    plan.changes.reserve(plan.rows.size() * plan.cells.size());
    // Tells a paste into ID cells alone from one whose values are all there already; both leave
    // changes empty.
    bool anyCell = false;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const CellRow& line = block[first + (fill ? 0 : i)];
        for (std::size_t j = 0; j < plan.cells.size(); ++j) {
            const RecordCell cell = plan.cells[j];
            // The ID is the record's identity, never a value to change.
            if (cell.isId())
                continue;
            // A line shorter than the block's width gives empty texts for its missing cells, and
            // these are checked like other values.
            const std::string_view value = fill ? line[0] : j < line.size() ? line[j] : std::string_view();
            CellEntry entry = pastedEntry(grid, plan.rows[i], cell, value);
            if (entry.refusal != CellRefusal::None) {
                plan.problem = PasteProblem::RefusedCell;
                plan.refusedRow = plan.rows[i];
                plan.refusedCell = cell;
                plan.refusedText = std::string(value);
                plan.refusal = entry.refusal;
                plan.narrowing = entry.narrowing;
                // Changes gathered from earlier cells are dropped, so no part of a refused paste
                // is made.
                plan.changes.clear();
                return plan;
            }
            anyCell = true;
            if (!showsAlready(*grid.list->item(entry.change.record), entry.change))
                plan.changes.push_back(std::move(entry.change));
        }
    }
    if (!anyCell)
        plan.problem = PasteProblem::OnlyId;
    return plan;
}
