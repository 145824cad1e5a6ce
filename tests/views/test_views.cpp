// The record views: columns from the settings files, the fill, sorting and in-place editing.
#include "tests/support/editorsession.h"
#include "tests/support/knownweapons.h"
#include "tests/reportctrl/painted.h"

#include "reportctrl/cp1251.h"
#include "framework/cframewnd.h"
#include "app/dvklumdoc.h"
#include "views/dvklumview.h"
#include "views/recordcells.h"
#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportctrl.h"

#include "dataset/dataset.h"
#include "dataset/stuffrecord.h"
#include "dataset/unitrecord.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

namespace {

const QByteArray stuffIni = "[Parameter1]\nName=Weight\nWidth=70\nHex=Yes\n";
// Sections try one oddity apiece: a negative width, a width of zero, two spellings of a hidden
// column, and a section past the last weapon column, Parameter19, whose caption must not turn up.
const QByteArray weaponIni = "[Parameter1]\nName=Damage\nWidth=-5\n"
                             "[Parameter2]\nWidth=0\n"
                             "[Parameter3]\nShow=No\n"
                             "[Parameter4]\nShow=FALSE\n"
                             "[Parameter20]\nName=Ghost\n";
}

// Runs the editor on a folder of known records and settings files, and compares what the grid
// shows with what the records behind it hold. init() writes the files before each test function
// and data row, and the test calls start() itself, which leaves it room to change the files first.
// Edits go in as typed keys through the session's helpers; the tests then look at the record, the
// cell, the document's modified state and the message given for a refusal.
class TestViews : public EditorTest {
    Q_OBJECT
private slots:
    void init();

    void columnsWithoutSettingsFile();
    void columnsFromSettingsFile();
    void rowsShowTheRecords();
    void parameterEdit_data();
    void parameterEdit();
    void nameRefusalsSayWhy();
    void hexColumnsSayItInTheirHeaderTip();
    void unitParameter12IsSixteenBits();
    void idColumnIsNotEditable();
    void nameEdit_data();
    void nameEdit();
    void pastedControlCharactersAreRefused_data();
    void pastedControlCharactersAreRefused();
    void escapeCancels();
    void sortingAndReloadOrder();
    void idColumnFitsTheWidestId();

private:
    void start();
    QString statusMessage() const;
    GameRecord* record(Tab tab, int row) const;

};

// A game of known records: weapons 10 "abc", 9 "ABC", 100 "Бета" (addKnownWeapons); no
// ammunition; one unit; one stuff item with 255 and 7.
void TestViews::init()
{
    game_ = std::make_unique<GameFolder>();
    DataSet set;
    // The IDs 10, 9, 100 are in neither ascending nor descending order, so the load order can be
    // told from both ID sorts. The first two names differ only in letter case, which the name sort
    // relies on.
    addKnownWeapons(set, {{10, "abc"}, {9, "ABC"}, {100, "\xc1\xe5\xf2\xe0"}});
    auto* unit = new UnitRecord;
    unit->id = 5;
    unit->name = "Tank";
    // Index 11 is Parameter12, the 16-bit one.
    unit->setParameter(11, 5);
    set.units.add(unit);
    auto* stuff = new StuffRecord;
    stuff->id = 3;
    stuff->name = "Box";
    // 255 and 7 are the values parameterEdit() expects to find again after a refused text, and
    // against which it decides whether the document changed.
    stuff->setParameter(0, 255);
    stuff->setParameter(1, 7);
    set.stuff.add(stuff);
    game_->writeDataSet(set);
    game_->write(QStringLiteral("stuff.ini"), stuffIni);
    game_->write(QStringLiteral("weapon.ini"), weaponIni);
}

void TestViews::start()
{
    editor_ = std::make_unique<EditorSession>();
    QVERIFY(editor_->start());
}

QString TestViews::statusMessage() const
{
    return editor_->frame()->findChild<QStatusBar*>()->currentMessage();
}

GameRecord* TestViews::record(Tab tab, int row) const
{
    // The grid holds the record's pointer as row data, so this finds the record behind a shown row
    // in any sort order. The cast is unchecked and relies on the row data being a GameRecord.
    return static_cast<GameRecord*>(editor_->ctrl(tab)->GetRowData(row));
}

