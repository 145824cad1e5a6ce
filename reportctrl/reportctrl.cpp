#include "reportctrl/reportctrl.h"

#include "reportctrl/cp1251.h"
#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportdelegate.h"
#include "reportctrl/reportmodel.h"
#include "reportctrl/reportsortkeys.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

constexpr int prefetchDistance = 16;

} // namespace

CReportCtrl::CReportCtrl(QWidget* parent)
    : QTableView(parent)
    , model_(new CReportModel(this))
    , header_(new CFlatHeaderCtrl(this))
{
    setHorizontalHeader(header_);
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
    connect(header_, &QHeaderView::sectionClicked, this, &CReportCtrl::onSectionClicked);
    header_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header_, &QWidget::customContextMenuRequested, this, &CReportCtrl::showHeaderMenu);
    connect(header_, &QHeaderView::sectionResized, this, &CReportCtrl::onSectionResized);
    connect(header_, &QHeaderView::sectionMoved, this, [this] {
        if (!sizing_)
            userOrder_ = true;
        updateFirstColumnExtra();
        placeEditor();
    });
    SetReportStyle(0);
}

CReportCtrl::~CReportCtrl() = default;

void CReportCtrl::SetReportStyle(quint32 style)
{
    style_ = style & 0xFFFF;
    const bool single = style_ & ReportStyleSingleSelection;
    setSelectionMode(single ? SingleSelection : ExtendedSelection);
    setSelectionBehavior(single ? SelectRows : SelectItems);
    setShowGrid((style_ & ReportStyleHorizontalGrid) && (style_ & ReportStyleVerticalGrid));
    // Without the focus the selection is drawn in the active colours, or not at all.
    QPalette colours = palette();
    const bool always = style_ & ReportStyleShowSelectionAlways;
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Active, always ? QPalette::Highlight : QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, always ? QPalette::HighlightedText : QPalette::Text));
    setPalette(colours);
    updateMarkBrush();
    if (!(style_ & ReportStyleCellFocus))
        endEdit(ReportKeyEnter);
    viewport()->update();
}

bool CReportCtrl::DefineColumn(int column, quint32 format, int width, const char* caption)
{
    const bool added = column == model_->columnCount();
    if (!model_->defineColumn(column, format, decodeCp1251(caption ? caption : "")))
        return false;
    if (added) {
        layout_.emplace_back();
        defined_.emplace_back();
        QScopedValueRollback guard(sizing_, true);
        header_->setSectionHidden(column, true);
    }
    ColumnLayout& c = layout_[column];
    c.fitted = format & ReportFormatFitCaption;
    c.width = c.fitted ? header_->CaptionWidth(column) : (width < 0 ? defaultColumnWidth : width);
    c.userWidth = false;
    defined_[column] = c;
    applyWidth(column);
    definedOrder_ = visualOrder();
    return true;
}

bool CReportCtrl::SetColumnWidth(int column, int width)
{
    if (!model_->column(column))
        return false;
    layout_[column].width = width < 0 ? defaultColumnWidth : width;
    layout_[column].fitted = false;
    layout_[column].userWidth = false;
    defined_[column].width = layout_[column].width;
    defined_[column].fitted = false;
    applyWidth(column);
    return true;
}

bool CReportCtrl::ShowColumn(int column, int position)
{
    if (!model_->column(column) || position < 0)
        return false;
    std::vector<int> order = GetDisplayedColumns();
    std::erase(order, column);
    order.insert(order.begin() + std::min<std::size_t>(position, order.size()), column);
    layout_[column].shown = true;
    {
        QScopedValueRollback guard(sizing_, true);
        header_->setSectionHidden(column, false);
        for (std::size_t i = 0; i < order.size(); ++i)
            header_->moveSection(header_->visualIndex(order[i]), static_cast<int>(i));
    }
    defined_[column].shown = true;
    definedOrder_ = visualOrder();
    updateFirstColumnExtra();
    return true;
}

