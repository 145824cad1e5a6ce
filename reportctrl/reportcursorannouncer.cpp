/*
 * Turns what happens to an item view's current cell, focus, data and selection into accessibility
 * events on the cell's own interface. Focus events go through announce, which also stores the cell
 * and its text; cellsChanged compares new data with that memory, so it speaks only of a cell
 * announced before. No event is sent while QAccessible is inactive.
 */
#include "reportctrl/reportcursorannouncer.h"

#include "reportctrl/reportaccessibletable.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QItemSelectionRange>

void ReportCursorAnnouncer::cursorMoved()
{
    if (view_.hasFocus())
        announce();
}

void ReportCursorAnnouncer::focusTaken()
{
    if (!QAccessible::isActive())
        return;
    // announce clears this flag, so a cursor move told before the queued call runs keeps the cell
    // from being told twice.
    pending_ = true;
    // With the view as context object the call is dropped if the view is destroyed first; the
    // focus is checked again because it may have moved on by then.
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
    // Cleared ahead of the early returns, so that a call still queued by focusTaken finds nothing
    // left to do.
    pending_ = false;
    const QModelIndex current = view_.currentIndex();
    if (!QAccessible::isActive() || !current.isValid())
        return;
    QAccessibleInterface* cell = ReportAccessibleTable::cellOf(&view_, current);
    if (!cell)
        return;
    told_ = current;
    toldText_ = current.data().toString();
    QAccessibleEvent event(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void ReportCursorAnnouncer::cellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                         const QList<int>& roles)
{
    if (!QAccessible::isActive() || !view_.hasFocus() || !(roles.isEmpty() || roles.contains(Qt::DisplayRole)))
        return;
    const QModelIndex current = view_.currentIndex();
    // toldText_ belongs to told_ alone, so it cannot be compared with the text of another current
    // cell.
    if (!current.isValid() || current != told_ || !QItemSelectionRange(topLeft, bottomRight).contains(current))
        return;
    const QString text = current.data().toString();
    if (text == toldText_)
        return;
    toldText_ = text;
    // The cell's name is its text: a reader is told that, as a cell has no value of its own.
    if (QAccessibleInterface* cell = ReportAccessibleTable::cellOf(&view_, current)) {
        QAccessibleEvent event(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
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
