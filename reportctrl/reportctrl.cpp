/*
 * Joins model, header, column layout, cell editor, cursor and scrolling into one table widget.
 * Calls from the owner go to the model first, which refuses bad numbers, and then to the part that
 * keeps the matching state. Qt's event handlers are overridden to let those parts act before or
 * after QTableView, and the header's signals come back here to be passed on. Rows can be waiting
 * in the model, so code that reads the selection or paints calls settle() first.
 */
#include "reportctrl/reportctrl.h"

#include "reportctrl/cp1251.h"
#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportaccessibletable.h"
#include "reportctrl/reportdelegate.h"
#include "reportctrl/reportgridpainter.h"
#include "reportctrl/reportmodel.h"
#include "reportctrl/reportselection.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstring>
#include <utility>

// Members are built in the order the class declares them, so model_ and header_ have to be
// declared ahead of the parts that dereference them here.
CReportCtrl::CReportCtrl(QWidget* parent)
    : QTableView(parent)
    , model_(new CReportModel(this))
    , header_(new CFlatHeaderCtrl(this))
    , columns_(*header_)
    , editor_(*this, *model_)
    , scroll_(*this, *header_, editor_)
    , cursor_(*this, *model_, columns_, editor_)
    , announcer_(*this)
{
    // A screen reader's table of the columns as displayed, instead of Qt's of the model's.
    ReportAccessibleTable::install();
    setHorizontalHeader(header_);
    header_->setAccessibleName(tr("Column headers"));
    header_->setAccessibleDescription(tr("A click sorts by the column, a drag moves or sizes it"));
    // This also creates the selection model, so the connection to selectionChanged has to come
    // later.
    setModel(model_);
    setItemDelegate(new CReportDelegate(this));
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    updateRowHeight();
    // The row highlight follows the selection.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, viewport(),
            qOverload<>(&QWidget::update));
    // A click on a header sorts, and a press or a drag there selects nothing.
    disconnect(header_, &QHeaderView::sectionPressed, this, nullptr);
    // QTableView made these connections in setHorizontalHeader, so they can be cut only after that
    // call.
    disconnect(header_, &QHeaderView::sectionEntered, this, nullptr);
    connect(header_, &QHeaderView::sectionClicked, this, &CReportCtrl::onSectionClicked);
    connect(header_, &CFlatHeaderCtrl::sectionShownChanged, this, [this](int column, bool shown) {
        // A refused text in a column that goes is given up: the cell keeps its value.
        if (!editor_.end(EditEnd::Enter) && !shown && editor_.column() == column)
            editor_.end(EditEnd::Escape);
        columns_.setShownByUser(column, shown);
        // The cursor leaves a column that goes.
        const QModelIndex current = currentIndex();
        if (!shown && current.isValid() && current.column() == column)
            setFocusCell(current.row(), column);
    });
    // When columns_ sets the section back to its minimum, the header signals again and this runs
    // once more, so the editor still ends up on the final size.
    connect(header_, &QHeaderView::sectionResized, this, [this](int column, int, int newSize) {
        editor_.place();
        columns_.sectionResized(column, newSize);
    });
    // The columns go first here: a move can hand the first column's extra to another column, and
    // the editor is placed after that.
    connect(header_, &QHeaderView::sectionMoved, this, [this] {
        columns_.sectionMoved();
        editor_.place();
    });
    connect(&editor_, &CReportCellEditor::moveCursor, this, &CReportCtrl::moveOn);
    setReportStyle(0);
}

CReportCtrl::~CReportCtrl() = default;

void CReportCtrl::setReportStyle(quint32 style)
{
    // Only the low 16 bits are kept: 0x12345 becomes 0x2345.
    style_ = style & 0xFFFF;
    const bool single = style_ & ReportStyleSingleSelection;
    setSelectionMode(single ? SingleSelection : ExtendedSelection);
    setSelectionBehavior(single ? SelectRows : SelectItems);
    // QTableView draws its grid in both directions or not at all, so it is switched on only when
    // both styles are set.
    setShowGrid((style_ & ReportStyleHorizontalGrid) && (style_ & ReportStyleVerticalGrid));
    updateColours();
    if (!(style_ & ReportStyleCellFocus))
        editor_.end(EditEnd::Enter);
    viewport()->update();
}

bool CReportCtrl::DefineColumn(int column, quint32 format, int width, const char* caption)
{
    // The model decides whether the number is valid. Only then may columns_ be called, which
    // indexes its vectors unchecked and measures the caption on the header.
    if (!model_->defineColumn(column, format, decodeCp1251(caption ? caption : "")))
        return false;
    columns_.define(column, format, width);
    return true;
}