std::vector<int> CReportCtrl::visualOrder() const
{
    std::vector<int> order;
    for (int visual = 0; visual < header_->count(); ++visual)
        order.push_back(header_->logicalIndex(visual));
    return order;
}

void CReportCtrl::applyOrder(const std::vector<int>& order)
{
    QScopedValueRollback guard(sizing_, true);
    int position = 0;
    for (const int column : order) {
        if (column >= 0 && column < header_->count())
            header_->moveSection(header_->visualIndex(column), position++);
    }
}

void CReportCtrl::setShown(int column, bool shown)
{
    layout_[column].shown = shown;
    QScopedValueRollback guard(sizing_, true);
    header_->setSectionHidden(column, !shown);
    if (shown)
        applyWidth(column);
}

QString CReportCtrl::SaveColumnLayout() const
{
    QStringList widths;
    QStringList shown;
    for (int column = 0; column < static_cast<int>(layout_.size()); ++column) {
        if (layout_[column].userWidth)
            widths.append(QStringLiteral("%1:%2").arg(column).arg(layout_[column].width));
        if (layout_[column].userShown)
            shown.append(QStringLiteral("%1:%2").arg(column).arg(layout_[column].shown ? 1 : 0));
    }
    QStringList parts;
    if (!widths.isEmpty())
        parts.append(QStringLiteral("widths=") + widths.join(QLatin1Char(',')));
    if (!shown.isEmpty())
        parts.append(QStringLiteral("shown=") + shown.join(QLatin1Char(',')));
    if (userOrder_) {
        QStringList order;
        for (const int column : visualOrder())
            order.append(QString::number(column));
        parts.append(QStringLiteral("order=") + order.join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char(';'));
}

void CReportCtrl::RestoreColumnLayout(const QString& layout)
{
    endEdit(ReportKeyEnter);
    const int columns = static_cast<int>(layout_.size());
    for (const QString& part : layout.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.section(QLatin1Char('='), 0, 0);
        const QStringList items = part.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (name == QLatin1StringView("order")) {
            std::vector<int> order;
            for (const QString& item : items) {
                bool number = false;
                const int column = item.toInt(&number);
                if (number && column >= 0 && column < columns && std::find(order.begin(), order.end(), column) == order.end())
                    order.push_back(column);
            }
            applyOrder(order);
            userOrder_ = true;
            continue;
        }
        for (const QString& item : items) {
            bool numbers[2] = {false, false};
            const int column = item.section(QLatin1Char(':'), 0, 0).toInt(&numbers[0]);
            const int value = item.section(QLatin1Char(':'), 1).toInt(&numbers[1]);
            if (!numbers[0] || !numbers[1] || column < 0 || column >= columns)
                continue;
            if (name == QLatin1StringView("widths") && value >= 0) {
                layout_[column].width = value;
                layout_[column].fitted = false;
                layout_[column].userWidth = true;
                applyWidth(column);
            } else if (name == QLatin1StringView("shown")) {
                setShown(column, value != 0);
                layout_[column].userShown = true;
            }
        }
    }
    updateFirstColumnExtra();
    placeEditor();
}

void CReportCtrl::ResetColumnLayout()
{
    endEdit(ReportKeyEnter);
    layout_ = defined_;
    for (int column = 0; column < static_cast<int>(layout_.size()); ++column) {
        if (layout_[column].fitted)
            layout_[column].width = header_->CaptionWidth(column);
        setShown(column, layout_[column].shown);
        applyWidth(column);
    }
    applyOrder(definedOrder_);
    userOrder_ = false;
    updateFirstColumnExtra();
}

void CReportCtrl::showHeaderMenu(const QPoint& at)
{
    QMenu menu(this);
    for (const int column : visualOrder()) {
        QAction* action = menu.addAction(model_->column(column)->caption);
        action->setCheckable(true);
        action->setChecked(layout_[column].shown);
        // The last column shown stays.
        action->setEnabled(!layout_[column].shown || GetDisplayedColumns().size() > 1);
        connect(action, &QAction::toggled, this, [this, column](bool shown) {
            endEdit(ReportKeyEnter);
            setShown(column, shown);
            layout_[column].userShown = true;
            updateFirstColumnExtra();
            if (shown)
                return;
            // The cursor leaves a column that goes.
            const QModelIndex current = currentIndex();
            if (current.isValid() && current.column() == column)
                SetFocusCell(current.row(), column);
        });
    }
    menu.exec(header_->mapToGlobal(at));
}

void CReportCtrl::SetFirstColumnExtra(int pixels)
{
    firstExtra_ = std::max(pixels, 0);
    if (extraColumn_ >= 0)
        applyWidth(extraColumn_);
    updateFirstColumnExtra();
}

void CReportCtrl::SetFrozenColumns(int count)
{
    header_->SetFrozenSections(count);
    updateGeometries();
    viewport()->update();
}

void CReportCtrl::SetCompareFunction(CompareFunction compare, void* user)
{
    compare_ = compare;
    compareUser_ = user;
}

void CReportCtrl::SetSortKeyFunction(SortKeyFunction key, void* user)
{
    sortKey_ = key;
    sortKeyUser_ = user;
}

bool CReportCtrl::SetColumnTip(int column, const char* tip)
{
    return model_->setColumnTip(column, decodeCp1251(tip ? tip : ""));
}

void CReportCtrl::SetSource(const CReportSource* source)
{
    RemoveAllRows();
    model_->setSource(source);
}

void CReportCtrl::RemoveAllRows()
{
    takeEditor();
    model_->removeAllRows();
    sortColumn_ = -1;
    header_->setSortIndicatorShown(false);
    scrollToTop();
}

bool CReportCtrl::InsertRow(int row, void* data)
{
    if (!model_->insertDataRow(row, data))
        return false;
    if (editor_ && row <= editRow_)
        ++editRow_;
    return true;
}

bool CReportCtrl::SetCellText(int row, int column, const char* text)
{
    const std::size_t length = text ? ::strnlen(text, CReportModel::maxCellText) : 0;
    return model_->setCellText(row, column, QByteArrayView(text, static_cast<qsizetype>(length)));
}

bool CReportCtrl::RedrawCell(int row, int column)
{
    return model_->cellChanged(row, column);
}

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

void CReportCtrl::GetSelection(std::vector<int>& rows, std::vector<int>& columns) const
{
    model_->settle();
    rows.clear();
    columns.clear();
    std::vector<bool> rowSelected(static_cast<std::size_t>(model_->rowCount()));
    std::vector<bool> columnSelected(static_cast<std::size_t>(model_->columnCount()));
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        std::fill(rowSelected.begin() + range.top(), rowSelected.begin() + range.bottom() + 1, true);
        std::fill(columnSelected.begin() + range.left(), columnSelected.begin() + range.right() + 1, true);
    }
    if (selection.isEmpty()) {
        int row = 0;
        int column = 0;
        if (!GetFocusCell(row, column))
            return;
        rowSelected[row] = true;
        columnSelected[column] = true;
    }
    for (int row = 0; row < static_cast<int>(rowSelected.size()); ++row)
        if (rowSelected[row])
            rows.push_back(row);
    for (const int column : GetDisplayedColumns())
        if (columnSelected[column])
            columns.push_back(column);
}

