// calculateCells: the values an expression gives a set of parameter cells, checked against what
// each cell can store, all or nothing.
#pragma once

#include "dataset/cellchange.h"
#include "dataset/cellexpression.h"

#include <cstdint>
#include <string>
#include <vector>

class RecordList;

// One parameter cell of a kind's list: the record's position and the parameter's number.
struct CellPlace {
    uint32_t record = 0;
    int32_t parameter = 0;
};

struct CalculatedCells {
    // Empty when every cell takes its result; otherwise why the first cell that does not
    // refuses it, naming the cell and the record (UTF-8), and no changes.
    std::string refusal;
    // The cells whose value the results change, in the order of the places.
    std::vector<CellChange> changes;
    // With nearest, the cells given the storable value nearest to their result.
    uint32_t moved = 0;
};

// Evaluates expression (compiled over columns) for each place of list (the records of
// columns.kind). A result must be a whole number the cell stores exactly (0 to its maximum,
// an even number where the file holds half of it; see GameRecord::parameterRange); a result a
// rounding error away from one, as 1000 * 1.1 is from 1100, is that number. With nearest a
// result that is not gives the nearest value the cell stores instead (halves away from zero).
// A division by zero or a result that is no number is refused either way. The results are
// computed from the records as they are, before any of them changes.
CalculatedCells calculateCells(const CellExpression& expression, const ColumnSet& columns, const RecordList& list,
                               const std::vector<CellPlace>& places, bool nearest);
