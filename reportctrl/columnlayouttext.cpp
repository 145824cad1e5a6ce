#include "reportctrl/columnlayouttext.h"

#include <QStringList>

#include <algorithm>

QString formatColumnLayout(const SavedColumnLayout& layout)
{
    QStringList parts;
    const auto pairs = [&parts](const char* name, const auto& items) {
        QStringList texts;
        for (const auto& [column, value] : items)
            texts.append(QStringLiteral("%1:%2").arg(column).arg(int(value)));
        if (!texts.isEmpty())
            parts.append(QLatin1StringView(name) + QLatin1Char('=') + texts.join(QLatin1Char(',')));
    };
    pairs("widths", layout.widths);
    pairs("shown", layout.shown);
    if (layout.order) {
        QStringList order;
        for (const int column : *layout.order)
            order.append(QString::number(column));
        parts.append(QStringLiteral("order=") + order.join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char(';'));
}

SavedColumnLayout parseColumnLayout(QStringView text, int columns)
{
    SavedColumnLayout layout;
    const auto column = [columns](QStringView item, int& number) {
        bool ok = false;
        number = item.toInt(&ok);
        return ok && number >= 0 && number < columns;
    };
    for (const QStringView part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        const QStringView name = part.first(equals < 0 ? part.size() : equals);
        const QStringView items = equals < 0 ? QStringView() : part.sliced(equals + 1);
        if (name == QLatin1StringView("order")) {
            std::vector<int>& order = layout.order.emplace();
            for (const QStringView item : items.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                int number = 0;
                if (column(item, number) && std::find(order.begin(), order.end(), number) == order.end())
                    order.push_back(number);
            }
            continue;
        }
        const bool widths = name == QLatin1StringView("widths");
        if (!widths && name != QLatin1StringView("shown"))
            continue;
        for (const QStringView item : items.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const qsizetype colon = item.indexOf(QLatin1Char(':'));
            int number = 0;
            bool ok = false;
            const int value = colon < 0 ? 0 : item.sliced(colon + 1).toInt(&ok);
            if (!ok || !column(item.first(colon), number))
                continue;
            if (!widths)
                layout.shown.emplace_back(number, value != 0);
            else if (value >= 0)
                layout.widths.emplace_back(number, value);
        }
    }
    return layout;
}
