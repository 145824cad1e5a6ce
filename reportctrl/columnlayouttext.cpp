/*
 * Turns a column layout into one line of text and back. Parts are separated by semicolons, the
 * items of a part by commas and the numbers of an item by colons, and the reader splits in that
 * same nesting. Reading is lenient: each item is checked by itself, and a bad one is dropped
 * without losing its neighbours. Both directions must agree on the part names and on how many
 * numbers an item has.
 */
#include "reportctrl/columnlayouttext.h"

#include <QStringList>

#include <algorithm>

QString formatColumnLayout(const SavedColumnLayout& layout)
{
    QStringList parts;
    // Serves widths and shown alike, since int(value) writes a bool as 0 or 1. An empty list adds
    // no part at all.
    const auto pairs = [&parts](const char* name, const auto& items) {
        QStringList texts;
        for (const auto& [column, value] : items)
            texts.append(QStringLiteral("%1:%2").arg(column).arg(int(value)));
        if (!texts.isEmpty())
            parts.append(QLatin1StringView(name) + QLatin1Char('=') + texts.join(QLatin1Char(',')));
    };
    pairs("widths", layout.widths);
    pairs("shown", layout.shown);
    QStringList defined;
    for (const auto& [column, definition] : layout.defined)
        defined.append(QStringLiteral("%1:%2:%3:%4").arg(column).arg(definition.width).arg(int(definition.shown)).arg(definition.tag));
    if (!defined.isEmpty())
        parts.append(QStringLiteral("defined=") + defined.join(QLatin1Char(',')));
    // Tests whether an order is set, not whether it has columns: an empty one is written as
    // "order=" and so stays distinct from no order.
    if (layout.order) {
        QStringList order;
        for (const int column : *layout.order)
            order.append(QString::number(column));
        parts.append(QStringLiteral("order=") + order.join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char(';'));
}

namespace {
// The numbers of an item such as 2:123, as many as it must have; false otherwise.
bool numbersOf(QStringView item, std::size_t count, std::vector<int>& numbers)
{
    numbers.clear();
    // Empty pieces are kept by this split, so "2:" fails at its second number instead of passing
    // as a single one.
    for (const QStringView text : item.split(QLatin1Char(':'))) {
        bool ok = false;
        numbers.push_back(text.toInt(&ok));
        if (!ok)
            return false;
    }
    return numbers.size() == count;
}
}

SavedColumnLayout parseColumnLayout(QStringView text, int columns)
{
    SavedColumnLayout layout;
    const auto isColumn = [columns](int number) { return number >= 0 && number < columns; };
    std::vector<int> numbers;
    for (const QStringView part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        // A part without an equals sign is all name and has no items, so a bare "order" reads as
        // an order naming no column.
        const QStringView name = part.first(equals < 0 ? part.size() : equals);
        const QStringView items = equals < 0 ? QStringView() : part.sliced(equals + 1);
        if (name == QLatin1StringView("order")) {
            // Set before any item is checked, so the order exists even when every item is refused.
            // A later order part starts afresh.
            std::vector<int>& order = layout.order.emplace();
            for (const QStringView item : items.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                // The count is checked first, so numbers[0] exists. With 5 columns, "0,3,3,9,x"
                // gives 0 and 3: the second 3 is a repeat, 9 is out of range and x is no number.
                if (numbersOf(item, 1, numbers) && isColumn(numbers[0]) &&
                    std::find(order.begin(), order.end(), numbers[0]) == order.end())
                    order.push_back(numbers[0]);
            }
            continue;
        }
        const bool widths = name == QLatin1StringView("widths");
        const bool defined = name == QLatin1StringView("defined");
        if (!widths && !defined && name != QLatin1StringView("shown"))
            continue;
        for (const QStringView item : items.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // A definition has four numbers, the other items two; numbers[1] to numbers[3] below
            // rely on this check.
            if (!numbersOf(item, defined ? 4 : 2, numbers) || !isColumn(numbers[0]))
                continue;
            if (defined) {
                // -1 is a valid width here, meaning fitted to the caption, while a dragged width
                // below must be 0 or more.
                if (numbers[1] >= -1)
                    layout.defined.emplace_back(numbers[0], ColumnDefinition{numbers[1], numbers[2] != 0, numbers[3]});
            } else if (!widths) {
                layout.shown.emplace_back(numbers[0], numbers[1] != 0);
            } else if (numbers[1] >= 0) {
                layout.widths.emplace_back(numbers[0], numbers[1]);
            }
        }
    }
    return layout;
}
