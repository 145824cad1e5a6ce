// Tests of the text that keeps the user's column layout: what is read from it, what is left out.
#include "reportctrl/columnlayouttext.h"

#include <QTest>

// Checks the layout text in both directions. The table feeds texts, many of them malformed,
// through parseColumnLayout and formatColumnLayout and compares what survives; roundTrip starts
// from layouts in memory and demands them back equal.
class TestColumnLayoutText : public QObject {
    Q_OBJECT
private slots:
    void parsedAndFormattedAgain_data();
    void parsedAndFormattedAgain();
    void roundTrip();
};

// Each text is read for four columns and written again: what is left of it.
void TestColumnLayoutText::parsedAndFormattedAgain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    const auto row = [](const char* name, const char* text, const char* kept) {
        QTest::newRow(name) << QString::fromLatin1(text) << QString::fromLatin1(kept);
    };
    row("nothing changed", "", "");
    row("every part", "widths=2:123,3:0;shown=1:0;order=0,3,1,2", "widths=2:123,3:0;shown=1:0;order=0,3,1,2");
    // The parts may be read in any order but are written in a fixed one.
    row("parts in another order", "order=1,0;shown=2:1;widths=0:40", "widths=0:40;shown=2:1;order=1,0");
    row("empty parts", ";;widths=1:5;;", "widths=1:5");
    row("unknown part", "colours=1:2;widths=1:5", "widths=1:5");
    row("a part without its items", "widths", "");
    // With four columns only 0 to 3 exist, so 4, -1 and 9 go, and shown, left without items, goes
    // with them.
    row("columns not defined", "widths=4:50,1:50,-1:50;shown=9:0", "widths=1:50");
    // Zero is a width that is kept; only the negative one is dropped.
    row("negative width", "widths=1:-3,2:0", "widths=2:0");
    row("any number but 0 shows", "shown=1:7,2:0,3:-1", "shown=1:1,2:0,3:1");
    row("not numbers", "widths=a:1,1:b,2,3:4:5,:6;shown=x", "");
    // The first 3 stays and its repeat goes; column 0, which the text never names, is not added.
    row("order: repeated, undefined and bad columns left out", "order=3,1,3,9,-1,x,2", "order=3,1,2");
    row("an empty order still says the order changed", "order=", "order=");
    row("definitions: column, width or -1 for fitted, shown, tag", "defined=3:80:0:16,2:-1:1:10",
        "defined=3:80:0:16,2:-1:1:10");
    // Only the last entry survives: the others have three or five numbers, a width below -1,
    // column 9 or a letter for the column. Its shown value 7 becomes 1, and its negative tag is
    // kept.
    row("definitions: missing or extra numbers, narrower than fitted, undefined columns",
        "defined=1:-1:1,2:-2:1:10,9:5:1:0,3:5:1:16:7,x:1:1:1,1:-1:7:-3", "defined=1:-1:1:-3");
    row("every part with definitions", "order=1,0;defined=0:200:1:0,1:-1:0:0;shown=1:0;widths=0:40",
        "widths=0:40;shown=1:0;defined=0:200:1:0,1:-1:0:0;order=1,0");
}

void TestColumnLayoutText::parsedAndFormattedAgain()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(formatColumnLayout(parseColumnLayout(text, 4)), kept);
}

void TestColumnLayoutText::roundTrip()
{
    // The members are widths, shown, definitions and order. An absent order and an empty one are
    // different layouts, and both must survive.
    const SavedColumnLayout layouts[] = {
        {},
        {{{0, 250}, {5, 0}}, {}, {{0, {200, true, 0}}, {5, {-1, true, 16}}}, std::nullopt},
        {{}, {{2, false}, {3, true}}, {}, std::vector<int>{}},
        {{{1, 7}}, {{1, false}}, {{1, {0, false, -4}}}, std::vector<int>{5, 4, 3, 2, 1, 0}},
    };
    for (const SavedColumnLayout& layout : layouts) {
        const QString text = formatColumnLayout(layout);
        // Columns up to 5 are used above, so fewer than six here would make the parser drop some
        // of them.
        QVERIFY2(parseColumnLayout(text, 6) == layout, qPrintable(text));
    }
    QCOMPARE(formatColumnLayout(layouts[0]), QString());
}

QTEST_MAIN(TestColumnLayoutText)
#include "test_columnlayouttext.moc"