bool CReportCtrl::SetColumnWidth(int column, int width)
{
    if (!model_->column(column))
        return false;
    columns_.setWidth(column, width);
    return true;
}

bool CReportCtrl::ShowColumn(int column, int position)
{
    // A negative position has to stop here: columns_.show compares it as an unsigned number, where
    // -1 would count as past the end and append the column.
    if (!model_->column(column) || position < 0)
        return false;
    columns_.show(column, position);
    return true;
}

bool CReportCtrl::setColumnTag(int column, int tag)
{
    if (!model_->column(column))
        return false;
    columns_.setTag(column, tag);
    return true;
}

void CReportCtrl::restoreColumnLayout(const QString& layout)
{
    // The text may be refused and the result is not looked at, so an editor can still be open
    // afterwards; place() then puts it where its cell has gone.
    editor_.end(EditEnd::Enter);
    columns_.restore(layout);
    editor_.place();
}

void CReportCtrl::resetColumnLayout()
{
    editor_.end(EditEnd::Enter);
    columns_.reset();
}

void CReportCtrl::fitColumnToText(int column, const char* text)
{
    if (model_->column(column)) {
        // The cast relies on the delegate the constructor set; a delegate of another type must not
        // be put in its place.
        const auto* cells = static_cast<const CReportDelegate*>(itemDelegate());
        // The grid line takes one pixel of the cell, so a text needing 80 asks for 81 while the
        // grid shows.
        columns_.fitContent(column, cells->widthShowing(decodeCp1251(text ? text : "")) + (showGrid() ? 1 : 0));
    }
}

void CReportCtrl::setFrozenColumns(int count)
{
    columns_.setFrozen(count);
    // The scroll bar's page and maximum depend on the frozen width, and scroll_.laidOut works them
    // out again from here.
    updateGeometries();
    viewport()->update();
}

bool CReportCtrl::setColumnTip(int column, const char* tip)
{
    return model_->setColumnTip(column, decodeCp1251(tip ? tip : ""));
}

void CReportCtrl::setRowNameColumn(int column)
{
    model_->setRowNameColumn(column);
}

void CReportCtrl::setSource(const CReportSource* source)
{
    // The rows go before the source changes, so none filled for the old source is left to be read
    // through the new one.
    RemoveAllRows();
    model_->setSource(source);
}

void CReportCtrl::RemoveAllRows()
{
    // The editor goes before the row it stands in. The sort keys are cleared too, so the header
    // does not mark an order that new rows were never put in.
    editor_.drop();
    model_->removeAllRows();
    sortKeys_.clear();
    showSortKeys();
    scrollToTop();
}

bool CReportCtrl::InsertRow(int row, void* data)
{
    return insertRows(row, {&data, 1});
}

bool CReportCtrl::insertRows(int row, std::span<void* const> data)
{
    if (!model_->insertDataRows(row, data))
        return false;
    // Told only once the model has taken the rows; a refused insertion leaves the editor as it
    // was.
    editor_.rowsInserted(row, static_cast<int>(data.size()));
    return true;
}

bool CReportCtrl::SetCellText(int row, int column, const char* text)
{
    // strnlen stops at maxCellText, so a longer text is cut there and nothing beyond it is read.
    // Null gives an empty text.
    const std::size_t length = text ? ::strnlen(text, CReportModel::maxCellText) : 0;
    return model_->setCellText(row, column, QByteArrayView(text, static_cast<qsizetype>(length)));
}

bool CReportCtrl::redrawCell(int row, int column)
{
    return model_->cellChanged(row, column);
}

// Returns the length copied, without the terminating zero, or -1 on failure. A text of 10 bytes
// with size 8 copies 7, puts the zero at buffer[7] and returns 7. For a bad row or column the
// buffer holds an empty string; a null buffer or a size below 1 is left untouched.
int CReportCtrl::GetCellText(int row, int column, char* buffer, int size) const
{
    if (!buffer || size < 1)
        return -1;
    buffer[0] = '\0';
    if (row < 0 || row >= model_->rowCount() || !model_->column(column))
        return -1;
    const QByteArrayView text = model_->cellText(row, column);
    const int length = std::min(static_cast<int>(text.size()), size - 1);
    if (length > 0)
        std::memcpy(buffer, text.data(), static_cast<std::size_t>(length));
    buffer[length] = '\0';
    return length;
}

void* CReportCtrl::GetRowData(int row) const
{
    return model_->rowData(row);
}

void CReportCtrl::getSelection(std::vector<int>& rows, std::vector<int>& columns) const
{
    // Rows still waiting in the model are settled first, so that the selection is read against the
    // rows as they will stay.
    model_->settle();
    getSelectedLines(*selectionModel(), columns_.displayed(), rows, columns);
}

