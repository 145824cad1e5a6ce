// CReportCtrl: the sortable, editable grid of 8-bit (code page 1251) texts the record views draw with.
#pragma once

#include "reportctrl/reportcelleditor.h"
#include "reportctrl/reportcolumns.h"
#include "reportctrl/reportcolumnscroll.h"
#include "reportctrl/reportcursor.h"
#include "reportctrl/reportcursorannouncer.h"
#include "reportctrl/reportformat.h"
#include "reportctrl/reportsort.h"

#include <QTableView>

#include <span>
#include <vector>

class CFlatHeaderCtrl;
class CReportModel;
class CReportOwner;
class CReportSource;

// Cells are addressed by row index and column number; a column's number is fixed, its display
// position may change (the user drags headers). Row and column numbers outside the table are
// refused. Edit notifications go to the owner.
// The control holds each cell's text, or in virtual mode asks a source for it each time it
// paints, copies or edits the cell, and for the rows' sort keys when it sorts.
// Without ReportStyleSingleSelection the user selects rectangles of cells: click and drag,
// Shift+click, Shift+arrows, Ctrl+A; Shift+click on a cell of column 0 selects whole rows,
// Ctrl+Space the whole columns of the selection, Ctrl+click on a header a whole column. A
// plain click on a header sorts and selects nothing.
// The rows that hold a selected cell are highlighted.
class CReportCtrl : public QTableView {
    Q_OBJECT
public:
    using CompareFunction = ReportSort::CompareFunction;
    using SortKeyFunction = ReportSort::SortKeyFunction;

    static constexpr int defaultColumnWidth = ReportColumns::defaultWidth;

    explicit CReportCtrl(QWidget* parent = nullptr);
    ~CReportCtrl() override;

    // The ReportStyle bits of reportformat.h; only the low 16 bits count.
    void setReportStyle(quint32 style);
    quint32 getReportStyle() const { return style_; }
    // Told of every edit (not owned; null, the default, allows every edit untold).
    void setOwner(CReportOwner* owner) { editor_.setOwner(owner); }

    // Defines a column, not displayed; numbers are given in order (the next number appends, a
    // lower one redefines, hidden again and without the user's width), at most 256 columns.
    // The caption is code page 1251. A negative width is defaultColumnWidth;
    // ReportFormatFitCaption fits the width to the caption instead.
    bool DefineColumn(int column, quint32 format, int width, const char* caption);
    // A negative width is defaultColumnWidth; 0 is a column of no width that is still displayed.
    bool SetColumnWidth(int column, int width);
    // Displays the column at a display position; a position past the end appends.
    bool ShowColumn(int column, int position);
    // What else than its width and visibility a column's layout depends on, in the owner's
    // words (a number base, say); 0 unless told. A column defined again has 0.
    bool setColumnTag(int column, int tag);
    // The layout the user changed since the columns were defined (widths dragged, columns
    // moved, hidden or shown with the header's menu), as a text to keep: empty when unchanged.
    // It holds what each column the user sized, hid or showed was defined as.
    QString saveColumnLayout() const { return columns_.save(); }
    // Applies a text saveColumnLayout gave; what names no defined column is skipped. A column
    // defined otherwise now (width, visibility, tag) keeps its width and visibility as defined;
    // the user's order comes back all the same.
    void restoreColumnLayout(const QString& layout);
    // Puts the columns back as they were defined, forgetting the user's changes.
    void resetColumnLayout();
    // A column fitted to its caption becomes wide enough for text (code page 1251) too, its
    // cells' widest, bold or not; a width given or sized by the user stays.
    void fitColumnToText(int column, const char* text);
    // Pixels added to the width and the minimum width of the column displayed first.
    void SetFirstColumnExtra(int pixels) { columns_.setFirstExtra(pixels); }
    // The first count displayed columns stay in view when the grid scrolls right, while they
    // take at most half its width; 0 freezes none. While they stay, the user scrolls by whole
    // columns, so that none shows in part beneath them.
    void setFrozenColumns(int count);
    // Used for every sort; without one, a header click leaves the order as it is.
    void SetCompareFunction(CompareFunction compare, void* user) { sort_.setCompareFunction(compare, user); }
    // Optional beside the compare function: sorts by keys made once per sort.
    void setSortKeyFunction(SortKeyFunction key, void* user) { sort_.setSortKeyFunction(key, user); }
    // Virtual mode with a source (not owned; it must outlive the control or be taken back),
    // texts held by the control with null; either way every row is removed. In virtual mode a
    // sort uses the source's keys, whose order must be the compare function's, and after an
    // end-edit notification the control shows the source's text of the cell again.
    void setSource(const CReportSource* source);
    CFlatHeaderCtrl* GetHeader() const { return header_; }
    // Draws every cell anew after the source's marks changed. Marked cells are bold on a
    // background of their mark's, from the palette (ReportGridPainter::markColour).
    void redrawMarks();
    // The column whose cell names its row to a screen reader, as the row's header: the cell
    // editor and a cell's row header say it. -1 (the default) names none.
    void setRowNameColumn(int column);
    // A line added to the column's header tooltip (code page 1251), after the sort tip; null
    // or empty for none.
    bool setColumnTip(int column, const char* tip);

