#include "dataset/cellrules.h"

#include "dataset/recordfactory.h"
#include "dataset/recordlist.h"

#include "vLib/vcodepage.h"

#include <algorithm>
#include <memory>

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
    if (!utf8ToCp1251(value, bytes).ok()) {
        CellEntry entry;
        entry.refusal = CellRefusal::OutsideCodePage;
        return entry;
    }
    return changeFromText(grid.kind, index, record, cell, bytes, false);
}
}

PastePlan planPaste(const std::vector<CellRow>& block, const PasteTarget& target, const PasteGrid& grid)
{
    PastePlan plan;
    if (block.empty()) {
        plan.problem = PasteProblem::NoText;
        return plan;
    }
    const std::size_t width = blockWidth(block);
    // One value fills a larger selection; otherwise the block goes right and down from the cursor.
    const bool fill = block.size() == 1 && width == 1 && target.rows.size() * target.cells.size() > 1;
    if (fill) {
        plan.rows = target.rows;
        plan.cells = target.cells;
    } else {
        if (grid.rows.size() - std::min(target.row, grid.rows.size()) < block.size()) {
            plan.problem = PasteProblem::RowsPastEnd;
            return plan;
        }
        const auto first = std::find(grid.columns.begin(), grid.columns.end(), target.cell);
        if (std::size_t(grid.columns.end() - first) < width) {
            plan.problem = PasteProblem::ColumnsPastEnd;
            return plan;
        }
        for (std::size_t i = 0; i < block.size(); ++i)
            plan.rows.push_back(target.row + i);
        plan.cells.assign(first, first + std::ptrdiff_t(width));
    }
    plan.changes.reserve(plan.rows.size() * plan.cells.size());
    bool anyCell = false;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const CellRow& line = block[fill ? 0 : i];
        for (std::size_t j = 0; j < plan.cells.size(); ++j) {
            const RecordCell cell = plan.cells[j];
            // The ID is the record's identity, never a value to change.
            if (cell.isId())
                continue;
            const std::string_view value = fill ? line[0] : j < line.size() ? line[j] : std::string_view();
            CellEntry entry = pastedEntry(grid, plan.rows[i], cell, value);
            if (entry.refusal != CellRefusal::None) {
                plan.problem = PasteProblem::RefusedCell;
                plan.refusedRow = plan.rows[i];
                plan.refusedCell = cell;
                plan.refusedText = std::string(value);
                plan.refusal = entry.refusal;
                plan.narrowing = entry.narrowing;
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