void CReportCtrl::selectCells(std::vector<int> rows, std::vector<int> columns)
{
    model_->settle();
    const QModelIndex cursor = ::selectCells(*selectionModel(), columns_.displayed(), std::move(rows), std::move(columns));
    if (cursor.isValid())
        scrollTo(cursor);
}

void CReportCtrl::sortRows(int column, bool ascending)
{
    sortRows(std::vector<ReportSortKey>{{column, ascending}});
}

// Keys for unknown columns are dropped, and with none left nothing happens. The editor is asked
// last, so a call that cannot sort does not end an edit.
void CReportCtrl::sortRows(std::vector<ReportSortKey> keys)
{
    std::erase_if(keys, [this](const ReportSortKey& key) { return !model_->column(key.column); });
    // A refused edit keeps the rows as they are.
    if (!sort_.canSort() || keys.empty() || !editor_.end(EditEnd::Enter))
        return;
    // Whole columns stay whole columns in any order of the rows: they are selected again
    // afterwards instead of followed cell by cell through the new order.
    const std::vector<ColumnRun> whole = wholeColumns(selectionModel()->selection(), model_->rowCount());
    // Has to happen before reorderRows, or the model would still carry each selected cell to its
    // new row.
    if (!whole.empty())
        selectionModel()->clearSelection();
    model_->reorderRows(sort_.order(*model_, keys));
    selectColumns(*selectionModel(), whole, QItemSelectionModel::Select);
    // Stored only after the rows were reordered, so the header's marks tell of the order in force
    // and not of a refused sort.
    sortKeys_ = std::move(keys);
    showSortKeys();
}

void CReportCtrl::showSortKeys()
{
    // Qt's indicator can show one key, so it gets the first; setSortKeys hands the header the full
    // list. An empty list hides the indicator, as front() needs at least one key.
    header_->setSortIndicatorShown(!sortKeys_.empty());
    if (!sortKeys_.empty())
        header_->setSortIndicator(sortKeys_.front().column,
                                  sortKeys_.front().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    header_->setSortKeys(sortKeys_);
}

void CReportCtrl::onSectionClicked(int column)
{
    // Ctrl selects the column only in extended selection; with single selection a Ctrl click goes
    // on and sorts. Shift is passed to keysAfterClick, which makes the new keys from the present
    // ones.
    if (selectionMode() == ExtendedSelection && (header_->clickModifiers() & Qt::ControlModifier)) {
        cursor_.selectColumn(column);
        // The header flipped its sort indicator on the click, which sorted nothing.
        showSortKeys();
        return;
    }
    if (!sort_.canSort())
        return;
    sortRows(keysAfterClick(sortKeys_, column, header_->clickModifiers().testFlag(Qt::ShiftModifier)));
    // The cursor stayed on its record: the rows scroll to it, the columns stay as they are.
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        const int offset = horizontalScrollBar()->value();
        scrollTo(current);
        horizontalScrollBar()->setValue(offset);
    }
}

void CReportCtrl::moveOn(CReportCellEditor::Move move)
{
    const CursorAction action = move == CReportCellEditor::Move::Down ? MoveDown
        : move == CReportCellEditor::Move::Up                        ? MoveUp
        : move == CReportCellEditor::Move::Next                      ? MoveNext
                                                                     : MovePrevious;
    // Goes through the overridden moveCursor, so leaving the editor follows the same rules for
    // columns that take no cursor as the keyboard does.
    const QModelIndex next = moveCursor(action, Qt::NoModifier);
    if (next.isValid())
        setCurrentIndex(next);
}

void CReportCtrl::paintEvent(QPaintEvent* event)
{
    // The first paint after a fill shows its rows, even before the event loop settles them.
    model_->settle();
    const ReportGridPainter grid(*this, *model_);
    {
        // The braces end this painter before QTableView opens its own, since a widget takes one
        // active painter at a time. The order makes the layers: what lies under the cells, the
        // cells, then what is drawn over them.
        QPainter under(viewport());
        grid.paintUnder(under);
    }
    QTableView::paintEvent(event);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    grid.paintOver(painter, option);
}

void CReportCtrl::redrawMarks()
{
    model_->marksChanged();
}

void CReportCtrl::updateColours()
{
    const QPalette own = ReportGridPainter::inactiveSelection(palette(), style_ & ReportStyleShowSelectionAlways);
    // Set again, the same colours would tell of a change of palette again.
    const auto same = [&](QPalette::ColorRole role) {
        return own.color(QPalette::Inactive, role) == palette().color(QPalette::Inactive, role);
    };
    // setPalette leads back here through changeEvent. The calls end once the two inactive colours
    // asked for are those the palette already has.
    if (!same(QPalette::Highlight) || !same(QPalette::HighlightedText))
        setPalette(own);
    for (const ReportMark mark : {ReportMark::Changed, ReportMark::Compared})
        model_->setMarkBrush(mark, ReportGridPainter::markColour(palette(), mark));
}

