// fillDown: the changes of Edit > Fill Down: the top cell of each selected column into the
// selected cells below it.
#pragma once

#include "dataset/cellchange.h"

#include <cstdint>
#include <vector>

class RecordList;

// records are the selected rows' records (positions in list, kind's list), top row first;
// cells the selected columns' cells. Each cell of records[0] gives its name or value to the
// same cell of every other record where that differs; the ID is never changed. Empty for fewer
// than two records.
std::vector<CellChange> fillDown(RecordKind kind, const RecordList& list, const std::vector<uint32_t>& records,
                                 const std::vector<RecordCell>& cells);
