/*
 * Keeps the columns in two copies, one as the owner defined them and one as they stand now, and
 * puts the current one on the header. The owner's definitions write both, the user's changes the
 * current one alone, so those can be saved as text, applied again or dropped. The header reports
 * changes made here just like the user's; sizing_ is set meanwhile so that sectionResized and
 * sectionMoved can tell them apart. The column displayed first gets extra pixels, which the stored
 * widths leave out.
 */
#include "reportctrl/reportcolumns.h"

#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportformat.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

ReportColumns::ReportColumns(CFlatHeaderCtrl& header)
    : header_(header)
{
}

void ReportColumns::define(int column, quint32 format, int width)
{
    if (column == count()) {
        layout_.emplace_back();
        defined_.emplace_back();
        contentWidths_.emplace_back();
    }
    {
        QScopedValueRollback guard(sizing_, true);
        header_.setSectionHidden(column, true);
    }
    // Cleared before fittedWidth reads it, so a redefined column does not keep its former content
    // width.
    contentWidths_[column] = 0;
    Column& c = layout_[column] = Column{};
    c.fitted = format & ReportFormatFitCaption;
    c.width = c.fitted ? fittedWidth(column) : (width < 0 ? defaultWidth : width);
    c.noFocus = format & ReportFormatNoFocus;
    defined_[column] = c;
    applyWidth(column);
    definedOrder_ = visualOrder();
    updateFirstExtra();
}

void ReportColumns::setWidth(int column, int width)
{
    Column& c = layout_[column];
    c.width = width < 0 ? defaultWidth : width;
    c.fitted = false;
    // The owner's width replaces the user's, so save no longer writes one for this column.
    c.userWidth = false;
    defined_[column].width = c.width;
    defined_[column].fitted = false;
    applyWidth(column);
}

void ReportColumns::show(int column, int position)
{
    std::vector<int> order = displayed();
    std::erase(order, column);
    // The column was taken out first, so the position counts among the others: with 0, 1, 2
    // displayed, showing 0 at 5 gives min(5, 2) = 2 and the order 1, 2, 0. Moving them from left
    // to right leaves the places already filled alone, and the hidden sections end up behind.
    order.insert(order.begin() + std::min<std::size_t>(position, order.size()), column);
    layout_[column].shown = true;
    {
        QScopedValueRollback guard(sizing_, true);
        header_.setSectionHidden(column, false);
        for (std::size_t i = 0; i < order.size(); ++i)
            header_.moveSection(header_.visualIndex(order[i]), static_cast<int>(i));
    }
    defined_[column].shown = true;
    definedOrder_ = visualOrder();
    updateFirstExtra();
}

void ReportColumns::setTag(int column, int tag)
{
    layout_[column].tag = tag;
    defined_[column].tag = tag;
}

void ReportColumns::setShownByUser(int column, bool shown)
{
    setShown(column, shown);
    layout_[column].userShown = true;
    updateFirstExtra();
}

std::vector<int> ReportColumns::displayed() const
{
    std::vector<int> order;
    for (const int column : visualOrder())
        if (layout_[column].shown)
            order.push_back(column);
    return order;
}

bool ReportColumns::canFocus(int column) const
{
    return column >= 0 && column < count() && layout_[column].shown && !layout_[column].noFocus
        && header_.sectionSize(column) > 0;
}

int ReportColumns::nearestFocusable(int column) const
{
    if (canFocus(column))
        return column;
    const int right = focusableFrom(column, 1);
    return right >= 0 ? right : focusableFrom(column, -1);
}

int ReportColumns::focusableFrom(int column, int step) const
{
    for (int visual = header_.visualIndex(column) + step; visual >= 0 && visual < header_.count(); visual += step) {
        const int next = header_.logicalIndex(visual);
        if (canFocus(next))
            return next;
    }
    return -1;
}

void ReportColumns::setFirstExtra(int pixels)
{
    firstExtra_ = std::max(pixels, 0);
    // updateFirstExtra returns early while the same column stays first, so a new amount has to be
    // applied here.
    if (extraColumn_ >= 0)
        applyWidth(extraColumn_);
    updateFirstExtra();
}

void ReportColumns::setFrozen(int count)
{
    header_.setFrozenSections(count);
}

void ReportColumns::refit()
{
    for (int column = 0; column < count(); ++column) {
        if (layout_[column].fitted) {
            layout_[column].width = fittedWidth(column);
            applyWidth(column);
        }
    }
}

void ReportColumns::fitContent(int column, int pixels)
{
    // Kept even for a column not fitted now, since reset can make it fitted again.
    contentWidths_[column] = std::max(pixels, 0);
    if (layout_[column].fitted) {
        layout_[column].width = fittedWidth(column);
        applyWidth(column);
    }
}

int ReportColumns::fittedWidth(int column) const
{
    return std::max(header_.captionWidth(column), contentWidths_[column]);
}

