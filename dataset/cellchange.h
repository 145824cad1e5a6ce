// CellChange: one shown cell of a record (its name, ID or a parameter) whose value an import
// or a comparison of two data sets finds different.
#pragma once

#include "dataset/gamerecord.h"

#include <string>

struct CellChange {
    // The cells a change can be in besides the parameters (0 and up).
    static constexpr int32_t nameCell = -2;
    static constexpr int32_t idCell = -1;

    RecordKind kind = RecordKind::Stuff;
    uint32_t record = 0;      // the record's position in its kind's list
    int32_t cell = nameCell;  // nameCell, idCell or the parameter number
    uint32_t before = 0;      // the shown number before and after (ID and parameters)
    uint32_t after = 0;
    std::string nameBefore;   // the name's bytes before and after (code page 1251)
    std::string nameAfter;
};
