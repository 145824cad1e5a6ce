/*
 * Remembers what records held earlier and tells which of their cells differ now. noteChange must
 * run before a record is altered, because it copies the present values and keep retains only the
 * first copy; differing then compares against the backup's references while comparesBackup_ is
 * set, otherwise against those since the last save. References are keyed by record address, so
 * records must stay in place while they are held.
 */
#include "dataset/cellmarks.h"

#include "dataset/cellchange.h"
#include "dataset/dataset.h"
#include "dataset/datasetdiff.h"

#include <cstring>

CellMarks::Reference CellMarks::referenceOf(const GameRecord& r)
{
    Reference reference;
    reference.id = r.id;
    reference.name = r.name.text();
    reference.parameters.resize(size_t(r.parameterCount()));
    for (int32_t p = 0; p < r.parameterCount(); ++p)
        reference.parameters[size_t(p)] = r.getParameter(p);
    return reference;
}

void CellMarks::keep(References& references, const GameRecord& r, const GameRecord& values)
{
    // As the first copy stays, a cell edited from 5 to 7 and back to 5 is no longer marked.
    if (references.find(&r) == references.end())
        references.emplace(&r, referenceOf(values));
}

void CellMarks::noteChange(const GameRecord& r)
{
    keep(saved_, r, r);
    // A record without a backup reference equals its backup so far, so its present values serve as
    // the backup's.
    if (comparesBackup_)
        keep(backup_, r, r);
}

void CellMarks::markSaved()
{
    saved_.clear();
}

void CellMarks::clear()
{
    saved_.clear();
    compareWithSaved();
}

uint32_t CellMarks::compareWithBackup(DataSet& current, DataSet& backup, uint32_t& records)
{
    backup_.clear();
    comparesBackup_ = true;
    uint32_t cells = 0;
    for (const CellChange& change : compareDataSets(current, backup)) {
        ++cells;
        keep(backup_, *current.list(change.kind).item(change.record), *backup.list(change.kind).item(change.record));
    }
    // Read before the loop below adds entries, which it counts itself; read later, those records
    // would count twice.
    records = uint32_t(backup_.size());
    for (const RecordKindFacts& kind : recordKinds) {
        RecordList& list = current.list(kind.kind);
        // Positions past the backup's count exist only in the current data: with 10 records
        // against 8, these are 8 and 9.
        for (uint32_t n = backup.list(kind.kind).count(); n < list.count(); ++n) {
            Reference& reference = backup_[list.item(n)];
            reference.absent = true;
            // Name and ID make the 2, so a record with 16 parameters adds 18 cells.
            cells += 2 + uint32_t(kind.parameterCount);
            ++records;
        }
    }
    return cells;
}

void CellMarks::compareWithSaved()
{
    backup_.clear();
    comparesBackup_ = false;
}

const CellMarks::Reference* CellMarks::differing(const GameRecord& r, RecordCell cell) const
{
    const References& references = comparesBackup_ ? backup_ : saved_;
    if (references.empty())
        return nullptr;
    const auto found = references.find(&r);
    if (found == references.end())
        return nullptr;
    const Reference& reference = found->second;
    if (reference.absent)
        return &reference;
    bool differs = false;
    if (cell.isName()) {
        // Names are compared up to their first zero byte; a difference after it leaves no mark.
        differs = std::strcmp(reference.name.c_str(), r.name.text()) != 0;
    } else if (cell.isId()) {
        differs = reference.id != r.id;
    } else {
        const int32_t p = cell.number();
        differs = size_t(p) < reference.parameters.size() && reference.parameters[size_t(p)] != r.getParameter(p);
    }
    return differs ? &reference : nullptr;
}

bool CellMarks::marked(const GameRecord& r, RecordCell cell) const
{
    return differing(r, cell) != nullptr;
}

bool CellMarks::referenceValue(const GameRecord& r, RecordCell cell, ReferenceValue& value) const
{
    const Reference* reference = differing(r, cell);
    if (!reference)
        return false;
    value = {};
    value.absent = reference->absent;
    if (value.absent)
        return true;
    // differing has already checked the parameter number against the stored ones, so the index
    // below is in range.
    if (cell.isName())
        value.text = reference->name;
    else if (cell.isId())
        value.number = reference->id;
    else
        value.number = reference->parameters[size_t(cell.number())];
    return true;
}
