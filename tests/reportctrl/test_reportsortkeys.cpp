// Tests of the sort keys' order: the same as a stable sort by number, then text, both ways.
#include "reportctrl/reportsortkeys.h"

#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

struct Key {
    std::uint64_t number;
    std::string text;
};
using Keys = std::vector<Key>;

// The order the keys promise, the plain way.
std::vector<int> stableOrder(const Keys& keys, bool ascending)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&](int a, int b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        if (x.number != y.number)
            return x.number < y.number;
        return x.text < y.text; // std::string compares its bytes unsigned
    };
    // Descending swaps the arguments instead of reversing the ascending result, so ties keep their
    // row order both ways: numbers 10, 9, 10 give rows 1, 0, 2 ascending and 0, 2, 1 descending,
    // not 2, 0, 1.
    if (ascending)
        std::stable_sort(order.begin(), order.end(), before);
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return before(b, a); });
    return order;
}

// Texts from a few letters, zero bytes and bytes above 127 among them, often sharing a prefix.
// Numbers of 32 bits, or of 64 bits when wide.
Keys randomKeys(unsigned seed, bool numbers, bool wide, bool texts)
{
    std::mt19937 random(seed);
    // The length is given because the literal holds a zero byte, at which a plain C string would
    // end.
    const std::string letters("ab\0\xff\xe0 ", 6);
    // Each key starts with number 0 and an empty text, so a part that is not asked for ties in all
    // the rows.
    Keys keys(2000);
    for (Key& key : keys) {
        if (numbers)
            key.number = random() % 2 ? random() % 50 : (wide ? std::uint64_t(random()) << 32 : 0) | random();
        if (texts) {
            key.text = random() % 2 ? "a prefix of many more than sixteen bytes " : "shared prefix";
            for (unsigned n = random() % 12; n > 0; --n)
                key.text += letters[random() % letters.size()];
        }
    }
    return keys;
}

} // namespace

Q_DECLARE_METATYPE(Keys)

class TestReportSortKeys : public QObject {
    Q_OBJECT
private slots:
    void orderIsTheStableSorts_data();
    void orderIsTheStableSorts();
};

void TestReportSortKeys::orderIsTheStableSorts_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::newRow("no rows") << Keys{};
    QTest::newRow("one row") << Keys{{7, ""}};
    QTest::newRow("numbers with ties") << Keys{{10, ""}, {9, ""}, {10, ""}, {0, ""}, {9, ""}, {4294967295u, ""}};
    QTest::newRow("numbers beyond 32 bits") << Keys{{1ull << 40, ""}, {~0ull, ""}, {1, ""}, {1ull << 40, ""}};
    QTest::newRow("numbers alike in their low bytes") << Keys{{0x10000, ""}, {0x20000, ""}, {0x10000, ""}, {0, ""}};
    // Only the seventeenth byte or the length tells most of these apart. Ascending gives rows 4,
    // 2, 5, 1, 3, 0: the bare sixteen letters come before the same with a zero byte.
    QTest::newRow("texts alike in their first sixteen bytes")
        << Keys{{0, "ABCDEFGHIJKLMNOPb"}, {0, "ABCDEFGHIJKLMNOPa"}, {0, "ABCDEFGHIJKLMNOP"}, {0, "ABCDEFGHIJKLMNOPa"},
                {0, "ABC"}, {0, std::string("ABCDEFGHIJKLMNOP\0", 17)}};
    // A text sorts before its own continuation, even by a zero byte, so ascending gives rows 4, 1,
    // 0, 3, 2.
    QTest::newRow("texts with zero bytes") << Keys{{0, std::string("A\0", 2)}, {0, "A"}, {0, std::string("A\0\0B", 4)},
                                                   {0, std::string("A\0", 2)}, {0, ""}};
    QTest::newRow("bytes above 127 after the others") << Keys{{0, "\xe0"}, {0, "z"}, {0, "\x80"}, {0, "A"}};
    QTest::newRow("the number before the text") << Keys{{2, "a"}, {1, "b"}, {2, ""}, {1, "b"}};
    QTest::newRow("random numbers") << randomKeys(1, true, false, false);
    QTest::newRow("random wide numbers") << randomKeys(2, true, true, false);
    QTest::newRow("random texts") << randomKeys(3, false, false, true);
    QTest::newRow("random numbers and texts") << randomKeys(4, true, true, true);
}

void TestReportSortKeys::orderIsTheStableSorts()
{
    QFETCH(Keys, keys);
    // Set in reverse: the order of the calls does not count.
    ReportSortKeys sortKeys(keys.size());
    // The test comes before the decrement, so row 0 is still set and the unsigned counter ends the
    // loop there; with no rows the body is skipped.
    for (std::size_t row = keys.size(); row-- > 0;)
        sortKeys.set(row, keys[row].number, keys[row].text);
    // Both directions are asked of one object, so the first call must leave the keys fit for the
    // second.
    QCOMPARE(sortKeys.order(true), stableOrder(keys, true));
    QCOMPARE(sortKeys.order(false), stableOrder(keys, false));
}

QTEST_MAIN(TestReportSortKeys)
#include "test_reportsortkeys.moc"