void TestViews::columnsWithoutSettingsFile()
{
    // The files have to go before start(), as the session reads its columns from them. init()
    // writes stuff.ini again for the next test.
    game_->remove(QStringLiteral("stuff.ini"));
    game_->remove(QStringLiteral("unit.ini"));
    start();
    QCOMPARE(editor_->displayedCaptions(Stuff),
             (QStringList{QStringLiteral("Name"), QStringLiteral("  ID  "), QStringLiteral("Parameter1"),
                          QStringLiteral("Parameter2")}));
    // The same 255 shows as 000000FF when the settings file marks the column hexadecimal; without
    // the file it is decimal.
    QCOMPARE(editor_->cell(Stuff, 0, parameterColumn(0)), QByteArray("255"));
    QStringList unit = editor_->displayedCaptions(Unit);
    // Name and ID, then 25 parameters.
    QCOMPARE(unit.size(), 27);
    QCOMPARE(unit.back(), QStringLiteral("Parameter25"));
}

void TestViews::columnsFromSettingsFile()
{
    start();
    // Parameter3 and Parameter4 are hidden, so the captions go from Parameter2 straight to
    // Parameter5.
    QStringList expected{QStringLiteral("Name"), QStringLiteral("  ID  "), QStringLiteral("Damage"),
                         QStringLiteral("Parameter2")};
    for (int n = 5; n <= 19; ++n)
        expected.append(QStringLiteral("Parameter%1").arg(n));
    QCOMPARE(editor_->displayedCaptions(Weapon), expected);
    QHeaderView* header = editor_->ctrl(Weapon)->horizontalHeader();
    // Section 2 is the first parameter, after Name and ID. Its width of -5 is not usable and gives
    // way to 200, while the zero of the next column is taken as it stands and the column still
    // counts as displayed.
    QCOMPARE(header->sectionSize(2), 200);
    QCOMPARE(header->sectionSize(3), 0);
    // A hidden column is filled all the same.
    QCOMPARE(editor_->cell(Weapon, 0, parameterColumn(2)), QByteArray("1002"));
    // The names stay in view while the parameters scroll.
    CFlatHeaderCtrl* frozen = editor_->ctrl(Weapon)->GetHeader();
    QVERIFY(frozen->isFrozen(0));
    QVERIFY(!frozen->isFrozen(1));

    QCOMPARE(editor_->displayedCaptions(Stuff),
             (QStringList{QStringLiteral("Name"), QStringLiteral("  ID  "), QStringLiteral("Weight"),
                          QStringLiteral("Parameter2")}));
    QCOMPARE(editor_->ctrl(Stuff)->horizontalHeader()->sectionSize(2), 70);
    QCOMPARE(editor_->cell(Stuff, 0, parameterColumn(0)), QByteArray("000000FF"));
    QCOMPARE(editor_->cell(Stuff, 0, parameterColumn(1)), QByteArray("7"));
}

void TestViews::rowsShowTheRecords()
{
    start();
    QCOMPARE(editor_->ctrl(Weapon)->model()->rowCount(), 3);
    // addKnownWeapons() gives parameter p of weapon n the value n * 100 + p, so weapon 10 starts
    // with 1000 and 1001.
    const QByteArray first[] = {"abc", "10", "1000", "1001"};
    for (int column = 0; column < 4; ++column)
        QCOMPARE(editor_->cell(Weapon, 0, column), first[column]);
    // Cells hold code page 1251 bytes, which are decoded before they can be compared with a
    // Unicode text.
    QCOMPARE(decodeCp1251(editor_->cell(Weapon, 2, nameColumn)), QStringLiteral(u"Бета"));
    QCOMPARE(editor_->ctrl(Ammo)->model()->rowCount(), 0);
    // The rows are drawn in a fixed-pitch font of 14 pixels, whatever font the system has.
    const QFontInfo font(editor_->ctrl(Weapon)->font());
    QVERIFY2(font.fixedPitch(), qPrintable(font.family()));
    QCOMPARE(font.pixelSize(), 14);
}

