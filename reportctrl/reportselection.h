// The report control's selection in rows and columns: which hold a selected cell, and
// selecting the cells of some rows and columns as few ranges.
#pragma once

#include <QModelIndex>

#include <vector>

class QItemSelectionModel;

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
