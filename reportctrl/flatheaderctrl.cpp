/*
 * Extends the standard header with sections pinned at the left edge. The base class lays out and
 * paints everything scrolled, then the pinned sections are painted again at their unscrolled
 * positions. While they are displaced like this, mouse and tooltip positions over them are either
 * handled here or translated before the base class sees them. The scrolling methods only compute
 * offsets for the owner to apply. Pinning, painting and hit testing all rest on frozenWidth, so
 * they switch off together when it is 0.
 */
#include "reportctrl/flatheaderctrl.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <utility>

CFlatHeaderCtrl::CFlatHeaderCtrl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    // Lets a section be dragged down to no width at all; sectionStops passes over such sections.
    setMinimumSectionSize(0);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CFlatHeaderCtrl::showSectionMenu);
}

void CFlatHeaderCtrl::showSectionMenu(const QPoint& at)
{
    QMenu menu(this);
    const int shown = count() - hiddenSectionCount();
    // Goes by visual index, so the menu lists the sections in their displayed order.
    for (int visual = 0; visual < count(); ++visual) {
        const int section = logicalIndex(visual);
        QAction* action = menu.addAction(model()->headerData(section, orientation(), Qt::DisplayRole).toString());
        action->setCheckable(true);
        action->setChecked(!isSectionHidden(section));
        // A hidden section can always be shown, but the only one still shown cannot be unchecked.
        action->setEnabled(isSectionHidden(section) || shown > 1);
        connect(action, &QAction::toggled, this, [this, section](bool on) { emit sectionShownChanged(section, on); });
    }
    menu.exec(mapToGlobal(at));
}

void CFlatHeaderCtrl::EnableTips(bool enable)
{
    tips_ = enable;
    if (!enable)
        QToolTip::hideText();
}

int CFlatHeaderCtrl::captionWidth(int section) const
{
    return sectionSizeFromContents(section).width();
}

void CFlatHeaderCtrl::setFrozenSections(int count)
{
    frozen_ = std::max(count, 0);
    viewport()->update();
}

int CFlatHeaderCtrl::lastFrozen() const
{
    int last = -1;
    // Hidden sections do not use up the count: with 2 frozen and the order A, B hidden, C, the
    // result is C.
    for (int visual = 0, shown = 0; visual < count() && shown < frozen_; ++visual) {
        const int section = logicalIndex(visual);
        if (!isSectionHidden(section)) {
            last = section;
            ++shown;
        }
    }
    return last;
}

int CFlatHeaderCtrl::frozenWidth() const
{
    const int last = lastFrozen();
    if (last < 0)
        return 0;
    // sectionPosition does not depend on the scroll offset, so this is the right edge of the last
    // frozen section when unscrolled.
    const int width = sectionPosition(last) + sectionSize(last);
    // In a viewport of 400 pixels a width of 200 stays frozen, while 201 gives 0.
    return 2 * width > viewport()->width() ? 0 : width;
}

bool CFlatHeaderCtrl::isFrozen(int section) const
{
    // The width test comes before lastFrozen is used, as a width above 0 guarantees that there is
    // such a section. A hidden section among the frozen ones does not count as frozen.
    return section >= 0 && section < count() && !isSectionHidden(section) && frozenWidth() > 0
        && visualIndex(section) <= visualIndex(lastFrozen());
}

int CFlatHeaderCtrl::sectionX(int x) const
{
    // The base class adds the offset when it looks up a section. At offset 100, a point at 30 on a
    // frozen section becomes -70, which the lookup turns back into 30.
    return x >= 0 && x < frozenWidth() ? x - offset() : x;
}

namespace {
// The last of stops up to x, the first when none is.
int stopUpTo(const std::vector<int>& stops, int x)
{
    // Both helpers need stops to be sorted and not empty, since they fall back on its first or
    // last element.
    const auto after = std::upper_bound(stops.begin(), stops.end(), x);
    return after == stops.begin() ? stops.front() : *std::prev(after);
}

// The first of stops from x on, the last when none is.
int stopFrom(const std::vector<int>& stops, int x)
{
    const auto at = std::lower_bound(stops.begin(), stops.end(), x);
    return at == stops.end() ? stops.back() : *at;
}
} // namespace

