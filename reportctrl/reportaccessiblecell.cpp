/*
 * Answers a screen reader's questions about one cell, which is known only by a row and a column
 * number. Nothing is cached: text, place and state are read from the control, its model, header
 * and selection at each call. A negative row turns the answers into those of a header cell. The
 * helpers viewport, localRect and shows use the control unchecked, so their callers test isValid
 * first. Ways to the table and to other cells lead through parent.
 */
#include "reportctrl/reportaccessiblecell.h"

#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportaccessibletable.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportmodel.h"

#include <QWindow>

ReportAccessibleCell::ReportAccessibleCell(CReportCtrl* ctrl, int row, int column)
    : ctrl_(ctrl)
    , row_(row)
    , column_(column)
{
}

bool ReportAccessibleCell::isValid() const
{
    // The pointer empties itself when the control is destroyed, so it is tested before the model
    // is reached. A header cell passes even in a table without rows, as -1 < 0.
    return ctrl_ && row_ < ctrl_->model()->rowCount() && column_ < ctrl_->model()->columnCount();
}

QWindow* ReportAccessibleCell::window() const
{
    return ctrl_ ? ctrl_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ReportAccessibleCell::parent() const
{
    return ctrl_ ? QAccessible::queryAccessibleInterface(ctrl_.data()) : nullptr;
}

QString ReportAccessibleCell::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    const QAbstractItemModel& model = *ctrl_->model();
    if (isHeader())
        return t == QAccessible::Name ? model.headerData(column_, Qt::Horizontal, Qt::AccessibleTextRole).toString()
                                      : QString();
    const QModelIndex index = model.index(row_, column_);
    switch (t) {
    case QAccessible::Name:
        return model.data(index, Qt::DisplayRole).toString();
    case QAccessible::Description:
        return model.data(index, Qt::AccessibleDescriptionRole).toString();
    default:
        return {};
    }
}

QWidget* ReportAccessibleCell::viewport() const
{
    // The header paints on a viewport of its own, so local coordinates must be mapped by the same
    // widget that localRect measured them on.
    return isHeader() ? ctrl_->GetHeader()->viewport() : ctrl_->viewport();
}

QRect ReportAccessibleCell::localRect() const
{
    if (!isHeader())
        return ctrl_->visualRect(ctrl_->model()->index(row_, column_));
    const CFlatHeaderCtrl& header = *ctrl_->GetHeader();
    // Frozen sections ignore scrolling. With the header scrolled by 100, an unfrozen section at
    // position 250 is drawn at x 150, while a frozen one at 0 stays at 0 instead of going to -100.
    const int x = header.isFrozen(column_) ? header.sectionPosition(column_) : header.sectionViewportPosition(column_);
    return {x, 0, header.sectionSize(column_), header.viewport()->height()};
}

QRect ReportAccessibleCell::rect() const
{
    if (!isValid())
        return {};
    const QRect local = localRect();
    return {viewport()->mapToGlobal(local.topLeft()), local.size()};
}

bool ReportAccessibleCell::shows() const
{
    const CFlatHeaderCtrl& header = *ctrl_->GetHeader();
    if (!viewport()->isVisible() || header.isSectionHidden(column_))
        return false;
    // The frozen columns are drawn over the cells scrolled beneath them.
    QRect room = viewport()->rect();
    // With 120 pixels frozen, a cell spanning x 40 to 119 does not show, but one spanning 40 to
    // 139 does: a partly covered cell counts as visible.
    if (!header.isFrozen(column_))
        room.setLeft(header.frozenWidth());
    return localRect().intersects(room);
}

QAccessible::Role ReportAccessibleCell::role() const
{
    return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State ReportAccessibleCell::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.invisible = !shows();
    if (isHeader())
        return state;
    state.selectable = true;
    state.extSelectable = ctrl_->selectionMode() == QAbstractItemView::ExtendedSelection;
    state.selected = isSelected();
    state.focusable = ctrl_->canFocus(column_);
    state.focused = ctrl_->hasFocus() && ctrl_->currentIndex() == ctrl_->model()->index(row_, column_);
    return state;
}

void* ReportAccessibleCell::interface_cast(QAccessible::InterfaceType type)
{
    // The caller gets a bare void*, so the cast must come first: with two base classes, the
    // table-cell part lies at another address than the object itself.
    if (type == QAccessible::TableCellInterface && !isHeader())
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool ReportAccessibleCell::isSelected() const
{
    return isValid() && !isHeader() && ctrl_->selectionModel()->isSelected(ctrl_->model()->index(row_, column_));
}

QList<QAccessibleInterface*> ReportAccessibleCell::columnHeaderCells() const
{
    auto* table = dynamic_cast<ReportAccessibleTable*>(parent());
    if (!table || isHeader())
        return {};
    return {table->cell(-1, column_)};
}

QList<QAccessibleInterface*> ReportAccessibleCell::rowHeaderCells() const
{
    auto* table = dynamic_cast<ReportAccessibleTable*>(parent());
    if (!table || isHeader())
        return {};
    const int names = static_cast<const CReportModel*>(ctrl_->model())->rowNameColumn();
    // While the row-name column is hidden, rows have no header cell.
    if (table->position(names) < 0)
        return {};
    return {table->cell(row_, names)};
}

int ReportAccessibleCell::columnIndex() const
{
    auto* table = dynamic_cast<ReportAccessibleTable*>(parent());
    return table ? table->position(column_) : -1;
}
