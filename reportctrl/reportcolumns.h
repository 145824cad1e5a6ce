// ReportColumns: the column layout of a report control (widths, display order, hidden and
// frozen columns, the first column's extra), as the owner defined it and as the user changed
// it, and the text that keeps the user's changes.
#pragma once

#include "reportctrl/columnlayouttext.h"

#include <QString>
#include <QtGlobal>

#include <vector>

class CFlatHeaderCtrl;

// Columns are numbered as the control's model numbers them and laid out on its header.
// Numbers outside the columns defined are the caller's to refuse.
class ReportColumns {
public:
    static constexpr int defaultWidth = 200;

    explicit ReportColumns(CFlatHeaderCtrl& header);

    // After the model defined the column (the next number appends, a lower one redefines):
    // the column is not displayed, and nothing the user changed of it is left. A negative
    // width is defaultWidth; with ReportFormatFitCaption in format the column takes its
    // caption's width instead.
    void define(int column, quint32 format, int width);
    // A negative width is defaultWidth; 0 is a column of no width that is still displayed.
    void setWidth(int column, int width);
    // Displays the column at a display position; a position past the end appends.
    void show(int column, int position);
    // The owner's word for what else the column depends on (a number base, say): kept with
    // the layout the user changed, like the column's width and visibility as defined.
    void setTag(int column, int tag);
    // Hides or shows the column as the user does with the header's menu.
    void setShownByUser(int column, bool shown);
    bool isShown(int column) const { return layout_[column].shown; }
    // The displayed columns, in display order.
    std::vector<int> displayed() const;

    // True when the column's cells can take the cursor: displayed with a width, and not
    // ReportFormatNoFocus; false for a number outside the columns.
    bool canFocus(int column) const;
    // The column when it can take the cursor, else the nearest one that can, to the right
    // first; -1 when none can.
    int nearestFocusable(int column) const;
    // The next column in display order from column, by step (1 right, -1 left), that can
    // take the cursor; -1 when none.
    int focusableFrom(int column, int step) const;

    // Pixels added to the width and the minimum width of the column displayed first.
    void setFirstExtra(int pixels);
    // The first count displayed columns stay in view when the grid scrolls right; 0: none.
    void setFrozen(int count);
    // The fitted columns take their captions' widths again (after a change of font).
    void refit();
    // A column fitted to its caption is at least pixels wide, to show its cells' widest text;
    // 0 fits the caption alone again. A width the owner or the user gave stays.
    void fitContent(int column, int pixels);

    // The layout the user changed since the columns were defined, as a text to keep (see
    // columnlayouttext.h), with what each changed column was defined as: empty when unchanged.
    QString save() const;
    // Applies a text save gave; what names no defined column is skipped. A column defined
    // otherwise now (width, visibility or tag) keeps its width and visibility as defined; the
    // order comes back all the same. A text without definitions applies whole.
    void restore(const QString& text);
    // Puts the columns back as they were defined, forgetting the user's changes.
    void reset();

    // The header's signals: a section the user sized or moved.
    void sectionResized(int column, int newSize);
    void sectionMoved();

private:
    struct Column {
        int width = defaultWidth; // without the first column's extra
        bool shown = false;
        bool fitted = false; // the width follows the caption
        bool noFocus = false; // the cells never take the cursor
        bool userWidth = false; // the user sized the column
        bool userShown = false; // the user hid or showed the column
        int tag = 0;
    };

    int count() const { return static_cast<int>(layout_.size()); }
    ColumnDefinition definition(int column) const;
    // The display order of all columns, hidden ones included.
    std::vector<int> visualOrder() const;
    void applyOrder(const std::vector<int>& order);
    void setShown(int column, bool shown);
    void applyWidth(int column);
    // A fitted column's width: its caption's, or its content's when that is wider.
    int fittedWidth(int column) const;
    void updateFirstExtra();

    CFlatHeaderCtrl& header_;
    std::vector<Column> layout_;
    std::vector<Column> defined_; // the layout as the owner defined it
    std::vector<int> definedOrder_;
    std::vector<int> contentWidths_; // by column, for the fitted ones
    bool userOrder_ = false; // the user moved a column
    int firstExtra_ = 0;
    int extraColumn_ = -1; // the column now given the extra
    bool sizing_ = false; // a change of our own is under way on the header
};