std::vector<int> CFlatHeaderCtrl::sectionStops() const
{
    std::vector<int> stops;
    const int frozen = frozenWidth();
    if (frozen == 0)
        return stops;
    // With 100 pixels frozen and further sections starting at 100, 180 and 230, the stops are 0,
    // 80 and 130. The first of those sections gives 0 again and is skipped, which keeps the list
    // strictly increasing for the binary searches.
    stops.push_back(0);
    for (int visual = visualIndex(lastFrozen()) + 1; visual < count(); ++visual) {
        const int section = logicalIndex(visual);
        const int stop = sectionPosition(section) - frozen;
        if (!isSectionHidden(section) && sectionSize(section) > 0 && stop > stops.back())
            stops.push_back(stop);
    }
    return stops;
}

int CFlatHeaderCtrl::sectionStop(int offset, int from) const
{
    const std::vector<int> stops = sectionStops();
    if (stops.empty())
        return offset;
    // The second term forces progress. With stops 0, 80 and 130, a scroll from 0 towards 50 would
    // fall back to 0, but reaches 80.
    if (offset > from)
        return std::max(stopUpTo(stops, offset), stopFrom(stops, from + 1));
    // The mirror case: from 130 towards 100, the first stop from 100 on is 130 itself, so the one
    // before it, 80, is taken.
    if (offset < from)
        return std::min(stopFrom(stops, offset), stopUpTo(stops, from - 1));
    return stopUpTo(stops, offset);
}

int CFlatHeaderCtrl::lastSectionStop(int viewWidth) const
{
    const std::vector<int> stops = sectionStops();
    // The offset at which the end of the last section meets the view's right edge; 0 or less when
    // everything fits. Rounding it up to a stop can leave blank space at the right.
    const int end = length() - viewWidth;
    if (stops.empty() || end <= 0)
        return std::max(end, 0);
    return stopFrom(stops, end);
}

int CFlatHeaderCtrl::offsetShowing(int section, int offset, int viewWidth) const
{
    const int frozen = frozenWidth();
    if (isFrozen(section))
        return offset;
    const int left = sectionPosition(section);
    const int width = sectionSize(section);
    // Hidden in part beneath the frozen sections, or too wide for the room beside them: either way
    // its left edge goes to their right edge.
    if (left - offset < frozen || width > viewWidth - frozen)
        return left - frozen;
    if (left - offset + width > viewWidth) {
        // At a stop, so that the section beneath the frozen ones is not seen in part.
        const std::vector<int> stops = sectionStops();
        // Rounding up cannot push the section beneath the frozen ones: it fits the room, so its
        // own stop, left - frozen, is no smaller than the offset asked for. With 100 frozen and
        // stops 0, 80 and 130, a section at 230, 90 wide, in a view of 300 asks for 20 and gets
        // 80.
        return stops.empty() ? left + width - viewWidth : stopFrom(stops, left + width - viewWidth);
    }
    return offset;
}

void CFlatHeaderCtrl::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    const int width = frozenWidth();
    // At offset 0 the base class has already drawn the frozen sections where they belong.
    if (width == 0 || offset() == 0)
        return;
    QPainter painter(viewport());
    painter.setClipRect(QRect(0, 0, width, viewport()->height()));
    for (int visual = 0; visual < count(); ++visual) {
        const int section = logicalIndex(visual);
        if (!isFrozen(section))
            continue;
        painter.save();
        // Leaving the offset out of the position is what pins the section.
        paintSection(&painter, QRect(sectionPosition(section), 0, sectionSize(section), viewport()->height()), section);
        painter.restore();
    }
}

void CFlatHeaderCtrl::setSortKeys(std::vector<ReportSortKey> keys)
{
    sortKeys_ = std::move(keys);
    viewport()->update();
}

int CFlatHeaderCtrl::sortRank(int section) const
{
    // The rank is the key's place in the list: for keys on columns 4 and 2, section 2 has rank 2.
    for (std::size_t i = 0; i < sortKeys_.size(); ++i)
        if (sortKeys_[i].column == section)
            return int(i) + 1;
    return 0;
}

