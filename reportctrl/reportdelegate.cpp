#include "reportctrl/reportdelegate.h"

#include "reportctrl/reportctrl.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

CReportDelegate::CReportDelegate(CReportCtrl* ctrl)
    : QStyledItemDelegate(ctrl)
    , ctrl_(ctrl)
{
}

void CReportDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    // The frame stands for the style's own focus rectangle, which is barely visible.
    cell.state &= ~QStyle::State_HasFocus;
    const bool cursor = ctrl_->showsCursor() && index == ctrl_->currentIndex();
    if (cursor) {
        // The grid has drawn the row's highlight beneath the cell already.
        cell.state &= ~QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(QPalette::Active, QPalette::Base));
    }
    QStyledItemDelegate::paint(painter, cell, index);
    if (!cursor)
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(frameColour(*ctrl_));
    const QRect r = option.rect;
    const int w = std::min({frameWidth, r.width() / 2, r.height() / 2});
    painter->drawRect(r.left(), r.top(), r.width(), w);
    painter->drawRect(r.left(), r.bottom() - w + 1, r.width(), w);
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

bool CReportDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The room the style leaves the text: the cell less a margin on each side.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, view) + 1;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (index.isValid() && !text.isEmpty() && option.fontMetrics.horizontalAdvance(text) > option.rect.width() - 2 * margin)
        QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    else
        QToolTip::hideText();
    return true;
}
