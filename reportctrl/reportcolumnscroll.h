// ReportColumnScroll: the horizontal scrolling of a report control while columns are frozen:
// by whole columns right of them, with their cells drawn where they stay.
#pragma once

#include <QPoint>
#include <QRect>

class CFlatHeaderCtrl;
class CReportCellEditor;
class QModelIndex;
class QTableView;

// The table's own scrolling runs first; these put its scroll bar and cells right after it.
// Without frozen columns they leave the table's scrolling as it is.
class ReportColumnScroll {
public:
    // The control's table, header and cell editor; the control owns them and the scroll.
    // The scroll bar's steps stop at columns' edges (CFlatHeaderCtrl::sectionStop).
    ReportColumnScroll(QTableView& view, CFlatHeaderCtrl& header, CReportCellEditor& editor);

    // The horizontal offset before the table scrolls or lays out, which the scroll goes on from.
    int offset() const;
    // After the table laid out its scroll bars: a page is the width of the scrolling columns;
    // the offset goes far enough for the last column to show whole, and stays at a column's
    // edge after columns changed their widths.
    void laidOut(int offset);
    // After the table scrolled index into view from offset: its column shows right of the
    // frozen ones, or a frozen cell's columns stay as they were.
    void scrolledTo(const QModelIndex& index, int offset);
    // After the table's contents moved by dx: the frozen columns' pixels, moved with the rest,
    // are drawn anew, and the cell editor follows its cell.
    void scrolled(int dx);

    // Where the table finds the cell drawn at point: a frozen column's cells are drawn over
    // the cells scrolled beneath them.
    QPoint cellPoint(const QPoint& point) const;
    // Where the cell at index, which the table places at rect, is drawn.
    QRect drawnRect(const QModelIndex& index, QRect rect) const;

private:
    QTableView& view_;
    CFlatHeaderCtrl& header_;
    CReportCellEditor& editor_;
};
