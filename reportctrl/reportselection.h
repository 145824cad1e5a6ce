// The report control's selection in rows and columns: which hold a selected cell, selecting
// the cells of some rows and columns, and whole columns, as few ranges.
#pragma once

#include <QItemSelectionModel>

#include <utility>
#include <vector>

// The rows that hold a selected cell, in order, and those of the displayed columns (given in
// display order) that do, in display order; with nothing selected, the current cell's row and
// column; none without a current cell either.
void getSelectedLines(const QItemSelectionModel& selection, const std::vector<int>& displayed,
                      std::vector<int>& rows, std::vector<int>& columns);

// Selects the cells of rows x columns (numbers in any order; rows outside the model and
// columns not displayed left out) as one range per run of adjacent rows and run of adjacent
// columns, so that a whole table is one range, and makes the first of them as displayed
// current. Returns that cell; invalid, and the selection unchanged, when none is left.
QModelIndex selectCells(QItemSelectionModel& selection, const std::vector<int>& displayed, std::vector<int> rows,
                        std::vector<int> columns);

// Columns first to last (a run of column numbers).
using ColumnRun = std::pair<int, int>;

// Selects the whole columns of runs, each run one range of every row, with flags (in place of
// the selection, or added to it). Nothing in a model without rows.
void selectColumns(QItemSelectionModel& selection, const std::vector<ColumnRun>& runs,
                   QItemSelectionModel::SelectionFlags flags);
// The same for columns given by number, in any order.
void selectColumns(QItemSelectionModel& selection, std::vector<int> columns, QItemSelectionModel::SelectionFlags flags);

// The runs of columns of a selection made of whole columns only, which a new order of the rows
// leaves as it is; empty when the selection is empty or holds a range that misses a row.
std::vector<ColumnRun> wholeColumns(const QItemSelection& selection, int rows);