    // No rows, no selection, no sort, scrolled to the top; an edit in progress is dropped.
    // The rows inserted next are shown when control returns to the event loop, or at the
    // next paint, key, click or sort, whichever comes first.
    void RemoveAllRows();
    // An empty row at 0..row count; false for any other index.
    bool InsertRow(int row, void* data);
    // As many empty rows as data holds, at 0..row count, in one step.
    bool insertRows(int row, std::span<void* const> data);
    // Keeps at most 255 bytes of the zero-terminated text (null is empty); false in virtual mode.
    bool SetCellText(int row, int column, const char* text);
    // Shows the cell's text anew (in virtual mode, after its source changed it); false for a
    // cell outside the table.
    bool redrawCell(int row, int column);
    // Copies the cell's text, cut to size - 1 bytes, with a terminating zero; returns the bytes
    // copied, or -1 (the buffer emptied when size > 0) for a cell outside the table.
    int GetCellText(int row, int column, char* buffer, int size) const;
    // The row data given at insertion; null outside the table.
    void* GetRowData(int row) const;

    // The displayed columns, in display order.
    std::vector<int> getDisplayedColumns() const { return columns_.displayed(); }
    // The rows (in their present order, which is the order shown) and the displayed columns
    // (in display order) that hold a selected cell; with no selection, the cursor cell's.
    void getSelection(std::vector<int>& rows, std::vector<int>& columns) const;
    // Selects the cells of rows x columns (given in any order; hidden columns are left out),
    // puts the cursor on the first of them as displayed and scrolls it into view.
    void selectCells(std::vector<int> rows, std::vector<int> columns);

    // A frozen column's cells are where they are drawn, over the cells scrolled beneath them.
    QModelIndex indexAt(const QPoint& point) const override;
    QRect visualRect(const QModelIndex& index) const override;
    // Scrolls a cell into view right of the frozen columns; a frozen cell only vertically.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // Ends the edit in progress as Enter does, telling the owner; true when none is open
    // any more. False when the owner refused the text: the editor stays open with it.
    bool commitEdit() { return editor_.end(EditEnd::Enter); }

    // The cell cursor: the focused cell, framed, where typing, F2, Enter and a double-click
    // start an edit. setFocusCell puts it on a cell and selects its row; a column that never
    // takes the focus gives the nearest one that does, to the right first. False when the
    // cell is outside the table or no column can take the focus.
    bool setFocusCell(int row, int column) { return cursor_.setCell(row, column); }
    // False (row and column -1) while there is no cursor.
    bool getFocusCell(int& row, int& column) const { return cursor_.getCell(row, column); }
    // True when the cursor is on a cell and drawn.
    bool showsCursor() const { return cursor_.isShown(); }
    // True while keys reach the cursor: the grid or its cell editor has the focus.
    bool hasCursorFocus() const { return hasFocus() || editor_.hasFocus(); }
    // True when the column's cells can take the cursor: defined, displayed with a width, and
    // not ReportFormatNoFocus.
    bool canFocus(int column) const { return columns_.canFocus(column); }

    // Sorts stably with the compare function (or the sort keys, or the source's) by one column;
    // a header click calls this, ascending for a newly clicked column, reversed at each further
    // click on it.
    void sortRows(int column, bool ascending);
    // Sorts stably by several keys, the first deciding first (ReportSort::order); a Shift+click
    // on a header adds its column as the last key, or reverses it when it is a key already,
    // and the header shows each key's rank beside its arrow. Keys of columns not defined are
    // left out; no key leaves the order as it is.
    void sortRows(std::vector<ReportSortKey> keys);
    // The keys of the last sort, empty when the rows are unsorted.
    const std::vector<ReportSortKey>& getSortKeys() const { return sortKeys_; }
    // The first key's column, or -1 when the rows are unsorted; its direction.
    int getSortColumn() const { return sortKeys_.empty() ? -1 : sortKeys_.front().column; }
    bool isSortAscending() const { return sortKeys_.empty() || sortKeys_.front().ascending; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
    bool viewportEvent(QEvent* event) override;

private:
    // A click sorts by the column; with Ctrl it selects the whole column instead.
    void onSectionClicked(int column);
    // The header shows the sort keys: the first one's arrow, and each one's rank.
    void showSortKeys();
    // Moves the cursor after an edit ended by a key.
    void moveOn(CReportCellEditor::Move move);
    void updateRowHeight();
    // The inactive selection and the marks' backgrounds from the palette as it is now.
    void updateColours();

    CReportModel* model_;
    CFlatHeaderCtrl* header_;
    quint32 style_ = 0;
    ReportColumns columns_;
    ReportSort sort_;
    CReportCellEditor editor_;
    ReportColumnScroll scroll_;
    ReportCursor cursor_;
    ReportCursorAnnouncer announcer_;
    std::vector<ReportSortKey> sortKeys_;
};
