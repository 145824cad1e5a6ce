// CReportCtrl's painting: the row highlight, the grid lines, the frozen columns and the text of
// an empty grid.
#include "reportctrl/reportctrl.h"

#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportmodel.h"

#include <QPainter>

#include <algorithm>

namespace {

const char emptyText[] = "There are no items to show in this view.";

} // namespace

// Paints in layers, each over the one before: the tint of the selected rows, the table's cells,
// the grid lines, then the frozen columns over whatever scrolled beneath them.
void CReportCtrl::paintEvent(QPaintEvent* event)
{
    // The first paint after a fill shows its rows, even before the event loop settles them.
    model_->settle();
    // The painter lives only in this block, because QTableView::paintEvent opens its own on the
    // viewport and a widget takes one active painter at a time.
    if (selectionMode() == ExtendedSelection) {
        QPainter under(viewport());
        // The tint ends with the last column. Columns 500 pixels long in all, scrolled by 120, in
        // a viewport of 600 give min(600, 380) = 380.
        paintSelectedRows(under, std::min(viewport()->width(), header_->length() - header_->offset()));
    }
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    // With showGrid on, the table has drawn its own lines already.
    if (!showGrid())
        paintGridLines(painter, false);
    paintFrozenColumns(painter);
    if (model_->rowCount() == 0) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(viewport()->rect().adjusted(4, 8, -4, 0),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, QLatin1StringView(emptyText));
    }
}

// Tints the visible rows that hold a selected cell, from the left edge up to right. It runs
// beneath the cells and again for the frozen strip, whose background covers the first tint.
void CReportCtrl::paintSelectedRows(QPainter& painter, int right)
{
    const int rows = model_->rowCount();
    if (rows == 0 || !selectionModel()->hasSelection())
        return;
    const int first = std::max(rowAt(0), 0);
    // rowAt gives -1 below the last row, so when the rows end above the viewport's bottom edge the
    // last row is taken.
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = rows - 1;
    QColor tint = palette().color(QPalette::Highlight);
    tint.setAlpha(48);
    // Ranges are few (a rectangle, or one per run of rows): test each visible row against them.
    const QItemSelection selection = selectionModel()->selection();
    for (int row = first; row <= last; ++row) {
        // Each row is filled at most once, however many ranges cross it. The tint is translucent,
        // so filling a row once per range would darken a row that has, say, columns 1 and 3
        // selected separately.
        const bool selected = std::any_of(selection.begin(), selection.end(), [row](const QItemSelectionRange& r) {
            return row >= r.top() && row <= r.bottom();
        });
        if (selected)
            painter.fillRect(0, rowViewportPosition(row), right, rowHeight(row), tint);
    }
}

// Draws the lines the style bits ask for. With frozen set, only the frozen columns get vertical
// lines, and the horizontal ones stop at their width.
void CReportCtrl::paintGridLines(QPainter& painter, bool frozen)
{
    const bool horizontal = style_ & ReportStyleHorizontalGrid;
    const bool vertical = style_ & ReportStyleVerticalGrid;
    if (!horizontal && !vertical)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    painter.setPen(QColor(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this))));
    const int rows = model_->rowCount();
    const int right = frozen ? header_->FrozenWidth()
                             : std::min(viewport()->width(), header_->length() - header_->offset());
    int bottom = 0;
    if (rows > 0) {
        const int first = std::max(rowAt(0), 0);
        int last = rowAt(viewport()->height() - 1);
        if (last < 0)
            last = rows - 1;
        bottom = rowViewportPosition(last) + rowHeight(last);
        for (int row = first; horizontal && row <= last; ++row) {
            // A line takes the last pixel of its row: a row at 40 with height 20 has it at 59.
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            painter.drawLine(0, y, right - 1, y);
        }
    }
    for (int visual = 0; vertical && visual < header_->count(); ++visual) {
        const int column = header_->logicalIndex(visual);
        // A column without width has no line of its own; drawn at left - 1, it would fall on the
        // pixel before the column.
        if (header_->isSectionHidden(column) || header_->sectionSize(column) == 0
            || (frozen && !header_->IsFrozen(column)))
            continue;
        // A frozen column stays at its header position, while the others move with the scrolling.
        // A column at 80, 50 wide, has its line at 129 when frozen, and at 99 when scrolled by 30.
        const int left = frozen ? header_->sectionPosition(column) : columnViewportPosition(column);
        const int x = left + columnWidth(column) - 1;
        if (x >= 0 && x < viewport()->width())
            painter.drawLine(x, 0, x, bottom - 1);
    }
}

// Draws the frozen columns again at their fixed place. While the grid is not scrolled sideways the
// table has already painted them there, so nothing is done.
void CReportCtrl::paintFrozenColumns(QPainter& painter)
{
    const int width = header_->FrozenWidth();
    const int rows = model_->rowCount();
    if (width == 0 || horizontalOffset() == 0 || rows == 0)
        return;
    painter.save();
    const QRect strip(0, 0, width, viewport()->height());
    // The clip keeps the cells, tint and lines inside the strip; the restore at the end lifts it
    // for the text drawn afterwards.
    painter.setClipRect(strip);
    // Wipes out the scrolled cells that the table painted here, and with them the row tint and the
    // grid lines, which are therefore drawn again below.
    painter.fillRect(strip, palette().brush(QPalette::Base));
    if (selectionMode() == ExtendedSelection)
        paintSelectedRows(painter, width);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // As the table draws its cells: less the grid line, with the state of each cell.
    const int grid = showGrid() ? 1 : 0;
    const int first = std::max(rowAt(0), 0);
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = rows - 1;
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int column = header_->logicalIndex(visual);
        if (!header_->IsFrozen(column))
            continue;
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = model_->index(row, column);
            QStyleOptionViewItem cell(option);
            cell.rect = visualRect(index).adjusted(0, 0, -grid, -grid);
            if (selectionModel()->isSelected(index))
                cell.state |= QStyle::State_Selected;
            if (index == currentIndex() && hasFocus())
                cell.state |= QStyle::State_HasFocus;
            if (cell.state & QStyle::State_Enabled)
                cell.palette.setCurrentColorGroup(QPalette::Normal);
            // The row panel goes beneath what the delegate paints, so it must come first.
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, cell, index);
        }
    }
    paintGridLines(painter, true);
    // The edge the other columns scroll beneath.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(width - 1, 0, width - 1, strip.bottom());
    painter.restore();
}

// Takes the colours of the active group whatever state the window is in, so the marks keep their
// background when the window loses activation. It has to run again when the palette changes, as
// the model is given a finished colour.
void CReportCtrl::updateMarkBrush()
{
    const QPalette& colours = palette();
    const QColor base = colours.color(QPalette::Active, QPalette::Base);
    const QColor highlight = colours.color(QPalette::Active, QPalette::Highlight);
    // A quarter of the highlight: a tint that the selection and the text stay clear of.
    const auto blend = [](int b, int h) { return (3 * b + h) / 4; };
    // Each channel is blended by itself in whole numbers: a base of 255 and a highlight of 51 give
    // (765 + 51) / 4 = 204.
    const QColor tint(blend(base.red(), highlight.red()), blend(base.green(), highlight.green()),
                      blend(base.blue(), highlight.blue()));
    model_->setMarkBrush(tint);
}

void CReportCtrl::RedrawMarks()
{
    model_->marksChanged();
}
