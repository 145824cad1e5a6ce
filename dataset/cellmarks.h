// CellMarks: which shown cells of the records (name, ID, parameters) differ from a reference
// state: the data file as last loaded or saved, or its backup.
#pragma once

#include "dataset/gamerecord.h"
#include "dataset/recordcell.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class DataSet;

// A record that has no reference of its own equals its reference state; a record gets one,
// a copy of its shown values, when noteChange is called before its first change. So nothing
// is kept for records that are never changed, and a record changed back is no longer marked.
class CellMarks {
public:
    // Before r changes: keeps its present values as its reference, unless it has one.
    void noteChange(const GameRecord& r);
    // The present state is the data file's (after a save): no cell differs from it.
    void markSaved();
    // The records are new (a load): nothing is marked and the backup is no longer compared.
    void clear();

    // Compares current with backup (the backup's records at the same positions): afterwards
    // marked answers against the backup, and a record of current beyond the backup's count
    // is marked in every cell. Returns the number of cells marked; records is the number of
    // records they are in.
    uint32_t compareWithBackup(DataSet& current, DataSet& backup, uint32_t& records);
    // Marks against the data file's state again.
    void compareWithSaved();
    bool comparesBackup() const { return comparesBackup_; }

    // Whether r's cell differs from its reference.
    bool marked(const GameRecord& r, RecordCell cell) const;

    // What a marked cell holds in its reference: a number (ID, parameter) or a name's text;
    // absent when the reference has no record at r's position.
    struct ReferenceValue {
        bool absent = false;
        uint32_t number = 0;
        std::string text;
    };
    // False, leaving value alone, when r's cell is not marked.
    bool referenceValue(const GameRecord& r, RecordCell cell, ReferenceValue& value) const;

private:
    struct Reference {
        bool absent = false; // no record at this position in the reference: every cell differs
        uint32_t id = 0;
        std::string name;
        std::vector<uint32_t> parameters;
    };
    using References = std::unordered_map<const GameRecord*, Reference>;

    static Reference referenceOf(const GameRecord& r);
    // r's reference while it has one that differs in the cell; null otherwise.
    const Reference* differing(const GameRecord& r, RecordCell cell) const;
    // Gives r the shown values of values as its reference, unless it has one.
    static void keep(References& references, const GameRecord& r, const GameRecord& values);

    References saved_;
    References backup_;
    bool comparesBackup_ = false;
};