QString ReportColumns::save() const
{
    SavedColumnLayout saved;
    for (int column = 0; column < count(); ++column) {
        if (layout_[column].userWidth)
            saved.widths.emplace_back(column, layout_[column].width);
        if (layout_[column].userShown)
            saved.shown.emplace_back(column, layout_[column].shown);
        if (layout_[column].userWidth || layout_[column].userShown)
            saved.defined.emplace_back(column, definition(column));
    }
    if (userOrder_)
        saved.order = visualOrder();
    return formatColumnLayout(saved);
}

void ReportColumns::restore(const QString& text)
{
    const SavedColumnLayout saved = parseColumnLayout(text, count());
    // The user's width and visibility were made for the column as it was defined then.
    const auto holds = [this, &saved](int column) {
        if (saved.defined.empty())
            return true;
        // A column defined 100 wide at saving and 120 now has no equal entry, so its saved width
        // and visibility are passed over.
        const auto same = [&](const auto& entry) { return entry.first == column && entry.second == definition(column); };
        return std::any_of(saved.defined.begin(), saved.defined.end(), same);
    };
    for (const auto& [column, width] : saved.widths) {
        if (!holds(column))
            continue;
        layout_[column].width = width;
        // Otherwise the next refit or fitContent would replace the user's width.
        layout_[column].fitted = false;
        layout_[column].userWidth = true;
        applyWidth(column);
    }
    for (const auto& [column, shown] : saved.shown) {
        if (!holds(column))
            continue;
        setShown(column, shown);
        layout_[column].userShown = true;
    }
    if (saved.order) {
        // applyOrder moves the sections under the guard, where sectionMoved does not set
        // userOrder_, so it is set here.
        applyOrder(*saved.order);
        userOrder_ = true;
    }
    updateFirstExtra();
}

void ReportColumns::reset()
{
    // defined_ never has userWidth or userShown set, so the copy clears both marks as well.
    layout_ = defined_;
    for (int column = 0; column < count(); ++column) {
        if (layout_[column].fitted)
            layout_[column].width = fittedWidth(column);
        setShown(column, layout_[column].shown);
        applyWidth(column);
    }
    applyOrder(definedOrder_);
    userOrder_ = false;
    updateFirstExtra();
}

void ReportColumns::sectionResized(int column, int newSize)
{
    // Qt reports size 0 for a section being hidden; storing that would lose the width to show it
    // with again.
    if (sizing_ || header_.isSectionHidden(column) || column >= count())
        return;
    // The user sized the column: that is its width now, and never below its minimum.
    const int extra = column == extraColumn_ ? firstExtra_ : 0;
    // With an extra of 20, a drag to 120 stores 100. A drag to 15 stores 0, and applyWidth then
    // puts the section back to 20.
    layout_[column].width = std::max(newSize - extra, 0);
    layout_[column].fitted = false;
    layout_[column].userWidth = true;
    if (newSize < extra)
        applyWidth(column);
}

void ReportColumns::sectionMoved()
{
    if (!sizing_)
        userOrder_ = true;
    updateFirstExtra();
}

ColumnDefinition ReportColumns::definition(int column) const
{
    const Column& c = defined_[column];
    // A fitted width depends on the font, so -1 stands for it and a new font does not make the
    // definition differ.
    return {c.fitted ? -1 : c.width, c.shown, c.tag};
}

std::vector<int> ReportColumns::visualOrder() const
{
    std::vector<int> order;
    for (int visual = 0; visual < header_.count(); ++visual)
        order.push_back(header_.logicalIndex(visual));
    return order;
}

void ReportColumns::applyOrder(const std::vector<int>& order)
{
    QScopedValueRollback guard(sizing_, true);
    int position = 0;
    for (const int column : order) {
        // A number outside the header uses up no position: with three sections, the order 2, 7, 0
        // puts 2 first and 0 second, and 1 is left last.
        if (column >= 0 && column < header_.count())
            header_.moveSection(header_.visualIndex(column), position++);
    }
}

void ReportColumns::setShown(int column, bool shown)
{
    layout_[column].shown = shown;
    QScopedValueRollback guard(sizing_, true);
    header_.setSectionHidden(column, !shown);
    if (shown)
        applyWidth(column);
}

void ReportColumns::applyWidth(int column)
{
    QScopedValueRollback guard(sizing_, true);
    header_.resizeSection(column, layout_[column].width + (column == extraColumn_ ? firstExtra_ : 0));
}

void ReportColumns::updateFirstExtra()
{
    const std::vector<int> order = displayed();
    const int first = order.empty() ? -1 : order.front();
    if (first == extraColumn_)
        return;
    // extraColumn_ changes before the widths are applied, because applyWidth compares with it: the
    // previous column loses the extra and the new one gains it.
    const int previous = std::exchange(extraColumn_, first);
    if (previous >= 0)
        applyWidth(previous);
    if (first >= 0)
        applyWidth(first);
}
