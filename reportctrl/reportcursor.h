// ReportCursor: the cell cursor of a report control and the keys and clicks on its cells:
// where the cursor may go (never into a column that cannot take it), what a key or a click
// selects, and the ones that start a cell edit, handed to the cell editor.
#pragma once

#include <vector>

class CReportCellEditor;
class CReportCtrl;
class CReportModel;
class QKeyEvent;
class QModelIndex;
class QMouseEvent;
class ReportColumns;

class ReportCursor {
public:
    // The control and its parts; the control owns the cursor and them.
    ReportCursor(CReportCtrl& ctrl, CReportModel& model, const ReportColumns& columns, CReportCellEditor& editor);

    // As CReportCtrl::setFocusCell, getFocusCell and showsCursor tell.
    bool setCell(int row, int column);
    bool getCell(int& row, int& column) const;
    bool isShown() const;
    // Draws the cursor's cell anew: its frame follows the focus and the window's activation.
    void redraw();

    // The grid's input; true when taken, false when the grid handles it as any table does.
    // A key: F2, Enter or a character start an edit, Ctrl+Space selects the whole columns of
    // the selection (or the cursor's), and the standard keys of the clipboard and of undo are
    // taken and do nothing, the grid having none of its own.
    bool keyPressed(QKeyEvent& event);
    // Shift+click on a cell of column 0 selects whole rows, from the cursor's to the clicked
    // one's; a click that presses and releases the cursor cell, or a double-click on it, starts
    // an edit. While the edit is refused a press only gives its editor the focus back.
    bool pressed(const QMouseEvent& event);
    void released(const QMouseEvent& event);
    bool doubleClicked(const QMouseEvent& event);
    // Ctrl+click on a header: the whole column selected, and the cursor into it on its row
    // when the column can take it.
    void selectColumn(int column);

    // Which way a move of the cursor goes: Tab and Shift+Tab step through the cells in reading
    // order; the other moves go rightward or leftward (End and Home as well).
    enum class Step { Forward, Backward, Tab, BackTab };
    // next, where the grid would move the cursor from current by step, or else the nearest cell
    // of its row that can take the cursor, in the step's direction first. current when there is
    // none, and when a Tab from the last cell or a Shift+Tab from the first would go round to
    // the other end of the grid: the focus goes on to the window's other controls instead.
    QModelIndex moved(const QModelIndex& current, const QModelIndex& next, Step step) const;
    // A new current cell that cannot take the cursor gives its place to the nearest one of its
    // row that can, to the right first; true when it did.
    bool avoid(const QModelIndex& current);

private:
    void selectWholeColumns(const std::vector<int>& columns);
    void selectRowsTo(int row);

    CReportCtrl& ctrl_;
    CReportModel& model_;
    const ReportColumns& columns_;
    CReportCellEditor& editor_;
};