void CReportCtrl::SelectCells(std::vector<int> rows, std::vector<int> columns)
{
    model_->settle();
    const int rowCount = model_->rowCount();
    std::erase_if(rows, [rowCount](int row) { return row < 0 || row >= rowCount; });
    std::erase_if(columns, [this](int column) { return !model_->column(column) || !layout_[column].shown; });
    if (rows.empty() || columns.empty())
        return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    // Runs of adjacent numbers make few ranges, so that a selection of a whole table stays small.
    const auto runs = [](const std::vector<int>& numbers) {
        std::vector<std::pair<int, int>> result;
        for (const int n : numbers) {
            if (!result.empty() && result.back().second + 1 == n)
                result.back().second = n;
            else
                result.emplace_back(n, n);
        }
        return result;
    };
    QItemSelection selection;
    const auto columnRuns = runs(columns);
    for (const auto& [top, bottom] : runs(rows))
        for (const auto& [left, right] : columnRuns)
            selection.append(QItemSelectionRange(model_->index(top, left), model_->index(bottom, right)));
    int first = columns.front();
    for (const int column : columns)
        if (header_->visualIndex(column) < header_->visualIndex(first))
            first = column;
    const QModelIndex cursor = model_->index(rows.front(), first);
    selectionModel()->setCurrentIndex(cursor, QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    scrollTo(cursor);
}

bool CReportCtrl::SetFocusCell(int row, int column)
{
    model_->settle();
    if (row < 0 || row >= model_->rowCount() || !model_->column(column))
        return false;
    const int focusable = nearestFocusableColumn(column);
    if (focusable < 0)
        return false;
    setCurrentIndex(model_->index(row, focusable));
    return true;
}

bool CReportCtrl::GetFocusCell(int& row, int& column) const
{
    const QModelIndex current = currentIndex();
    row = current.isValid() ? current.row() : -1;
    column = current.isValid() ? current.column() : -1;
    return current.isValid();
}

bool CReportCtrl::showsCursor() const
{
    const QModelIndex current = currentIndex();
    return (style_ & ReportStyleCellFocus) && current.isValid() && canFocus(current.column());
}

bool CReportCtrl::hasCursorFocus() const
{
    return hasFocus() || (editor_ && editor_->hasFocus());
}

void CReportCtrl::SortRows(int column, bool ascending)
{
    if (!compare_ || !model_->column(column))
        return;
    endEdit(ReportKeyEnter);
    const int count = model_->rowCount();
    std::vector<int> order;
    if (const CReportSource* source = model_->source()) {
        ReportSortKeys keys(static_cast<std::size_t>(count));
        std::string text;
        for (int row = 0; row < count; ++row) {
            // After another sort the rows' data lie at random in memory: the data of a row a
            // little ahead is fetched while this one is asked for its key.
            if (row + prefetchDistance < count)
                __builtin_prefetch(model_->rowData(row + prefetchDistance));
            std::uint64_t number = 0;
            text.clear();
            source->sortKey(row, column, model_->rowData(row), number, text);
            keys.set(row, number, text);
        }
        order = keys.order(ascending);
    } else if (sortKey_) {
        ReportSortKeys keys(static_cast<std::size_t>(count));
        std::string key;
        for (int row = 0; row < count; ++row) {
            // As for a source's rows, the texts of rows a little ahead are fetched meanwhile.
            model_->prefetchCells(row + 2 * prefetchDistance, false);
            model_->prefetchCells(row + prefetchDistance, true);
            const QByteArrayView text = model_->cellText(row, column);
            std::uint64_t number = 0;
            key.clear();
            sortKey_(text.data(), static_cast<int>(text.size()), column, number, key, sortKeyUser_);
            keys.set(row, number, key);
        }
        order = keys.order(ascending);
    } else {
        order.resize(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        const auto before = [this, column](int a, int b) {
            return compare_(a, column, b, column, compareUser_) < 0;
        };
        if (ascending)
            std::stable_sort(order.begin(), order.end(), before);
        else
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return before(b, a); });
    }
    model_->reorderRows(order);
    sortColumn_ = column;
    sortAscending_ = ascending;
    header_->setSortIndicatorShown(true);
    header_->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CReportCtrl::onSectionClicked(int column)
{
    if (compare_)
        SortRows(column, column == sortColumn_ ? !sortAscending_ : true);
}

void CReportCtrl::onSectionResized(int column, int, int newSize)
{
    placeEditor();
    if (sizing_ || header_->isSectionHidden(column) || column >= static_cast<int>(layout_.size()))
        return;
    // The user sized the column: that is its width now, and never below its minimum.
    const int extra = column == extraColumn_ ? firstExtra_ : 0;
    layout_[column].width = std::max(newSize - extra, 0);
    layout_[column].fitted = false;
    layout_[column].userWidth = true;
    if (newSize < extra)
        applyWidth(column);
}

std::vector<int> CReportCtrl::GetDisplayedColumns() const
{
    std::vector<int> order;
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int column = header_->logicalIndex(visual);
        if (layout_[column].shown)
            order.push_back(column);
    }
    return order;
}

