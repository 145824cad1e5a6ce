// CFlatHeaderCtrl: the report control's column header, with switchable tooltips, frozen sections
// and a menu that hides and shows sections; it shows the ranks of a sort by several columns.
#pragma once

#include "reportctrl/reportsort.h"

#include <QHeaderView>

#include <vector>

class CFlatHeaderCtrl : public QHeaderView {
    Q_OBJECT
public:
    explicit CFlatHeaderCtrl(QWidget* parent = nullptr);

    // Tooltips (the model's tool-tip texts) are off until enabled.
    void EnableTips(bool enable);
    // The width that shows the section's caption whole.
    int captionWidth(int section) const;

    // The first count shown sections stay at the left edge when the header scrolls, drawn
    // over the sections scrolled beneath them; 0 freezes none.
    void setFrozenSections(int count);
    // The width the frozen sections take from the left edge; 0 when none are frozen, or while
    // they would take more than half the width, which then scrolls as a whole.
    int frozenWidth() const;
    bool isFrozen(int section) const;
    // x of a point of the viewport in the coordinates the sections are laid out by at the
    // present offset: a point on a frozen section finds that section.
    int sectionX(int x) const;
    // The offset, from offset, that shows the section whole right of the frozen sections in a
    // view of viewWidth pixels (its left edge there when it is wider than the room); offset
    // itself when it shows already, or when the section is frozen.
    int offsetShowing(int section, int offset, int viewWidth) const;
    // While sections are frozen the header scrolls by whole sections: its offsets are the stops
    // at which a section's left edge meets the frozen sections' right edge, so that no section
    // shows in part beneath them. The stop that a scroll from the offset from towards offset
    // reaches: to the right the last stop up to offset, and at least the next one after from;
    // to the left the first stop down to offset, and at least the one before from. offset
    // itself while nothing is frozen.
    int sectionStop(int offset, int from) const;
    // The last stop: the first one from which the last section shows whole in a view of
    // viewWidth pixels, or the last section's own when it is wider than the room.
    int lastSectionStop(int viewWidth) const;
    // The keyboard modifiers of the click that sectionClicked tells of, while it is told.
    Qt::KeyboardModifiers clickModifiers() const { return clickModifiers_; }
    // The keys of the rows' sort, the first first: with two or more, each key's section shows
    // its rank (and, past the first, whose arrow the header draws, its arrow) at its right edge.
    void setSortKeys(std::vector<ReportSortKey> keys);
    // The rank of the section's column among the sort's keys, from 1; 0 when it is none.
    int sortRank(int section) const;

signals:
    // The user hid or showed the section with the header's menu; the header leaves that to
    // whoever lays out the sections.
    void sectionShownChanged(int section, bool shown);

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int section) const override;

private:
    // Every section by its caption, checked when shown; the last shown section stays.
    void showSectionMenu(const QPoint& at);
    // The last frozen section; -1 when none is.
    int lastFrozen() const;
    // The stops in increasing order, from 0; none while nothing is frozen.
    std::vector<int> sectionStops() const;
    // True for a point on the frozen sections while they are drawn away from their place,
    // where the header's own mouse handling cannot follow them.
    bool onMovedFrozen(const QPoint& point) const;
    // The frozen section whose right edge is within the grip margin of x; -1 for none.
    int frozenHandleAt(int x) const;

    enum class Drag { None, Click, Resize };

    bool tips_ = false;
    int frozen_ = 0;
    Drag drag_ = Drag::None; // a press on a moved frozen section, until its release
    int dragSection_ = -1;
    int dragStart_ = 0;
    int dragSize_ = 0;
    bool basePress_ = false; // the header's own handling took the last press
    Qt::KeyboardModifiers clickModifiers_;
    std::vector<ReportSortKey> sortKeys_;
};
