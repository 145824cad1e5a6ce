// CellChange: one change of one shown cell of a record (its name, ID or a parameter), with
// what the record held before, so that reverting it gives back exactly that; and the one
// applier of changes to a data set, used by the editor and the command-line tool alike.
#pragma once

#include "dataset/gamerecord.h"
#include "dataset/recordcell.h"

#include <string>
#include <vector>

class DataSet;

struct CellChange {
    RecordKind kind = RecordKind::Stuff;
    uint32_t record = 0; // the record's position in its kind's list
    RecordCell cell = RecordCell::name();
    // A parameter: before is the value as the record held it (heldParameter), after the value
    // given to setParameter, which narrows it as the record stores it. The ID: the IDs.
    uint32_t before = 0;
    uint32_t after = 0;
    // The name: every byte the record held before (those after a zero byte too), and the
    // new name's bytes (code page 1251).
    std::string nameBefore;
    std::string nameAfter;
};

// The change of record's (at position index of kind's list) name to bytes.
CellChange nameChange(RecordKind kind, uint32_t index, const GameRecord& record, std::string bytes);
// The change of record's parameter p to value.
CellChange parameterChange(RecordKind kind, uint32_t index, const GameRecord& record, int32_t p, uint32_t value);

// Gives the changed cells of data's records their after values, in the order of changes.
// Each change's record must be in data.
void applyChanges(const std::vector<CellChange>& changes, DataSet& data);
// Gives them back their before values, in the reverse order: after applyChanges, the records
// hold exactly what they held before it.
void revertChanges(const std::vector<CellChange>& changes, DataSet& data);