void TestViews::parameterEdit_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QString>("refusal"); // the note beneath the editor; empty when stored
    // Column 2, Weight, is hexadecimal (255 shows as 000000FF), column 3 decimal (7). A text
    // that is not wholly a number in range is refused, never taken in part.
    const QString hex = QStringLiteral("Weight takes a hexadecimal number from 0 to FFFFFFFF");
    const QString decimal = QStringLiteral("Parameter2 takes a whole number from 0 to 4294967295");
    QTest::newRow("hex ff") << 2 << "ff" << 255u << QByteArray("000000FF") << QString();
    // 0x1F is 16 + 15 = 31, and the cell pads it to eight digits without the prefix.
    QTest::newRow("hex 0x1F") << 2 << "0x1F" << 31u << QByteArray("0000001F") << QString();
    QTest::newRow("hex FFFFFFFF") << 2 << "FFFFFFFF" << 0xFFFFFFFFu << QByteArray("FFFFFFFF") << QString();
    // This is 2^32, one more than the largest value a parameter holds.
    QTest::newRow("hex too large") << 2 << "100000000" << 255u << QByteArray("000000FF") << hex;
    QTest::newRow("hex no digit") << 2 << "zz" << 255u << QByteArray("000000FF") << hex;
    QTest::newRow("decimal blanks first") << 3 << "  42" << 42u << QByteArray("42") << QString();
    QTest::newRow("decimal largest") << 3 << "4294967295" << 4294967295u << QByteArray("4294967295") << QString();
    // The 0x prefix is accepted only where the column is hexadecimal; here the text must not be
    // read as 0 up to the x.
    QTest::newRow("decimal 0x1F") << 3 << "0x1F" << 7u << QByteArray("7") << decimal;
    QTest::newRow("decimal 12abc") << 3 << "12abc" << 7u << QByteArray("7") << decimal;
    // Must not wrap round to 4294967295.
    QTest::newRow("decimal -1") << 3 << "-1" << 7u << QByteArray("7") << decimal;
    QTest::newRow("decimal too large") << 3 << "4294967296" << 7u << QByteArray("7") << decimal;
    // An empty text is no number, and is not taken for 0.
    QTest::newRow("decimal empty") << 3 << "" << 7u << QByteArray("7") << decimal;
    QTest::newRow("decimal letters") << 3 << "abc" << 7u << QByteArray("7") << decimal;
}

void TestViews::parameterEdit()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(uint, value);
    QFETCH(QByteArray, cell);
    QFETCH(QString, refusal);
    start();
    QVERIFY(editor_->editCell(Stuff, 0, column, text));
    // Name and ID come first, so column 3 is parameter index 1.
    QCOMPARE(record(Stuff, 0)->getParameter(column - 2), value);
    QCOMPARE(editor_->cell(Stuff, 0, column), cell);
    // A value stored marks the document modified when it differs from the one before.
    const bool stored = refusal.isEmpty();
    // The row "hex ff" stores 255 over 255: accepted, yet the document stays unmodified.
    const bool changed = stored && value != (column == 2 ? 255u : 7u);
    QCOMPARE(editor_->document()->IsModified(), changed);
    QCOMPARE(editor_->frame()->isWindowModified(), changed);
    QCOMPARE(editor_->editNote(Stuff), refusal);
    // A refused text stays in the open editor on its cell, to be mended.
    QLineEdit* cellEditor = editor_->cellEditor(Stuff);
    QCOMPARE(cellEditor != nullptr, !stored);
    if (!stored) {
        QCOMPARE(cellEditor->text(), text);
        QCOMPARE(editor_->ctrl(Stuff)->currentIndex(), editor_->ctrl(Stuff)->model()->index(0, column));
        // With the refused text selected, the 1 replaces it rather than being added to it. Return
        // then stores the value, closes the editor and clears the note, in the hexadecimal column
        // as in the decimal one.
        cellEditor->selectAll();
        typeText(cellEditor, QStringLiteral("1"));
        QTest::keyClick(cellEditor, Qt::Key_Return);
        QCOMPARE(record(Stuff, 0)->getParameter(column - 2), 1u);
        QVERIFY(!editor_->cellEditor(Stuff));
        QCOMPARE(editor_->editNote(Stuff), QString());
    }
}

// Characters a name cannot hold are refused as they are typed, with the reason.
void TestViews::nameRefusalsSayWhy()
{
    start();
    const QString rule = QStringLiteral("Name takes a name of at most 255 characters of the Cyrillic Windows code page");
    // At start the cursor is on the first name.
    typeText(editor_->ctrl(Weapon), QStringLiteral(u"ä"));
    // The character was typed on the grid itself. As no name can hold it, it must not even open an
    // editor.
    QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QCOMPARE(statusMessage(), rule);
    QLineEdit* cellEditor = editor_->openEditor(Weapon, 1, nameColumn);
    QVERIFY(cellEditor);
    // One character above the limit: the 256th is refused while the 255 before it stay, so Return
    // still has a valid name to store.
    typeText(cellEditor, QString(256, QLatin1Char('x')));
    QCOMPARE(statusMessage(), rule);
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QCOMPARE(QByteArray(record(Weapon, 1)->name.text()), QByteArray(255, 'x'));
    // The name taken, the reason goes.
    QCOMPARE(statusMessage(), QString());
}

