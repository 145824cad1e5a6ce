// The text a report control keeps of the column layout the user changed, and reading it back.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

// What a column was defined as: the layout the user changed holds for that definition only.
struct ColumnDefinition {
    int width = -1; // pixels; -1 when fitted to the caption
    bool shown = false;
    int tag = 0; // the owner's word for what else the column depends on

    bool operator==(const ColumnDefinition&) const = default;
};

// What the user changed: widths dragged, columns hidden or shown, the display order.
struct SavedColumnLayout {
    std::vector<std::pair<int, int>> widths; // column, pixels
    std::vector<std::pair<int, bool>> shown; // column, shown
    // What each column named in widths or shown was defined as then; none in texts kept
    // before definitions were.
    std::vector<std::pair<int, ColumnDefinition>> defined;
    // The display order of the columns named, hidden ones included; none when not moved.
    std::optional<std::vector<int>> order;

    bool operator==(const SavedColumnLayout&) const = default;
};

// "widths=2:123,4:0;shown=5:0;defined=2:-1:1:10,4:80:1:16,5:-1:1:0;order=0,1,4,2,3" (a
// definition is column:width:shown:tag): each part only when it has something to say; empty
// when nothing changed.
QString formatColumnLayout(const SavedColumnLayout& layout);

// The layout a text of formatColumnLayout gives for columns 0..columns - 1. What names no such
// column, a negative width (below -1 in a definition), a column named twice in the order and
// what is not a number are left out, as are parts of unknown names; an order of none of the
// columns still says that the order was changed.
SavedColumnLayout parseColumnLayout(QStringView text, int columns);