void CFlatHeaderCtrl::paintSection(QPainter* painter, const QRect& rect, int section) const
{
    QHeaderView::paintSection(painter, rect, section);
    const int rank = sortRank(section);
    // A sort by one column needs no rank, as the style's arrow tells it all.
    if (sortKeys_.size() < 2 || rank == 0)
        return;
    // The first key's arrow is the style's; the others get one beside their rank.
    const ReportSortKey& key = sortKeys_[std::size_t(rank - 1)];
    QString mark = QString::number(rank);
    if (rank > 1)
        mark = (key.ascending ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE")) + mark;
    QFont font = painter->font();
    font.setPointSizeF(font.pointSizeF() * 0.8);
    painter->save();
    painter->setFont(font);
    painter->setPen(palette().color(QPalette::ButtonText));
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    painter->drawText(rect.adjusted(margin, 0, -margin, 0), Qt::AlignRight | Qt::AlignTop, mark);
    painter->restore();
}

bool CFlatHeaderCtrl::onMovedFrozen(const QPoint& point) const
{
    return offset() > 0 && point.x() >= 0 && point.x() < frozenWidth();
}

int CFlatHeaderCtrl::frozenHandleAt(int x) const
{
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    for (int visual = 0; visual < count(); ++visual) {
        const int section = logicalIndex(visual);
        // Only sections the user may resize have a handle. Where two edges lie within the margin,
        // the leftmost section wins.
        if (isFrozen(section) && sectionResizeMode(section) == Interactive
            && std::abs(x - (sectionPosition(section) + sectionSize(section))) <= grip)
            return section;
    }
    return -1;
}

void CFlatHeaderCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (drag_ != Drag::None || event->button() != Qt::LeftButton || !onMovedFrozen(point)) {
        // Remembered so that the matching release goes to the base class too, even when the
        // pointer is over the frozen sections by then.
        basePress_ = true;
        QHeaderView::mousePressEvent(event);
        return;
    }
    // A frozen section is sized or clicked here; it is not moved while drawn away from its place.
    dragStart_ = point.x();
    dragSection_ = frozenHandleAt(point.x());
    if (dragSection_ >= 0) {
        drag_ = Drag::Resize;
        dragSize_ = sectionSize(dragSection_);
        return;
    }
    drag_ = Drag::Click;
    dragSection_ = logicalIndexAt(sectionX(point.x()));
    if (dragSection_ >= 0)
        emit sectionPressed(dragSection_);
}

void CFlatHeaderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (drag_ == Drag::Resize) {
        // Computed from the size and position at the press, not from the last move: pressed at 120
        // on a section 80 wide, a move to 95 gives 55. After running into the minimum, the edge
        // therefore meets the pointer again on the way back.
        resizeSection(dragSection_, std::max(dragSize_ + point.x() - dragStart_, minimumSectionSize()));
        return;
    }
    // The base class never saw this press, so it is not given the moves either.
    if (drag_ == Drag::Click)
        return;
    if (event->buttons() == Qt::NoButton && onMovedFrozen(point)) {
        if (frozenHandleAt(point.x()) >= 0)
            setCursor(Qt::SplitHCursor);
        else
            unsetCursor();
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void CFlatHeaderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the drag before any signal goes out, so a slot that runs during the release finds the
    // header idle.
    const Drag drag = std::exchange(drag_, Drag::None);
    const QPoint point = event->position().toPoint();
    // Covers the base class's release handling as well, where its own sectionClicked is emitted,
    // and is undone on every return.
    const QScopedValueRollback modifiers(clickModifiers_, event->modifiers());
    // The release after a double-click on a frozen section is not a click on the one beneath.
    if (drag == Drag::None && (std::exchange(basePress_, false) || !onMovedFrozen(point))) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    // A click counts only when the release is on the section that was pressed; releasing elsewhere
    // cancels it.
    if (drag == Drag::Click && dragSection_ >= 0 && onMovedFrozen(point)
        && logicalIndexAt(sectionX(point.x())) == dragSection_)
        emit sectionClicked(dragSection_);
}

void CFlatHeaderCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !onMovedFrozen(point)) {
        QHeaderView::mouseDoubleClickEvent(event);
        return;
    }
    // The handle goes first, because its grip margin overlaps the section's own area.
    if (const int handle = frozenHandleAt(point.x()); handle >= 0)
        emit sectionHandleDoubleClicked(handle);
    else if (const int section = logicalIndexAt(sectionX(point.x())); section >= 0)
        emit sectionDoubleClicked(section);
}

bool CFlatHeaderCtrl::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QHeaderView::viewportEvent(event);
    if (!tips_) {
        // Reported as handled, so the base class does not show the model's tip, yet left
        // unaccepted.
        event->ignore();
        return true;
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    // The local position is translated so that the base class finds the frozen section's text,
    // while the global one is kept so that the tip appears at the pointer.
    QHelpEvent tip(QEvent::ToolTip, QPoint(sectionX(help->pos().x()), help->pos().y()), help->globalPos());
    return QHeaderView::viewportEvent(&tip);
}
