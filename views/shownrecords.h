// The records a record view's rows show, in the grid's terms: the list position of each row's
// record, and the grid cells that changes of records are in.
#pragma once

#include "dataset/cellchange.h"

#include <cstdint>
#include <utility>
#include <vector>

class CReportCtrl;
class RecordList;

// The position in list of each of ctrl's rows' record, row by row; the rows show records of list.
std::vector<uint32_t> shownRecords(const CReportCtrl& ctrl, const RecordList& list);
// The position of record in list (list.count() when it is not there).
uint32_t positionOf(const RecordList& list, const GameRecord& record);

// Where changes of kind's records (those of list) show in ctrl's rows: each changed cell as
// (row, column), and the rows and the columns they are in, ascending. A change of a record no
// row shows is left out.
struct GridCells {
    std::vector<std::pair<int, int>> cells;
    std::vector<int> rows;
    std::vector<int> columns;
};
GridCells gridCellsOf(const std::vector<CellChange>& changes, RecordKind kind, const RecordList& list,
                      const CReportCtrl& ctrl);
