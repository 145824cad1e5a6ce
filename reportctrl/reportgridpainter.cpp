/*
 * Paints in two passes around the table's own drawing. paintUnder tints the selected rows beneath
 * the cells; paintOver adds the grid lines, then redraws the frozen columns over whatever scrolled
 * under them, and last the text of an empty grid. The frozen strip is built up from its background
 * again, so it repeats the tint, the cells and the lines in the same order. It reads the control's
 * geometry, selection and palette on each pass and keeps no state of its own.
 */
#include "reportctrl/reportgridpainter.h"

#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportmodel.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace {

const char emptyText[] = QT_TRANSLATE_NOOP("ReportGridPainter", "There are no items to show in this view.");

} // namespace

ReportGridPainter::ReportGridPainter(const CReportCtrl& ctrl, const CReportModel& model)
    : ctrl_(ctrl)
    , model_(model)
{
}

void ReportGridPainter::paintUnder(QPainter& painter) const
{
    // The tint stops where the last column ends, or at the viewport's edge if the columns reach
    // further.
    const CFlatHeaderCtrl& header = *ctrl_.GetHeader();
    if (ctrl_.selectionMode() == QAbstractItemView::ExtendedSelection)
        paintSelectedRows(painter, std::min(ctrl_.viewport()->width(), header.length() - header.offset()));
}

void ReportGridPainter::paintOver(QPainter& painter, const QStyleOptionViewItem& option) const
{
    // With showGrid on, the table has drawn its lines already. They come before the frozen
    // columns, whose strip has to cover those of the scrolled cells.
    if (!ctrl_.showGrid())
        paintGridLines(painter, option, false);
    paintFrozenColumns(painter, option);
    if (model_.rowCount() == 0) {
        painter.setPen(ctrl_.palette().color(QPalette::Text));
        painter.drawText(ctrl_.viewport()->rect().adjusted(4, 8, -4, 0),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, QCoreApplication::translate("ReportGridPainter", emptyText));
    }
}

QPalette ReportGridPainter::inactiveSelection(const QPalette& colours, bool always)
{
    // A default palette has no role set explicitly, so only the roles set below override what the
    // control inherits.
    QPalette own;
    own.setColor(QPalette::Inactive, QPalette::Highlight,
                 colours.color(QPalette::Active, always ? QPalette::Highlight : QPalette::Base));
    own.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 colours.color(QPalette::Active, always ? QPalette::HighlightedText : QPalette::Text));
    return own;
}

QColor ReportGridPainter::markColour(const QPalette& colours, ReportMark mark)
{
    const QColor base = colours.color(QPalette::Active, QPalette::Base);
    const QColor highlight = colours.color(QPalette::Active, QPalette::Highlight);
    // A grey highlight has no hue to keep away from: the marks take those of a blue one.
    const int hue = highlight.hslSaturation() < 40 ? 210 : highlight.hslHue();
    // A change opposite the highlight's hue (orange beside a blue selection), a difference from
    // a comparison a quarter turn further.
    const int turn = mark == ReportMark::Compared ? 90 : 180;
    const bool light = base.lightness() >= 128;
    // With a highlight hue of 210 the marks get (210 + 180) % 360 = 30 and, for Compared, 210 + 90
    // = 300. Lightness 204 goes with a light base and 64 with a dark one.
    return QColor::fromHsl((hue + turn) % 360, light ? 255 : 204, light ? 204 : 64);
}

bool ReportGridPainter::visibleRows(int& first, int& last) const
{
    const int rows = model_.rowCount();
    // rowAt gives -1 where there is no row. At the bottom that means the rows end above the
    // viewport's edge, so the last row of the model is the last in view.
    first = std::max(ctrl_.rowAt(0), 0);
    last = ctrl_.rowAt(ctrl_.viewport()->height() - 1);
    if (last < 0)
        last = rows - 1;
    return rows > 0;
}

void ReportGridPainter::paintSelectedRows(QPainter& painter, int right) const
{
    int first = 0;
    int last = 0;
    if (!visibleRows(first, last) || !ctrl_.selectionModel()->hasSelection())
        return;
    QColor tint = ctrl_.palette().color(QPalette::Highlight);
    // Translucent, so painting it twice over the same ground would darken it.
    tint.setAlpha(48);
    // Ranges are few (a rectangle, or one per run of rows): test each visible row against them.
    const QItemSelection selection = ctrl_.selectionModel()->selection();
    for (int row = first; row <= last; ++row) {
        // The columns of a range are ignored: a selection of rows 2 to 4 in a single column tints
        // those rows over their full width.
        const bool selected = std::any_of(selection.begin(), selection.end(), [row](const QItemSelectionRange& r) {
            return row >= r.top() && row <= r.bottom();
        });
        if (selected)
            painter.fillRect(0, ctrl_.rowViewportPosition(row), right, ctrl_.rowHeight(row), tint);
    }
}

