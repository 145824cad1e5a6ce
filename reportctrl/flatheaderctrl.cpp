#include "flatheaderctrl.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <utility>

CFlatHeaderCtrl::CFlatHeaderCtrl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    setMinimumSectionSize(0);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CFlatHeaderCtrl::EnableTips(bool enable)
{
    tips_ = enable;
    if (!enable)
        QToolTip::hideText();
}

int CFlatHeaderCtrl::CaptionWidth(int section) const
{
    return sectionSizeFromContents(section).width();
}

void CFlatHeaderCtrl::SetFrozenSections(int count)
{
    frozen_ = std::max(count, 0);
    viewport()->update();
}

int CFlatHeaderCtrl::lastFrozen() const
{
    int last = -1;
    for (int visual = 0, shown = 0; visual < count() && shown < frozen_; ++visual) {
        const int section = logicalIndex(visual);
        if (!isSectionHidden(section)) {
            last = section;
            ++shown;
        }
    }
    return last;
}

int CFlatHeaderCtrl::FrozenWidth() const
{
    const int last = lastFrozen();
    if (last < 0)
        return 0;
    const int width = sectionPosition(last) + sectionSize(last);
    return 2 * width > viewport()->width() ? 0 : width;
}

bool CFlatHeaderCtrl::IsFrozen(int section) const
{
    return section >= 0 && section < count() && !isSectionHidden(section) && FrozenWidth() > 0
        && visualIndex(section) <= visualIndex(lastFrozen());
}

int CFlatHeaderCtrl::SectionX(int x) const
{
    return x >= 0 && x < FrozenWidth() ? x - offset() : x;
}

void CFlatHeaderCtrl::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    const int width = FrozenWidth();
    if (width == 0 || offset() == 0)
        return;
    QPainter painter(viewport());
    painter.setClipRect(QRect(0, 0, width, viewport()->height()));
    for (int visual = 0; visual < count(); ++visual) {
        const int section = logicalIndex(visual);
        if (!IsFrozen(section))
            continue;
        painter.save();
        paintSection(&painter, QRect(sectionPosition(section), 0, sectionSize(section), viewport()->height()), section);
        painter.restore();
    }
}

QMouseEvent CFlatHeaderCtrl::shifted(const QMouseEvent& event, int shift)
{
    const QPointF position = event.position() + QPointF(shift, 0);
    return QMouseEvent(event.type(), position, event.scenePosition() + QPointF(shift, 0), event.globalPosition(),
                       event.button(), event.buttons(), event.modifiers(), event.pointingDevice());
}

void CFlatHeaderCtrl::mousePressEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    pressShift_ = SectionX(x) - x;
    // A frozen section drawn away from its place cannot be dragged to another.
    pressFrozen_ = pressShift_ != 0 && sectionsMovable();
    if (pressFrozen_)
        setSectionsMovable(false);
    QMouseEvent press = shifted(*event, pressShift_);
    QHeaderView::mousePressEvent(&press);
}

void CFlatHeaderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    QMouseEvent move = shifted(*event, event->buttons() ? pressShift_ : SectionX(x) - x);
    QHeaderView::mouseMoveEvent(&move);
}

void CFlatHeaderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QMouseEvent release = shifted(*event, pressShift_);
    QHeaderView::mouseReleaseEvent(&release);
    if (std::exchange(pressFrozen_, false))
        setSectionsMovable(true);
    pressShift_ = 0;
}

void CFlatHeaderCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    pressShift_ = SectionX(x) - x;
    QMouseEvent click = shifted(*event, pressShift_);
    QHeaderView::mouseDoubleClickEvent(&click);
}

bool CFlatHeaderCtrl::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QHeaderView::viewportEvent(event);
    if (!tips_) {
        event->ignore();
        return true;
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    QHelpEvent tip(QEvent::ToolTip, QPoint(SectionX(help->pos().x()), help->pos().y()), help->globalPos());
    return QHeaderView::viewportEvent(&tip);
}