void TestViews::hexColumnsSayItInTheirHeaderTip()
{
    start();
    QAbstractItemModel* model = editor_->ctrl(Stuff)->model();
    // Only a hexadecimal column gets the second line of the tip; the decimal one below has just
    // the sort line.
    QCOMPARE(model->headerData(parameterColumn(0), Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("Sort by: Weight\nHexadecimal, typed with or without 0x, copied with it"));
    QCOMPARE(model->headerData(parameterColumn(1), Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Sort by: Parameter2"));
}

void TestViews::unitParameter12IsSixteenBits()
{
    start();
    QCOMPARE(editor_->cell(Unit, 0, parameterColumn(11)), QByteArray("5"));
    // A number the 16 bits cannot hold is refused, with what it would have become.
    QVERIFY(editor_->editCell(Unit, 0, parameterColumn(11), QStringLiteral("65537")));
    QCOMPARE(editor_->editNote(Unit),
             QStringLiteral("Rank (16 bits) takes a whole number from 0 to 65535: 65537 would be saved as 1"));
    QCOMPARE(record(Unit, 0)->getParameter(11), 5u);
    QVERIFY(!editor_->document()->IsModified());
    // The refused text keeps its editor open, so Escape has to close it before the next edit
    // starts.
    QTest::keyClick(editor_->cellEditor(Unit), Qt::Key_Escape);
    QVERIFY(editor_->editCell(Unit, 0, parameterColumn(11), QStringLiteral("65535")));
    QCOMPARE(editor_->cell(Unit, 0, parameterColumn(11)), QByteArray("65535"));
    QVERIFY(editor_->document()->IsModified());
}

void TestViews::idColumnIsNotEditable()
{
    start();
    editor_->click(Weapon, 0, idColumn);
    editor_->click(Weapon, 0, idColumn);
    QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    // Clicking the ID cell must not leave the cursor in the ID column either.
    QVERIFY(editor_->ctrl(Weapon)->currentIndex().column() != 1);
    QCOMPARE(editor_->cell(Weapon, 0, idColumn), QByteArray("10"));
    QCOMPARE(record(Weapon, 0)->id, 10u);
    QVERIFY(!editor_->document()->IsModified());
}

void TestViews::nameEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("Latin") << QStringLiteral("Long sword") << QByteArray("Long sword");
    QTest::newRow("Cyrillic") << QStringLiteral(u"Щит") << QByteArray("\xd9\xe8\xf2");
    // The character without a place in the code page is left out, not replaced by a question mark,
    // and the letters around it are kept.
    QTest::newRow("outside code page 1251") << QStringLiteral(u"A中B") << QByteArray("AB");
    // The 300 characters are cut to the 255 a name may have.
    QTest::newRow("longer than 255") << QString(300, QLatin1Char('x')) << QByteArray(255, 'x');
}

void TestViews::nameEdit()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, name);
    start();
    QVERIFY(editor_->editCell(Weapon, 0, nameColumn, typed));
    QCOMPARE(QByteArray(record(Weapon, 0)->name.text()), name);
    QCOMPARE(editor_->cell(Weapon, 0, nameColumn), name);
    QVERIFY(editor_->document()->IsModified());
}

void TestViews::pastedControlCharactersAreRefused_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::newRow("tab and line break") << QStringLiteral("a\tb\nc");
    // The length is passed because a zero would otherwise end the text after "ab"; the five bytes
    // include it.
    QTest::newRow("zero") << QString::fromUtf8("ab\0cd", 5);
}

void TestViews::pastedControlCharactersAreRefused()
{
    QFETCH(QString, pasted);
    start();
    QApplication::clipboard()->setText(pasted);
    QLineEdit* cellEditor = editor_->openEditor(Weapon, 0, nameColumn);
    QVERIFY(cellEditor);
    typeText(cellEditor, QStringLiteral("x"));
    QTest::keyClick(cellEditor, Qt::Key_V, Qt::ControlModifier);
    // The paste is refused as a whole: neither its harmless letters nor the part before the
    // control character gets in. The x typed before stays, and Return can still store it.
    QCOMPARE(cellEditor->text(), QStringLiteral("x"));
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QCOMPARE(QByteArray(record(Weapon, 0)->name.text()), QByteArray("x"));
    QCOMPARE(editor_->cell(Weapon, 0, nameColumn), QByteArray("x"));
}

