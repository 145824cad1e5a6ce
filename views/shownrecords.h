// The records a record view's rows show, in the grid's terms: the list position of each row's
// record, the grid cells that changes of records are in, and the selected cells as records'
// cells and as numbers.
#pragma once

#include "dataset/cellchange.h"
#include "dataset/selectionstatistics.h"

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
// The selected cells of ctrl (whose rows show records of list) as records' cells: the
// selected rows' records (positions in list) top to bottom and the selected columns' cells
// left to right as shown; every pair of the two is selected.
struct SelectedCells {
    std::vector<uint32_t> records;
    std::vector<RecordCell> cells;
};
SelectedCells selectedCells(const CReportCtrl& ctrl, const RecordList& list);

// Count, Sum, Min, Max and Average of the selected ID and parameter cells of ctrl, whose rows
// show records; hex[p] true when parameter p is shown in hexadecimal.
SelectionStatistics selectionStatistics(const CReportCtrl& ctrl, const std::vector<bool>& hex);

GridCells gridCellsOf(const std::vector<CellChange>& changes, RecordKind kind, const RecordList& list,
                      const CReportCtrl& ctrl);