void CReportCtrl::updateRowHeight()
{
    // Room for the cursor frame around a cell editor as high as the text.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2 * CReportDelegate::frameWidth + 2);
}

void CReportCtrl::keyPressEvent(QKeyEvent* event)
{
    // The cursor has the first say; Qt's handling runs only when it returns false. Presses and
    // double clicks work the same way.
    if (!cursor_.keyPressed(*event))
        QTableView::keyPressEvent(event);
}

void CReportCtrl::mousePressEvent(QMouseEvent* event)
{
    if (!cursor_.pressed(*event))
        QTableView::mousePressEvent(event);
}

void CReportCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // The other way round from a press: the table finishes its own handling of the release before
    // the cursor acts on it.
    QTableView::mouseReleaseEvent(event);
    cursor_.released(*event);
}

void CReportCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!cursor_.doubleClicked(*event))
        QTableView::mouseDoubleClickEvent(event);
}

void CReportCtrl::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    cursor_.redraw();
    // The keys go to the cell editor while one is open, which a screen reader is told of then.
    if (editor_.isOpen())
        editor_.focus();
    else
        announcer_.focusTaken();
}

void CReportCtrl::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    cursor_.redraw();
}

void CReportCtrl::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Both sizes come from the font: the row height directly, and the fitted columns through
        // their captions. Columns with a given width stay as they are.
        updateRowHeight();
        columns_.refit();
    } else if (event->type() == QEvent::ActivationChange) {
        cursor_.redraw();
    } else if (event->type() == QEvent::PaletteChange) {
        updateColours();
    }
}

void CReportCtrl::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    scroll_.scrolled(dx);
}

void CReportCtrl::updateGeometries()
{
    // Read before the table's own layout, which can change the bar's range and with it the value;
    // laidOut goes on from the offset the user had.
    const int offset = scroll_.offset();
    QTableView::updateGeometries();
    scroll_.laidOut(offset);
}

QModelIndex CReportCtrl::indexAt(const QPoint& point) const
{
    // The inverse of visualRect: the point is moved to where the table believes the cell is, while
    // visualRect moves the table's rectangle to where it is drawn. Change the two together, or
    // clicks and drawing would disagree over frozen columns.
    return QTableView::indexAt(scroll_.cellPoint(point));
}

QRect CReportCtrl::visualRect(const QModelIndex& index) const
{
    return scroll_.drawnRect(index, QTableView::visualRect(index));
}

void CReportCtrl::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The table scrolls without regard to the frozen columns, so the offset from before is kept
    // for scrolledTo to work out the position again.
    const int offset = scroll_.offset();
    QTableView::scrollTo(index, hint);
    scroll_.scrolledTo(index, offset);
}

QModelIndex CReportCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    using Step = ReportCursor::Step;
    // The step is the direction in which to look on when the table's target cannot take the
    // cursor. End lands on the last column, so from there the search goes backward, while Home
    // searches forward.
    Step step = action == MoveLeft || action == MoveEnd ? Step::Backward : Step::Forward;
    if (action == MoveNext || action == MovePrevious)
        step = action == MoveNext ? Step::Tab : Step::BackTab;
    return cursor_.moved(currentIndex(), QTableView::moveCursor(action, modifiers), step);
}

void CReportCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // When avoid() returns true this move is dropped here, and neither Qt's base class nor the
    // announcer hears of it.
    if (cursor_.avoid(current))
        return;
    // Qt's table tells a screen reader of every move of the cursor, even one made while the
    // focus is elsewhere: the announcer tells of those the reader follows.
    QAbstractItemView::currentChanged(current, previous);
    announcer_.cursorMoved();
}

void CReportCtrl::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Passes over QTableView's own version, as currentChanged does, so that a screen reader is
    // told by the announcer alone.
    QAbstractItemView::selectionChanged(selected, deselected);
    announcer_.selectionChanged(selected, deselected);
}

void CReportCtrl::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // The table takes in the change first, so the announcer speaks of cells that are already up to
    // date.
    QTableView::dataChanged(topLeft, bottomRight, roles);
    announcer_.cellsChanged(topLeft, bottomRight, roles);
}

bool CReportCtrl::viewportEvent(QEvent* event)
{
    // A tooltip is of a cell of the rows as they are now.
    if (event->type() == QEvent::ToolTip)
        model_->settle();
    return QTableView::viewportEvent(event);
}
