/*
 * Decides which cell the grid's cursor may stand on, and handles the keys and mouse presses that
 * edit or select around it. The cursor is the grid's current index, so it is read and moved
 * through the grid and its selection model. Presses, double-clicks and keys first settle the
 * model's pending rows, then go to the cell editor, and only what it leaves is tried as a
 * selection command; true means the event was dealt with. Moves that must keep the selection pass
 * NoUpdate to the selection model.
 */
#include "reportctrl/reportcursor.h"

#include "reportctrl/reportcelleditor.h"
#include "reportctrl/reportcolumns.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportmodel.h"
#include "reportctrl/reportselection.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

ReportCursor::ReportCursor(CReportCtrl& ctrl, CReportModel& model, const ReportColumns& columns,
                           CReportCellEditor& editor)
    : ctrl_(ctrl), model_(model), columns_(columns), editor_(editor)
{
}

bool ReportCursor::setCell(int row, int column)
{
    model_.settle();
    if (row < 0 || row >= model_.rowCount() || !model_.column(column))
        return false;
    const int focusable = columns_.nearestFocusable(column);
    if (focusable < 0)
        return false;
    // The view's own setCurrentIndex selects as well as moves, unlike the NoUpdate calls further
    // down.
    ctrl_.setCurrentIndex(model_.index(row, focusable));
    return true;
}

bool ReportCursor::getCell(int& row, int& column) const
{
    const QModelIndex current = ctrl_.currentIndex();
    row = current.isValid() ? current.row() : -1;
    column = current.isValid() ? current.column() : -1;
    return current.isValid();
}

// The column is checked too, because the current index can remain in a column that refuses the
// focus when no other column takes it.
bool ReportCursor::isShown() const
{
    const QModelIndex current = ctrl_.currentIndex();
    return (ctrl_.getReportStyle() & ReportStyleCellFocus) && current.isValid() && columns_.canFocus(current.column());
}

void ReportCursor::redraw()
{
    const QModelIndex current = ctrl_.currentIndex();
    if (current.isValid())
        ctrl_.viewport()->update(ctrl_.visualRect(current));
}

bool ReportCursor::keyPressed(QKeyEvent& event)
{
    model_.settle();
    if (editor_.startByKey(event))
        return true;
    // Ctrl+Space selects the whole columns of the selection, or the cursor's, as spreadsheets do.
    if (event.key() == Qt::Key_Space && event.modifiers() == Qt::ControlModifier
        && ctrl_.selectionMode() == QAbstractItemView::ExtendedSelection) {
        std::vector<int> rows;
        std::vector<int> columns;
        ctrl_.getSelection(rows, columns);
        selectWholeColumns(columns);
        return true;
    }
    // The grid has no clipboard or undo of its own: the standard keys for them do nothing here.
    for (const QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                                QKeySequence::Undo, QKeySequence::Redo}) {
        if (event.matches(key)) {
            // QAbstractItemView by itself answers Copy by putting the current cell's text on the
            // clipboard, so these keys are reported as handled.
            event.accept();
            return true;
        }
    }
    return false;
}

bool ReportCursor::pressed(const QMouseEvent& event)
{
    model_.settle();
    const QModelIndex index = ctrl_.indexAt(event.position().toPoint());
    if (editor_.pressed(index, event))
        return true;
    // Column 0 is meant by number, wherever the user has dragged it. Shift must be the only
    // modifier; Ctrl+Shift is left unhandled here.
    if (ctrl_.selectionMode() == QAbstractItemView::ExtendedSelection && index.isValid() && index.column() == 0
        && event.button() == Qt::LeftButton && event.modifiers() == Qt::ShiftModifier) {
        selectRowsTo(index.row());
        return true;
    }
    return false;
}

void ReportCursor::released(const QMouseEvent& event)
{
    editor_.released(ctrl_.indexAt(event.position().toPoint()));
}

bool ReportCursor::doubleClicked(const QMouseEvent& event)
{
    model_.settle();
    return editor_.doubleClicked(ctrl_.indexAt(event.position().toPoint()), event);
}

// The cursor follows into the column but keeps its row. It stays where it is when the column
// refuses the focus, and without a cursor only the selection changes.
void ReportCursor::selectColumn(int column)
{
    selectWholeColumns({column});
    const QModelIndex current = ctrl_.currentIndex();
    if (current.isValid() && columns_.canFocus(column))
        ctrl_.selectionModel()->setCurrentIndex(model_.index(current.row(), column), QItemSelectionModel::NoUpdate);
}

// Corrects next, the cell a cursor move proposes, and returns where the cursor goes: next itself,
// a focusable cell in the same row, or current when the move is refused.
QModelIndex ReportCursor::moved(const QModelIndex& current, const QModelIndex& next, Step step) const
{
    if (!next.isValid())
        return next;
    QModelIndex to = next;
    if (!columns_.canFocus(next.column())) {
        // The search goes on in the direction of the move, then turns back. With columns 0 to 3
        // displayed in order and only 3 refusing the focus, a step right from 2 proposes 3, finds
        // nothing ahead and ends on 2.
        const int ahead = step == Step::Backward || step == Step::BackTab ? -1 : 1;
        int column = columns_.focusableFrom(next.column(), ahead);
        if (column < 0)
            column = columns_.focusableFrom(next.column(), -ahead);
        if (column < 0)
            return current;
        to = model_.index(next.row(), column);
    }
    if ((step == Step::Tab || step == Step::BackTab) && current.isValid()) {
        const QHeaderView& header = *ctrl_.horizontalHeader();
        const auto place = [&header](const QModelIndex& index) {
            return std::pair(index.row(), header.visualIndex(index.column()));
        };
        // Tab may not go backwards nor Shift+Tab forwards, which stops the table's wrap at its
        // ends. Cells compare by row, then display position: from (9, 3) a wrap to (0, 0) is
        // smaller, so the cursor stays, while (2, 3) to (3, 0) passes.
        if (step == Step::Tab ? place(to) < place(current) : place(current) < place(to))
            return current;
    }
    return to;
}

// Moves the cursor within its row off a column that refuses the focus. True means it was moved;
// false means that the cell was fine, or that there is no cursor or no column to go to.
bool ReportCursor::avoid(const QModelIndex& current)
{
    if (!current.isValid() || columns_.canFocus(current.column()))
        return false;
    const int column = columns_.nearestFocusable(current.column());
    if (column < 0)
        return false;
    ctrl_.selectionModel()->setCurrentIndex(model_.index(current.row(), column), QItemSelectionModel::NoUpdate);
    return true;
}

void ReportCursor::selectWholeColumns(const std::vector<int>& columns)
{
    model_.settle();
    selectColumns(*ctrl_.selectionModel(), columns, QItemSelectionModel::ClearAndSelect);
}

// Selects from the cursor's row to the given one, or that row alone without a cursor. The range
// needs its top row first, hence min and max: cursor 5 and row 2 give rows 2 to 5.
void ReportCursor::selectRowsTo(int row)
{
    const QModelIndex current = ctrl_.currentIndex();
    const int from = current.isValid() ? current.row() : row;
    const QItemSelection rows(model_.index(std::min(from, row), 0),
                              model_.index(std::max(from, row), model_.columnCount() - 1));
    ctrl_.selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    // Runs after the selection is made, since the range starts from the old cursor; NoUpdate keeps
    // the rows just selected.
    ctrl_.selectionModel()->setCurrentIndex(model_.index(row, 0), QItemSelectionModel::NoUpdate);
}
