// ReportCursorAnnouncer: tells a screen reader which cell of a grid has the cursor, as the
// cursor moves and as the grid takes the focus, so that the reader follows the cursor.
#pragma once

#include <QList>
#include <QPersistentModelIndex>
#include <QString>

class QAbstractItemView;
class QItemSelection;

class ReportCursorAnnouncer {
public:
    explicit ReportCursorAnnouncer(QAbstractItemView& view) : view_(view) {}

    // After the view's current cell changed: told only while the view has the focus, so that
    // a reader typing elsewhere (in a filter line that changes the rows) stays there.
    void cursorMoved();
    // At the end of the view's focus-in. Qt tells the reader of the view itself after that,
    // so the cursor cell is told once control returns to the event loop, unless the cursor
    // has been told of by then.
    void focusTaken();
    // After the view's selection changed, in place of the view's own events, which count the
    // cells in another order than the view's table does.
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    // After the data of the cells from topLeft to bottomRight changed (roles empty: all): a new
    // text of the cursor cell told of is told, while the view has the focus, so that a reader
    // says the value an undo, a paste or a fill put under the cursor.
    void cellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

private:
    void announce();

    QAbstractItemView& view_;
    bool pending_ = false;
    // The cell told of last, and its text then.
    QPersistentModelIndex told_;
    QString toldText_;
};
