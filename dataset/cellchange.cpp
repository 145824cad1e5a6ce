/*
 * Builds descriptions of single edits and plays them onto a data set, forwards or backwards. Each
 * change carries its old and new value and finds its record by kind and position, so the lists
 * must keep their order between building, applying and reverting.
 */
#include "dataset/cellchange.h"

#include "dataset/dataset.h"

namespace {
void setName(GameRecord& record, const std::string& bytes)
{
    record.name.load(reinterpret_cast<const unsigned char*>(bytes.data()), uint32_t(bytes.size()), nullptr);
}
}

CellChange nameChange(RecordKind kind, uint32_t index, const GameRecord& record, std::string bytes)
{
    CellChange change;
    change.kind = kind;
    change.record = index;
    change.cell = RecordCell::name();
    change.nameBefore.assign(record.name.text(), record.name.storedLength());
    change.nameAfter = std::move(bytes);
    return change;
}

CellChange parameterChange(RecordKind kind, uint32_t index, const GameRecord& record, int32_t p, uint32_t value)
{
    CellChange change;
    change.kind = kind;
    change.record = index;
    change.cell = RecordCell::parameter(p);
    // This is the held form, not the getParameter one, because revertChanges hands it to
    // restoreParameter.
    change.before = record.heldParameter(p);
    change.after = value;
    return change;
}

void applyChanges(const std::vector<CellChange>& changes, DataSet& data)
{
    for (const CellChange& change : changes) {
        GameRecord& record = *data.list(change.kind).item(change.record);
        if (change.cell.isName())
            setName(record, change.nameAfter);
        else if (change.cell.isId())
            record.id = change.after;
        else
            record.setParameter(change.cell.number(), change.after);
    }
}

void revertChanges(const std::vector<CellChange>& changes, DataSet& data)
{
    // Two changes of one cell, 5 to 7 and then 7 to 9, are undone as 7 and then 5; walked forwards
    // they would leave 7.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        GameRecord& record = *data.list(change->kind).item(change->record);
        if (change->cell.isName())
            setName(record, change->nameBefore);
        else if (change->cell.isId())
            record.id = change->before;
        else
            record.restoreParameter(change->cell.number(), change->before);
    }
}
