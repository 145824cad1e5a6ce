// The text a report control keeps of the column layout the user changed, and reading it back.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

// What the user changed: widths dragged, columns hidden or shown, the display order.
struct SavedColumnLayout {
    std::vector<std::pair<int, int>> widths; // column, pixels
    std::vector<std::pair<int, bool>> shown; // column, shown
    // The display order of the columns named, hidden ones included; none when not moved.
    std::optional<std::vector<int>> order;

    bool operator==(const SavedColumnLayout&) const = default;
};

// "widths=2:123,4:0;shown=5:0;order=0,1,4,2,3": each part only when it has something to
// say; empty when nothing changed.
QString formatColumnLayout(const SavedColumnLayout& layout);

// The layout a text of formatColumnLayout gives for columns 0..columns - 1. What names no such
// column, a negative width, a column named twice in the order and what is not a number are
// left out, as are parts of unknown names; an order of none of the columns still says that
// the order was changed.
SavedColumnLayout parseColumnLayout(QStringView text, int columns);