void CReportCtrl::applyWidth(int column)
{
    QScopedValueRollback guard(sizing_, true);
    header_->resizeSection(column, layout_[column].width + (column == extraColumn_ ? firstExtra_ : 0));
}

void CReportCtrl::updateFirstColumnExtra()
{
    const std::vector<int> order = GetDisplayedColumns();
    const int first = order.empty() ? -1 : order.front();
    if (first == extraColumn_)
        return;
    const int previous = std::exchange(extraColumn_, first);
    if (previous >= 0)
        applyWidth(previous);
    if (first >= 0)
        applyWidth(first);
}

void CReportCtrl::updateRowHeight()
{
    // Room for the cursor frame around a cell editor as high as the text.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2 * CReportDelegate::frameWidth + 2);
}

void CReportCtrl::refitColumns()
{
    for (int column = 0; column < static_cast<int>(layout_.size()); ++column) {
        if (layout_[column].fitted) {
            layout_[column].width = header_->CaptionWidth(column);
            applyWidth(column);
        }
    }
}

bool CReportCtrl::canFocus(int column) const
{
    const CReportModel::Column* c = model_->column(column);
    return c && layout_[column].shown && !(c->format & ReportFormatNoFocus)
        && header_->sectionSize(column) > 0;
}

int CReportCtrl::nearestFocusableColumn(int column) const
{
    if (canFocus(column))
        return column;
    const int right = focusableColumn(column, 1);
    return right >= 0 ? right : focusableColumn(column, -1);
}

