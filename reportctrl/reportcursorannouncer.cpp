#include "reportctrl/reportcursorannouncer.h"

#include <QAbstractItemView>
#include <QAccessible>

void ReportCursorAnnouncer::cursorMoved()
{
    if (view_.hasFocus())
        announce();
}

void ReportCursorAnnouncer::focusTaken()
{
    if (!QAccessible::isActive())
        return;
    pending_ = true;
    QMetaObject::invokeMethod(
        &view_,
        [this] {
            if (pending_ && view_.hasFocus())
                announce();
        },
        Qt::QueuedConnection);
}

void ReportCursorAnnouncer::announce()
{
    pending_ = false;
    const QModelIndex current = view_.currentIndex();
    if (!QAccessible::isActive() || !current.isValid())
        return;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&view_);
    QAccessibleTableInterface* table = view ? view->tableInterface() : nullptr;
    QAccessibleInterface* cell = table ? table->cellAt(current.row(), current.column()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent event(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}
