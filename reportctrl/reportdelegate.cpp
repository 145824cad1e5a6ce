/*
 * Paints a cell by adjusting a copy of its style option and handing that to the control's style,
 * then draws the cursor frame on top. paint and helpEvent both narrow a number's rectangle with
 * shownPart and measure it with fits, so a number replaced by overflow marks can be read in the
 * tooltip. widthShowing works the other way round, from a text to the width that satisfies fits,
 * and must keep using the same margin.
 */
#include "reportctrl/reportdelegate.h"

#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportformat.h"
#include "reportctrl/reportmodel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

CReportDelegate::CReportDelegate(CReportCtrl* ctrl)
    : QStyledItemDelegate(ctrl)
    , ctrl_(ctrl)
{
}

void CReportDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // The frame stands for the style's own focus rectangle, which is barely visible.
    cell.state &= ~QStyle::State_HasFocus;
    const bool cursor = ctrl_->showsCursor() && index == ctrl_->currentIndex();
    if (cursor) {
        // The grid has drawn the row's highlight beneath the cell already.
        cell.state &= ~QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(QPalette::Active, QPalette::Base));
    }
    if (isNumber(index.column())) {
        // The style lays the text out in the narrowed rectangle, while the cursor's background and
        // frame keep the whole cell of option.rect.
        cell.rect = shownPart(cell.rect, index.column());
        if (!fits(cell, cell.text)) {
            // The digits that would show are another number: the cell says that it overflows,
            // as a spreadsheet's does, with as many of the marks as there is room for.
            QString overflow(3, QLatin1Char('#'));
            // Ends with an empty text when not even one mark fits.
            while (!overflow.isEmpty() && !fits(cell, overflow))
                overflow.chop(1);
            cell.text = overflow;
        }
    }
    ctrl_->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, ctrl_);
    if (!cursor)
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(frameColour(*ctrl_));
    const QRect r = option.rect;
    // Halving keeps opposite bars from overlapping in a tiny cell: one 3 pixels high gets bars of
    // 1 pixel instead of 2.
    const int w = std::min({frameWidth, r.width() / 2, r.height() / 2});
    painter->drawRect(r.left(), r.top(), r.width(), w);
    painter->drawRect(r.left(), r.bottom() - w + 1, r.width(), w);
    // The side bars fill only the gap between the top and bottom ones: in a cell 20 high with bars
    // of 2 they are 16 high. QRect's bottom and right are the last pixel inside, hence the + 1
    // where bars are placed from them.
    painter->drawRect(r.left(), r.top() + w, w, r.height() - 2 * w);
    painter->drawRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w);
    painter->restore();
}

QColor CReportDelegate::frameColour(const CReportCtrl& ctrl)
{
    const QPalette& colours = ctrl.palette();
    const QColor highlight = colours.color(QPalette::Active, QPalette::Highlight);
    if (ctrl.isActiveWindow() && ctrl.hasCursorFocus())
        return highlight;
    const QColor base = colours.color(QPalette::Active, QPalette::Base);
    return QColor((highlight.red() + base.red()) / 2, (highlight.green() + base.green()) / 2,
                  (highlight.blue() + base.blue()) / 2);
}

bool CReportDelegate::isNumber(int column) const
{
    const auto* model = qobject_cast<const CReportModel*>(ctrl_->model());
    const CReportModel::Column* definition = model ? model->column(column) : nullptr;
    return definition && (definition->format & ReportFormatNumber);
}

QRect CReportDelegate::shownPart(const QRect& cell, int column) const
{
    const CFlatHeaderCtrl& header = *ctrl_->GetHeader();
    // Frozen columns cover others only once the header is scrolled. With 100 pixels frozen, a
    // scrolled cell from x 60 to 139 shows just 100 to 139, so its number has 40 pixels less the
    // margins.
    const int left = header.offset() > 0 && !header.isFrozen(column) ? header.frozenWidth() : 0;
    return cell.intersected(QRect(left, cell.top(), ctrl_->viewport()->width() - left, cell.height()));
}

// The room the style leaves a cell's text is the cell less this margin on each side.
int CReportDelegate::textMargin(const QStyleOption* option) const
{
    return ctrl_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, option, ctrl_) + 1;
}

bool CReportDelegate::fits(const QStyleOptionViewItem& cell, const QString& text) const
{
    // In fractions of a pixel, as the style measures the text it elides.
    return QFontMetricsF(cell.font).horizontalAdvance(text) <= cell.rect.width() - 2 * textMargin(&cell);
}

int CReportDelegate::widthShowing(const QString& text) const
{
    // Marked cells are drawn bold, so the wider of both measures counts. Rounding up keeps the
    // result enough for the fractional comparison in fits: a text of 52.3 with a margin of 3 gives
    // 53 + 6 = 59.
    QFont bold = ctrl_->font();
    bold.setBold(true);
    const qreal width = std::max(QFontMetricsF(ctrl_->font()).horizontalAdvance(text),
                                 QFontMetricsF(bold).horizontalAdvance(text));
    return int(std::ceil(width)) + 2 * textMargin(nullptr);
}

bool CReportDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStringList lines;
    if (index.isValid()) {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        if (isNumber(index.column()))
            cell.rect = shownPart(cell.rect, index.column());
        // initStyleOption has put the cell's own font into the option, so a bold cell is measured
        // in bold here as in paint.
        if (!cell.text.isEmpty() && !fits(cell, cell.text))
            lines.append(cell.text);
        const QString markTip = index.data(Qt::ToolTipRole).toString();
        if (!markTip.isEmpty())
            lines.append(markTip);
    }
    // Hiding the tip explicitly keeps that of the cell hovered before from lingering over this
    // one.
    if (lines.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), lines.join(QLatin1Char('\n')), view->viewport(), option.rect);
    return true;
}