void TestViews::escapeCancels()
{
    start();
    // Escape ends the edit in place of Return, once in a parameter cell and once in a name cell,
    // as both must drop the typed text.
    QVERIFY(editor_->editCell(Stuff, 0, parameterColumn(1), QStringLiteral("99"), Qt::Key_Escape));
    QVERIFY(editor_->editCell(Stuff, 0, nameColumn, QStringLiteral("Crate"), Qt::Key_Escape));
    QCOMPARE(record(Stuff, 0)->getParameter(1), 7u);
    QCOMPARE(editor_->cell(Stuff, 0, parameterColumn(1)), QByteArray("7"));
    QCOMPARE(QByteArray(record(Stuff, 0)->name.text()), QByteArray("Box"));
    QCOMPARE(editor_->cell(Stuff, 0, nameColumn), QByteArray("Box"));
    QVERIFY(!editor_->document()->IsModified());
}

void TestViews::sortingAndReloadOrder()
{
    start();
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    QHeaderView* header = ctrl->horizontalHeader();
    const auto ids = [&] {
        QByteArrayList column;
        for (int row = 0; row < ctrl->model()->rowCount(); ++row)
            column.append(editor_->cell(Weapon, row, idColumn));
        return column.join(' ');
    };
    // The click lands five pixels inside the ID section, at half the header's height. The position
    // is asked of the header, so it holds for any column widths.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    // Ordered as numbers; as text, 9 would come after 100.
    QCOMPARE(ids(), QByteArray("9 10 100"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QCOMPARE(ids(), QByteArray("100 10 9"));

    // Names ignore letter case: abc and ABC are equal, so the stable sort keeps their order.
    const int abc = editor_->rowOf(Weapon, editor_->document()->dataSet().weapons.item(0));
    const int capitals = editor_->rowOf(Weapon, editor_->document()->dataSet().weapons.item(1));
    QCOMPARE(RecordCells::compareRows(abc, 0, capitals, 0, ctrl), 0);
    // The ID column does tell the two apart: 10 is greater than 9, hence 1.
    QCOMPARE(RecordCells::compareRows(abc, 1, capitals, 1, ctrl), 1);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    // The click starts from 100 10 9. The equal names keep 10 before 9, and the Cyrillic name goes
    // after the Latin ones.
    QCOMPARE(ids(), QByteArray("10 9 100"));

    editor_->press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(ids(), QByteArray("10 9 100"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QCOMPARE(ids(), QByteArray("9 10 100"));
    // The name order above happens to equal the load order, so only this reload, coming after 9 10
    // 100, shows that reloading drops the sort.
    editor_->press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(ids(), QByteArray("10 9 100"));
}

// The ID column is as wide as its caption, or as the widest ID of the rows loaded when that is
// wider, so that an ID never shows as overflowing.
void TestViews::idColumnFitsTheWidestId()
{
    start();
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    const int caption = ctrl->columnWidth(idColumn);
    // With IDs of at most three digits the caption is the wider of the two and sets the width.
    QCOMPARE(caption, ctrl->GetHeader()->captionWidth(idColumn));
    DataSet set;
    // The largest 32-bit ID, ten digits long, is wider than the caption. The file is rewritten
    // under the running session, so the width has to be worked out again on reload and not just at
    // start.
    addKnownWeapons(set, {{4294967295u, "Far"}, {9, "Near"}});
    game_->writeDataSet(set);
    editor_->press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(editor_->cell(Weapon, 0, idColumn), QByteArray("4294967295"));
    QVERIFY(ctrl->columnWidth(idColumn) > caption);
    // Only the Name column is frozen, so the grid is scrolled to its left end to have the ID
    // column painted in view.
    ctrl->horizontalScrollBar()->setValue(0);
    QVERIFY(paintedTexts(ctrl->viewport()).contains(QStringLiteral("4294967295")));
    // The new data set has no stuff records, and with no ID to measure the column keeps the width
    // of its caption.
    QCOMPARE(editor_->ctrl(Stuff)->columnWidth(idColumn), editor_->ctrl(Stuff)->GetHeader()->captionWidth(idColumn));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included after it.
QTEST_MAIN(TestViews)
#include "test_views.moc"