void CReportCtrl::updateCursor()
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        viewport()->update(visualRect(current));
}

int CReportCtrl::focusableColumn(int fromColumn, int step) const
{
    for (int visual = header_->visualIndex(fromColumn) + step; visual >= 0 && visual < header_->count();
         visual += step) {
        const int column = header_->logicalIndex(visual);
        if (canFocus(column))
            return column;
    }
    return -1;
}

void CReportCtrl::keyPressEvent(QKeyEvent* event)
{
    model_->settle();
    const QModelIndex current = currentIndex();
    if ((style_ & ReportStyleCellFocus) && !editor_ && current.isValid()) {
        if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
            beginEdit(current, ReportKeyF2, {});
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            beginEdit(current, ReportKeyEnter, {});
            return;
        }
        const QString typed = event->text();
        const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!typed.isEmpty() && typed.front().isPrint() && !command) {
            // A character no cell can hold starts no edit.
            QByteArray bytes;
            if (encodeCp1251(typed, bytes)) {
                beginEdit(current, static_cast<unsigned char>(bytes.front()), typed);
            } else {
                QApplication::beep();
                notifyRefused(current.row(), current.column());
            }
            return;
        }
    }
    // The grid has no clipboard or undo of its own: the standard keys for them do nothing here.
    for (const QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                                QKeySequence::Undo, QKeySequence::Redo}) {
        if (event->matches(key)) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void CReportCtrl::mousePressEvent(QMouseEvent* event)
{
    model_->settle();
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool plain = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
    clickEdit_ = (style_ & ReportStyleCellFocus) && plain && index.isValid() && index == currentIndex()
        ? QPersistentModelIndex(index)
        : QPersistentModelIndex();
    if (selectionMode() == ExtendedSelection && index.isValid() && index.column() == 0
        && event->button() == Qt::LeftButton && event->modifiers() == Qt::ShiftModifier) {
        selectRowsTo(index.row());
        return;
    }
    QTableView::mousePressEvent(event);
}

void CReportCtrl::selectRowsTo(int row)
{
    const QModelIndex current = currentIndex();
    const int from = current.isValid() ? current.row() : row;
    const QItemSelection rows(model_->index(std::min(from, row), 0),
                              model_->index(std::max(from, row), model_->columnCount() - 1));
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::NoUpdate);
}

void CReportCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a click that stays on the focused cell edits it, not a drag that began there.
    const QPersistentModelIndex pressed = std::exchange(clickEdit_, QPersistentModelIndex());
    if (pressed.isValid() && index == pressed && index == currentIndex())
        beginEdit(index, ReportKeyClick, {});
}

void CReportCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    model_->settle();
    const QModelIndex index = indexAt(event->position().toPoint());
    // A double-click on a cell that never takes the focus edits nothing, not even the cell
    // that took the cursor in its place.
    if (event->button() == Qt::LeftButton && index.isValid() && index == currentIndex() && !editor_) {
        beginEdit(index, ReportKeyClick, {});
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void CReportCtrl::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    updateCursor();
}

void CReportCtrl::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    updateCursor();
}

void CReportCtrl::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateRowHeight();
        refitColumns();
    } else if (event->type() == QEvent::ActivationChange) {
        updateCursor();
    } else if (event->type() == QEvent::PaletteChange) {
        updateMarkBrush();
    }
}

void CReportCtrl::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling moves the frozen columns' pixels with the rest: they are drawn anew.
    if (dx != 0 && header_->FrozenWidth() > 0) {
        viewport()->update();
        header_->viewport()->update();
    }
    placeEditor();
}

void CReportCtrl::updateGeometries()
{
    QTableView::updateGeometries();
    // A page right or left is the width the scrolling columns have.
    horizontalScrollBar()->setPageStep(std::max(viewport()->width() - header_->FrozenWidth(), 1));
}

QModelIndex CReportCtrl::indexAt(const QPoint& point) const
{
    return QTableView::indexAt(QPoint(header_->SectionX(point.x()), point.y()));
}

QRect CReportCtrl::visualRect(const QModelIndex& index) const
{
    QRect rect = QTableView::visualRect(index);
    if (index.isValid() && header_->IsFrozen(index.column()))
        rect.moveLeft(header_->sectionPosition(index.column()));
    return rect;
}

void CReportCtrl::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int frozen = header_->FrozenWidth();
    QScrollBar* bar = horizontalScrollBar();
    const int offset = bar->value();
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || frozen == 0)
        return;
    if (header_->IsFrozen(index.column())) {
        bar->setValue(offset);
        return;
    }
    const int left = header_->sectionPosition(index.column());
    const int width = header_->sectionSize(index.column());
    const int view = viewport()->width();
    if (left - offset < frozen || width > view - frozen)
        bar->setValue(left - frozen);
    else if (left - offset + width > view)
        bar->setValue(left + width - view);
    else
        bar->setValue(offset);
}

QModelIndex CReportCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!next.isValid() || canFocus(next.column()))
        return next;
    // Skip the columns that never take the focus, in the direction of the move.
    const bool backward = action == MoveLeft || action == MovePrevious || action == MoveEnd;
    int column = focusableColumn(next.column(), backward ? -1 : 1);
    if (column < 0)
        column = focusableColumn(next.column(), backward ? 1 : -1);
    return column < 0 ? current : model_->index(next.row(), column);
}

void CReportCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (current.isValid() && !canFocus(current.column())) {
        // A click on a cell that never takes the focus selects its row and puts the cursor on
        // the nearest cell that does, to the right first.
        const int column = nearestFocusableColumn(current.column());
        if (column >= 0) {
            selectionModel()->setCurrentIndex(model_->index(current.row(), column), QItemSelectionModel::NoUpdate);
            return;
        }
    }
    QTableView::currentChanged(current, previous);
}

bool CReportCtrl::isCutOff(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    // The room the style leaves the text: the cell less a margin on each side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
    const QString text = index.data(Qt::DisplayRole).toString();
    return !text.isEmpty() && option.fontMetrics.horizontalAdvance(text) > option.rect.width() - 2 * margin;
}

bool CReportCtrl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        model_->settle();
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && isCutOff(index))
            QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), viewport(),
                               visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}
