// Find and filter: the find bar narrows a tab's rows to the records its text finds.
#include "tests/support/editorsession.h"

#include "framework/cframewnd.h"
#include "framework/cstatusbar.h"
#include "app/dvklumdoc.h"
#include "views/dvklumview.h"
#include "views/findbar.h"
#include "reportctrl/reportctrl.h"

#include "dataset/dataset.h"
#include "dataset/recordfactory.h"
#include "dataset/stuffrecord.h"
#include "dataset/weaponrecord.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// Stuff parameter 1 is hexadecimal.
const QByteArray stuffIni = "[Parameter2]\nHex=Yes\n";
}

// Drives a whole editor session over a small set of known records and compares the IDs of the rows
// a tab shows with those expected for a find text. Qt Test calls init() before each test function
// and data row, which writes the game files; the test then calls start() itself, so the editor
// comes up on files already in place. find() types into the find bar the way a user does, ids()
// reads the rows back, and statusText() gives the count beside them.
class TestFilter : public EditorTest {
    Q_OBJECT
private slots:
    void init();

    void shownRows_data();
    void shownRows();
    void escapeShowsAllRowsAndKeepsTheCursorsRecord();
    void enterGoesToTheFirstShownRow();
    void editInAFilteredViewChangesThatRecord();
    void sortingAFilteredView();
    void filterIsPerTabAndSurvivesReload();

private:
    void start();
    void find(Tab tab, const QString& text);
    // The IDs of the shown rows, in order.
    QByteArray ids(Tab tab) const;
    QString statusText() const;
    QLineEdit* findLine(Tab tab) const;

    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers_;
};

// Weapons 4711 "Hand grenade", 7 "Граната" (parameter 1 shows 4711), 12 "Rifle", 30 "Pistol";
// stuff 3 "Box" with 255 (000000FF) in its hexadecimal column, 4 "Crate" with 16.
void TestFilter::init()
{
    game_ = std::make_unique<GameFolder>();
    DataSet set;
    // This is the load order, on which the expected ID lists and the item() indexes in the edit
    // test rely. Names are code page 1251 bytes. Weapon 7 holds the ID of the first weapon as a
    // parameter, so one text can match an ID and a cell.
    const struct {
        uint32_t id;
        const char* name;
        uint32_t p0;
    } weapons[] = {{4711, "Hand grenade", 1}, {7, "\xc3\xf0\xe0\xed\xe0\xf2\xe0", 4711}, {12, "Rifle", 2}, {30, "Pistol", 3}};
    for (const auto& w : weapons) {
        GameRecord* r = createRecord(RecordKind::Weapon);
        r->id = w.id;
        r->name = w.name;
        r->setParameter(0, w.p0);
        set.weapons.add(r);
    }
    for (const auto& [id, name, hex] : {std::tuple{3u, "Box", 255u}, std::tuple{4u, "Crate", 16u}}) {
        GameRecord* r = createRecord(RecordKind::Stuff);
        r->id = id;
        r->name = name;
        // Parameter indexes count from zero and settings sections from one, so index 1 is the
        // column that [Parameter2] makes hexadecimal.
        r->setParameter(1, hex);
        set.stuff.add(r);
    }
    game_->writeDataSet(set);
    game_->write(QStringLiteral("stuff.ini"), stuffIni);
    game_->remove(QStringLiteral("weapon.ini"));
}

void TestFilter::start()
{
    // The test object outlives a single test, so testers of the previous session may still be
    // here. They go before the session whose models they watch is replaced.
    testers_.clear();
    editor_ = std::make_unique<EditorSession>();
    QVERIFY(editor_->start());
    // Each refill of a filtered tab keeps to Qt's rules for models, or the test fails.
    for (const Tab tab : {Weapon, Stuff})
        testers_.push_back(std::make_unique<QAbstractItemModelTester>(
            editor_->ctrl(tab)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
}

void TestFilter::find(Tab tab, const QString& text)
{
    editor_->tabs()->setCurrentIndex(tab);
    // The grid takes the focus first, so that the focus check below proves the shortcut moved it,
    // even when the find line had it from an earlier call.
    editor_->ctrl(tab)->setFocus();
    editor_->press(Qt::CTRL | Qt::Key_F);
    QLineEdit* line = findLine(tab);
    QVERIFY(line);
    QCOMPARE(QApplication::focusWidget(), line);
    // The line may still hold an earlier text, which typing would only extend. Clearing it first
    // also means that searching for the same text again filters afresh.
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Delete);
    typeText(line, text);
}

QByteArray TestFilter::ids(Tab tab) const
{
    QByteArrayList column;
    for (int row = 0; row < editor_->ctrl(tab)->model()->rowCount(); ++row)
        column.append(editor_->cell(tab, row, idColumn));
    // No rows give an empty array, which is what the no-match cases expect.
    return column.join(' ');
}

QString TestFilter::statusText() const
{
    auto* bar = editor_->frame()->findChild<CStatusBar*>();
    // The substitute text equals no expected message, so a missing bar fails the comparison
    // instead of dereferencing null.
    return bar ? bar->currentMessage() : QStringLiteral("(no status bar)");
}

QLineEdit* TestFilter::findLine(Tab tab) const
{
    auto* bar = editor_->view(tab)->findChild<CFindBar*>();
    return bar ? bar->findChild<QLineEdit*>() : nullptr;
}

void TestFilter::shownRows_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("name fragment") << int(Weapon) << QStringLiteral("gren") << QByteArray("4711");
    QTest::newRow("other case") << int(Weapon) << QStringLiteral("RIFLE") << QByteArray("12");
    QTest::newRow("Cyrillic in other case") << int(Weapon) << QStringLiteral(u"ГРАН") << QByteArray("7");
    // The text is the ID of the first weapon and parameter 1 of the second; both stay, in load
    // order.
    QTest::newRow("ID or a cell") << int(Weapon) << QStringLiteral("4711") << QByteArray("4711 7");
    QTest::newRow("hex cell as shown") << int(Stuff) << QStringLiteral("000000ff") << QByteArray("3");
    QTest::newRow("hex digits") << int(Stuff) << QStringLiteral("FF") << QByteArray("3");
    // Crate's 16 shows as 00000010, so the digits 16 occur nowhere in its row.
    QTest::newRow("hex 10 is not decimal 16") << int(Stuff) << QStringLiteral("16") << QByteArray("");
    QTest::newRow("no match") << int(Weapon) << QStringLiteral("tank") << QByteArray("");
    QTest::newRow("empty text") << int(Weapon) << QString() << QByteArray("4711 7 12 30");
}

