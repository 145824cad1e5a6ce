#include "reportctrl/reportcursorannouncer.h"

#include "reportctrl/reportaccessibletable.h"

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
    QAccessibleInterface* cell = ReportAccessibleTable::cellOf(&view_, current);
    if (!cell)
        return;
    QAccessibleEvent event(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void ReportCursorAnnouncer::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (!QAccessible::isActive())
        return;
    // As Qt's table does, the first cell of each stands for the change.
    const auto tell = [this](const QItemSelection& cells, QAccessible::Event type) {
        QAccessibleInterface* cell =
            cells.isEmpty() ? nullptr : ReportAccessibleTable::cellOf(&view_, cells.front().topLeft());
        if (!cell)
            return;
        QAccessibleEvent event(cell, type);
        QAccessible::updateAccessibility(&event);
    };
    tell(selected, QAccessible::SelectionAdd);
    tell(deselected, QAccessible::SelectionRemove);
}
