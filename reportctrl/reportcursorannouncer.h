// ReportCursorAnnouncer: tells a screen reader which cell of a grid has the cursor, as the
// cursor moves and as the grid takes the focus, so that the reader follows the cursor.
#pragma once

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

private:
    void announce();

    QAbstractItemView& view_;
    bool pending_ = false;
};
