#include "flatheaderctrl.h"

#include <QEvent>
#include <QToolTip>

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

bool CFlatHeaderCtrl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !tips_) {
        event->ignore();
        return true;
    }
    return QHeaderView::viewportEvent(event);
}
