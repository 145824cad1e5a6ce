// typeText: types text of any script into a widget, which QTest::keyClicks cannot (it takes
// Latin-1 only).
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}
