// Tests of the code page 1251 codec.
#include "reportctrl/cp1251.h"

#include <QTest>

// Tests the codec both ways: every byte value must survive decoding and encoding, and fixed
// samples pin down which characters the bytes mean. The refusal table covers text that does not
// fit, where encodeCp1251 returns false but still fills its output.
class TestCp1251 : public QObject {
    Q_OBJECT
private slots:
    void everyByteRoundTrips();
    void decodes_data();
    void decodes();
    void encodingRefuses_data();
    void encodingRefuses();
};

void TestCp1251::everyByteRoundTrips()
{
    QByteArray all;
    // An int counter, since a char could never reach 256 and end the loop.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = decodeCp1251(all);
    // One UTF-16 unit per byte, even for 0x98, which code page 1251 leaves unassigned.
    QCOMPARE(text.size(), 256);
    QByteArray back;
    QVERIFY(encodeCp1251(text, back));
    QCOMPARE(back, all);
}

void TestCp1251::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("Name 12") << QStringLiteral(u"Name 12");
    QTest::newRow("capitals") << QByteArray("\xc0\xc1\xdf") << QStringLiteral(u"АБЯ");
    QTest::newRow("small") << QByteArray("\xe0\xff") << QStringLiteral(u"ая");
    // These two letters lie outside the unbroken alphabet runs, capitals from 0xC0 and small
    // letters from 0xE0.
    QTest::newRow("io") << QByteArray("\xa8\xb8") << QStringLiteral(u"Ёё");
    QTest::newRow("upper half") << QByteArray("\x80\x88\xb9\xa5\xb4") << QStringLiteral(u"Ђ€№Ґґ");
    QTest::newRow("quotes") << QByteArray("\x84\x93\x94\xab\xbb") << QStringLiteral(u"„“”«»");
}

void TestCp1251::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeCp1251(bytes), text);
}

void TestCp1251::encodingRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fits");
    QTest::newRow("fits") << QStringLiteral(u"Танк T-34") << QByteArray("\xd2\xe0\xed\xea T-34") << true;
    // The character that does not fit becomes a question mark and encoding goes on, so the 1 is
    // kept.
    QTest::newRow("latin-1 only") << QStringLiteral(u"é1") << QByteArray("?1") << false;
    QTest::newRow("greek") << QStringLiteral(u"αβ") << QByteArray("??") << false;
    // The emoji takes two UTF-16 units but gives one question mark: four units in, three bytes
    // out.
    QTest::newRow("surrogate pair is one") << QStringLiteral(u"a😀b") << QByteArray("a?b") << false;
    QTest::newRow("empty") << QString() << QByteArray() << true;
}

void TestCp1251::encodingRefuses()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fits);
    // Filled beforehand to show that encoding replaces old contents, for empty text too.
    QByteArray out("old");
    QCOMPARE(encodeCp1251(text, out), fits);
    QCOMPARE(out, bytes);
}

QTEST_APPLESS_MAIN(TestCp1251)
#include "test_cp1251.moc"