void ReportGridPainter::paintGridLines(QPainter& painter, const QStyleOptionViewItem& option, bool frozen) const
{
    const bool horizontal = ctrl_.getReportStyle() & ReportStyleHorizontalGrid;
    const bool vertical = ctrl_.getReportStyle() & ReportStyleVerticalGrid;
    if (!horizontal && !vertical)
        return;
    const CFlatHeaderCtrl& header = *ctrl_.GetHeader();
    const QWidget& viewport = *ctrl_.viewport();
    painter.setPen(QColor(static_cast<QRgb>(ctrl_.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &ctrl_))));
    const int right = frozen ? header.frozenWidth() : std::min(viewport.width(), header.length() - header.offset());
    int bottom = 0;
    int first = 0;
    int last = 0;
    if (visibleRows(first, last)) {
        // Vertical lines end with the last row in view instead of running on through the empty
        // space below.
        bottom = ctrl_.rowViewportPosition(last) + ctrl_.rowHeight(last);
        for (int row = first; horizontal && row <= last; ++row) {
            // The line takes the row's last pixel: a row at 40 with a height of 20 has it at y 59.
            const int y = ctrl_.rowViewportPosition(row) + ctrl_.rowHeight(row) - 1;
            painter.drawLine(0, y, right - 1, y);
        }
    }
    for (int visual = 0; vertical && visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        // A column without width would put its line on the last pixel of its neighbour.
        if (header.isSectionHidden(column) || header.sectionSize(column) == 0 || (frozen && !header.isFrozen(column)))
            continue;
        // A section position does not include the scroll offset, which is where a frozen column
        // stays on screen.
        const int left = frozen ? header.sectionPosition(column) : ctrl_.columnViewportPosition(column);
        const int x = left + ctrl_.columnWidth(column) - 1;
        if (x >= 0 && x < viewport.width())
            painter.drawLine(x, 0, x, bottom - 1);
    }
}

void ReportGridPainter::paintFrozenColumns(QPainter& painter, const QStyleOptionViewItem& option) const
{
    const CFlatHeaderCtrl& header = *ctrl_.GetHeader();
    const int width = header.frozenWidth();
    int first = 0;
    int last = 0;
    // At offset 0 nothing has scrolled beneath the frozen columns, and the table has drawn them in
    // place.
    if (width == 0 || header.offset() == 0 || !visibleRows(first, last))
        return;
    painter.save();
    const QRect strip(0, 0, width, ctrl_.viewport()->height());
    // The clip keeps the delegate and the row tint from painting over the scrolled columns to the
    // right.
    painter.setClipRect(strip);
    // An opaque ground erases the scrolled cells along with their tint, so the tint painted next
    // is not doubled.
    painter.fillRect(strip, ctrl_.palette().brush(QPalette::Base));
    if (ctrl_.selectionMode() == QAbstractItemView::ExtendedSelection)
        paintSelectedRows(painter, width);
    // As the table draws its cells: less the grid line, with the state of each cell.
    const int grid = ctrl_.showGrid() ? 1 : 0;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        if (!header.isFrozen(column))
            continue;
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = model_.index(row, column);
            QStyleOptionViewItem cell(option);
            cell.rect = ctrl_.visualRect(index).adjusted(0, 0, -grid, -grid);
            if (ctrl_.selectionModel()->isSelected(index))
                cell.state |= QStyle::State_Selected;
            if (index == ctrl_.currentIndex() && ctrl_.hasFocus())
                cell.state |= QStyle::State_HasFocus;
            // The Normal group keeps the cell in active colours, whatever group the passed
            // option's palette had.
            if (cell.state & QStyle::State_Enabled)
                cell.palette.setCurrentColorGroup(QPalette::Normal);
            // The row panel goes first because the delegate draws over it.
            ctrl_.style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, &ctrl_);
            ctrl_.itemDelegateForIndex(index)->paint(&painter, cell, index);
        }
    }
    // Needed even when the table draws a grid itself, as the fill above covered those lines too.
    paintGridLines(painter, option, true);
    // The edge the other columns scroll beneath.
    painter.setPen(ctrl_.palette().color(QPalette::Dark));
    painter.drawLine(width - 1, 0, width - 1, strip.bottom());
    painter.restore();
}
