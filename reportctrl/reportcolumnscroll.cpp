/*
 * Corrects a table's horizontal scroll bar after the table has set it, so that frozen columns stay
 * put and the others scroll by whole columns. It also translates between where the table places a
 * cell and where the cell is drawn.
 */
#include "reportctrl/reportcolumnscroll.h"

#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportcelleditor.h"

#include <QScrollBar>
#include <QTableView>

#include <algorithm>

ReportColumnScroll::ReportColumnScroll(QTableView& view, CFlatHeaderCtrl& header, CReportCellEditor& editor)
    : view_(view), header_(header), editor_(editor)
{
    QScrollBar* bar = view_.horizontalScrollBar();
    QObject::connect(bar, &QAbstractSlider::actionTriggered, &view_, [this, bar] {
        // At this signal Qt has moved the slider position but not yet the value, so a position set
        // here is where the bar lands.
        bar->setSliderPosition(header_.sectionStop(bar->sliderPosition(), bar->value()));
    });
}

int ReportColumnScroll::offset() const
{
    return view_.horizontalScrollBar()->value();
}

void ReportColumnScroll::laidOut(int offset)
{
    QScrollBar* bar = view_.horizontalScrollBar();
    const int width = view_.viewport()->width();
    bar->setPageStep(std::max(width - header_.frozenWidth(), 1));
    if (header_.frozenWidth() > 0) {
        // The maximum goes first, since the bar clamps a value to its range.
        bar->setMaximum(header_.lastSectionStop(width));
        bar->setValue(header_.sectionStop(offset, offset));
    }
}

void ReportColumnScroll::scrolledTo(const QModelIndex& index, int offset)
{
    if (index.isValid() && header_.frozenWidth() > 0)
        view_.horizontalScrollBar()->setValue(
            header_.offsetShowing(index.column(), offset, view_.viewport()->width()));
}

void ReportColumnScroll::scrolled(int dx)
{
    if (dx != 0 && header_.frozenWidth() > 0) {
        view_.viewport()->update();
        header_.viewport()->update();
    }
    editor_.place();
}

QPoint ReportColumnScroll::cellPoint(const QPoint& point) const
{
    return QPoint(header_.sectionX(point.x()), point.y());
}

QRect ReportColumnScroll::drawnRect(const QModelIndex& index, QRect rect) const
{
    // Moves the rectangle sideways alone; the row's position and the size stay the table's.
    if (index.isValid() && header_.isFrozen(index.column()))
        rect.moveLeft(header_.sectionPosition(index.column()));
    return rect;
}