void TestFilter::shownRows()
{
    QFETCH(int, tab);
    QFETCH(QString, text);
    QFETCH(QByteArray, shown);
    start();
    find(Tab(tab), text);
    QCOMPARE(ids(Tab(tab)), shown);
    const int total = tab == Weapon ? 4 : 2;
    // IDs are parted by single spaces, so "4711 7" has one space and counts as 2 of 4. An empty
    // list has to be told apart, or it would count as 1.
    if (!text.isEmpty())
        QCOMPARE(statusText(), QStringLiteral("%1 of %2 records").arg(shown.isEmpty() ? 0 : shown.count(' ') + 1).arg(total));
}

void TestFilter::escapeShowsAllRowsAndKeepsTheCursorsRecord()
{
    start();
    find(Weapon, QStringLiteral("i"));
    QCOMPARE(ids(Weapon), QByteArray("12 30"));
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    // Row 1 of the filtered rows is weapon 30, which moves to row 3 once all four are back. The
    // check below therefore follows the record's ID and not the row number.
    ctrl->setCurrentIndex(ctrl->model()->index(1, nameColumn));
    QTest::keyClick(findLine(Weapon), Qt::Key_Escape);
    QCOMPARE(ids(Weapon), QByteArray("4711 7 12 30"));
    QVERIFY(!findLine(Weapon)->isVisible());
    QCOMPARE(QApplication::focusWidget(), ctrl);
    QCOMPARE(editor_->cell(Weapon, ctrl->currentIndex().row(), 1), QByteArray("30"));
    QCOMPARE(statusText(), QString());
}

void TestFilter::enterGoesToTheFirstShownRow()
{
    start();
    find(Weapon, QStringLiteral("4711"));
    QTest::keyClick(findLine(Weapon), Qt::Key_Return);
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    QCOMPARE(QApplication::focusWidget(), ctrl);
    QCOMPARE(ctrl->currentIndex().row(), 0);
    QVERIFY(findLine(Weapon)->isVisible());
}

void TestFilter::editInAFilteredViewChangesThatRecord()
{
    start();
    find(Weapon, QStringLiteral("Pistol"));
    QCOMPARE(ids(Weapon), QByteArray("30"));
    // A new name that no longer matches keeps the row shown until the text changes.
    QVERIFY(editor_->editCell(Weapon, 0, nameColumn, QStringLiteral("Revolver")));
    // This second edit reaches the record only because the renamed row is still row 0.
    QVERIFY(editor_->editCell(Weapon, 0, parameterColumn(0), QStringLiteral("99")));
    QCOMPARE(ids(Weapon), QByteArray("30"));
    editor_->press(Qt::CTRL | Qt::Key_S);
    DataSet saved;
    QVERIFY(saved.loadFile());
    // Weapon 30 is item 3 in the file though it was shown as row 0. An edit that took the shown
    // row for the record's index would have changed item 0, which has to keep its 1.
    QCOMPARE(saved.weapons.item(3)->getParameter(0), 99u);
    QCOMPARE(QByteArray(saved.weapons.item(3)->name.text()), QByteArray("Revolver"));
    QCOMPARE(saved.weapons.item(0)->getParameter(0), 1u);
    find(Weapon, QStringLiteral("Pistol"));
    QCOMPARE(ids(Weapon), QByteArray(""));
}

void TestFilter::sortingAFilteredView()
{
    start();
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    QHeaderView* header = ctrl->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    // IDs sort as numbers; as text, 7 would come last.
    QCOMPARE(ids(Weapon), QByteArray("7 12 30 4711"));
    find(Weapon, QStringLiteral("e"));
    QCOMPARE(ids(Weapon), QByteArray("12 4711")); // the sort stays
    // A second click on the same header turns the order round, among the filtered rows only.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QCOMPARE(ids(Weapon), QByteArray("4711 12"));
}

void TestFilter::filterIsPerTabAndSurvivesReload()
{
    start();
    find(Weapon, QStringLiteral("gren"));
    find(Stuff, QStringLiteral("Crate"));
    QCOMPARE(ids(Weapon), QByteArray("4711"));
    QCOMPARE(ids(Stuff), QByteArray("4"));
    editor_->tabs()->setCurrentIndex(Weapon);
    // The Stuff search came last and would read "1 of 2 records", so this shows that the message
    // follows the current tab.
    QCOMPARE(statusText(), QStringLiteral("1 of 4 records"));
    editor_->ctrl(Weapon)->setFocus();
    editor_->press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(ids(Weapon), QByteArray("4711"));
    // Stuff was not the current tab during the reload, yet its filter holds too.
    QCOMPARE(ids(Stuff), QByteArray("4"));
    QCOMPARE(findLine(Weapon)->text(), QStringLiteral("gren"));
}

QTEST_MAIN(TestFilter)
#include "test_filter.moc"
