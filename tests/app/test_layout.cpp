// The layout the user gives the editor: the window and the columns of each tab, kept in the
// application's settings across a restart and for each game folder, never in the .ini files;
// View > Reset Columns.
#include "tests/support/editorsession.h"

#include "app/dvklumapp.h"
#include "app/dvklumdoc.h"
#include "framework/cframewnd.h"
#include "reportctrl/reportctrl.h"

#include "tools/samplegame.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <vector>

namespace {
// The first parameter column of the sample game's weapon.ini: Damage, 100 pixels.
const QByteArray damageSection = QByteArrayLiteral("[Parameter1]\r\nName=Damage\r\nWidth=100\r\n");
constexpr int hidden = -1;
}

class TestLayout : public EditorTest {
    Q_OBJECT
private slots:
    void init();

    void layoutSurvivesARestart();
    void resetColumnsGoesBackToTheIniFile();
    void layoutIsKeptForEachGameFolder_data();
    void layoutIsKeptForEachGameFolder();
    void layoutKeptBeforeFoldersHadTheirOwn();
    void firstWindowFitsTheScreen();
    void keptWindowLargerThanTheScreenIsMadeToFit();

private:
    void restart();
    QHeaderView* header(int tab) const { return editor_->ctrl(tab)->horizontalHeader(); }
    QString caption(int tab, int column) const
    {
        return editor_->ctrl(tab)->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // Hides or shows a column with the header's menu, as the user does.
    void toggleColumn(int tab, const QString& caption);
    // Sizes Damage and moves Rate of fire as the user does by dragging; hides Flags.
    void changeWeaponColumns();
    // Another game folder inside the test's one; its weapon.ini's Damage section is section.
    QString otherGame(const QByteArray& section);
    // Opens the game folder with File > Open Game Folder..., as the user does.
    void openGame(const QString& folder);
    // The columns in display order, hidden ones included.
    std::vector<int> visualOrder(int tab) const
    {
        std::vector<int> order;
        for (int visual = 0; visual < header(tab)->count(); ++visual)
            order.push_back(header(tab)->logicalIndex(visual));
        return order;
    }
    // The width of the column, or hidden.
    int width(int tab, int column) const
    {
        return header(tab)->isSectionHidden(column) ? hidden : header(tab)->sectionSize(column);
    }

    QByteArray ini_;
};

void TestLayout::init()
{
    game_ = std::make_unique<GameFolder>();
    ini_ = game_->read(QStringLiteral("weapon.ini"));
    editor_ = std::make_unique<EditorSession>();
    QVERIFY(editor_->start());
}

// Closes the window as the user does, then starts the editor again.
void TestLayout::restart()
{
    editor_->frame()->close();
    editor_.reset();
    editor_ = std::make_unique<EditorSession>();
    QVERIFY(editor_->start());
}

void TestLayout::toggleColumn(int tab, const QString& caption)
{
    bool found = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (action->text() == caption) {
                found = true;
                action->trigger();
            }
        menu->close();
    });
    emit header(tab)->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(found);
}

void TestLayout::changeWeaponColumns()
{
    header(Weapon)->resizeSection(parameterColumn(0), 123);
    header(Weapon)->moveSection(header(Weapon)->visualIndex(parameterColumn(2)), 2);
    toggleColumn(Weapon, caption(Weapon, parameterColumn(3)));
    QVERIFY(header(Weapon)->isSectionHidden(parameterColumn(3)));
}

QString TestLayout::otherGame(const QByteArray& section)
{
    const QString folder = game_->path(QStringLiteral("other"));
    SampleOptions options;
    options.records = 40;
    vString error;
    if (!makeSampleGame(folder.toUtf8().constData(), options, error))
        qFatal("the other game was not made: %s", error.text());
    const QString ini = QStringLiteral("other/weapon.ini");
    game_->write(ini, game_->read(ini).replace(damageSection, section));
    return folder;
}

void TestLayout::openGame(const QString& folder)
{
    FolderChooserAnswerer chooser({folder});
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Open Game Folder...")));
    QCOMPARE(editor_->document()->GetPathName(),
             QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("data/GameData/Data.set"))));
}

void TestLayout::layoutSurvivesARestart()
{
    editor_->frame()->resize(640, 420);
    changeWeaponColumns();
    const QStringList captions = editor_->displayedCaptions(Weapon);
    const QStringList stuffCaptions = editor_->displayedCaptions(Stuff);
    restart();
    QCOMPARE(editor_->frame()->size(), QSize(640, 420));
    QCOMPARE(header(Weapon)->sectionSize(parameterColumn(0)), 123);
    QCOMPARE(editor_->displayedCaptions(Weapon), captions);
    QVERIFY(header(Weapon)->isSectionHidden(parameterColumn(3)));
    QCOMPARE(editor_->displayedCaptions(Stuff), stuffCaptions);
    QCOMPARE(game_->read(QStringLiteral("weapon.ini")), ini_);

    // The hidden column comes back through the same menu.
    toggleColumn(Weapon, caption(Weapon, parameterColumn(3)));
    QVERIFY(!header(Weapon)->isSectionHidden(parameterColumn(3)));
}

void TestLayout::resetColumnsGoesBackToTheIniFile()
{
    const QStringList captions = editor_->displayedCaptions(Weapon);
    const int width = header(Weapon)->sectionSize(parameterColumn(0));
    changeWeaponColumns();
    QVERIFY(editor_->displayedCaptions(Weapon) != captions);
    QVERIFY(editor_->choose(QStringLiteral("&View"), QStringLiteral("Reset &Columns")));
    QCOMPARE(editor_->displayedCaptions(Weapon), captions);
    QCOMPARE(header(Weapon)->sectionSize(parameterColumn(0)), width);
    restart();
    QCOMPARE(editor_->displayedCaptions(Weapon), captions);
    QCOMPARE(header(Weapon)->sectionSize(parameterColumn(0)), width);
}

// Each row changes lines of weapon.ini while another game is open, where Damage is 100 pixels
// wide and Flags hexadecimal, 90 wide; the widths Damage and Flags then have (hidden: -1).
void TestLayout::layoutIsKeptForEachGameFolder_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<int>("damage");
    QTest::addColumn<int>("flags");
    const auto row = [](const char* name, const char* from, const char* to, int damage, int flags) {
        QTest::newRow(name) << QByteArray(from).replace("\n", "\r\n") << QByteArray(to).replace("\n", "\r\n") << damage
                            << flags;
    };
    row("nothing", "Name=Damage\n", "Name=Damage\n", 123, hidden);
    row("caption alone", "Name=Damage\n", "Name=Harm\n", 123, hidden);
    row("width", "Name=Damage\nWidth=100\n", "Name=Damage\nWidth=90\n", 90, hidden);
    row("visibility", "Name=Damage\nWidth=100\n", "Name=Damage\nWidth=100\nShow=No\n", hidden, hidden);
    row("base", "Name=Damage\nWidth=100\n", "Name=Damage\nWidth=100\nHex=Yes\n", 100, hidden);
    row("width of the column the user hid", "Name=Flags\nHex=Yes\nWidth=90\n", "Name=Flags\nHex=Yes\nWidth=60\n",
        123, 60);
    row("base of the column the user hid", "Name=Flags\nHex=Yes\n", "Name=Flags\n", 123, 90);
}

// The user sizes Damage and Range in game A, moves Rate of fire and hides Flags; game B, whose
// weapon.ini gives Damage 150 pixels in hexadecimal, shows its own columns. A's weapon.ini
// changes meanwhile: back in A, a column whose width, visibility or base changed takes the
// file's again, and the rest, the order of all columns included, is as the user left it, also
// after a restart.
void TestLayout::layoutIsKeptForEachGameFolder()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(int, damage);
    QFETCH(int, flags);
    const QString gameA = game_->path();
    const QString gameB = otherGame(QByteArrayLiteral("[Parameter1]\r\nName=Damage\r\nWidth=150\r\nHex=Yes\r\n"));
    const QStringList iniCaptions = editor_->displayedCaptions(Weapon);
    changeWeaponColumns();
    header(Weapon)->resizeSection(parameterColumn(1), 77);
    const std::vector<int> order = visualOrder(Weapon);

    openGame(gameB);
    QCOMPARE(width(Weapon, parameterColumn(0)), 150);
    QCOMPARE(width(Weapon, parameterColumn(1)), 100);
    QCOMPARE(width(Weapon, parameterColumn(3)), 90);
    QCOMPARE(editor_->displayedCaptions(Weapon), iniCaptions);
    QCOMPARE(editor_->cell(Weapon, 0, parameterColumn(0)).size(), 8);

    const QByteArray ini = game_->read(QStringLiteral("weapon.ini"));
    QCOMPARE(ini.count(from), 1);
    game_->write(QStringLiteral("weapon.ini"), QByteArray(ini).replace(from, to));
    openGame(gameA);
    for (int run = 0; run < 2; ++run) {
        QCOMPARE(width(Weapon, parameterColumn(0)), damage);
        QCOMPARE(width(Weapon, parameterColumn(1)), 77);
        QCOMPARE(width(Weapon, parameterColumn(3)), flags);
        QCOMPARE(visualOrder(Weapon), order);
        restart();
    }
    openGame(gameB);
    QCOMPARE(width(Weapon, parameterColumn(0)), 150);
    QCOMPARE(editor_->displayedCaptions(Weapon), iniCaptions);
}

// A layout kept before each game folder had its own still comes back, in the first folder
// opened, which keeps it from then on; another game never takes it.
void TestLayout::layoutKeptBeforeFoldersHadTheirOwn()
{
    const QString gameA = game_->path();
    const QString gameB = otherGame(damageSection);
    const QStringList iniCaptions = editor_->displayedCaptions(Weapon);
    const QString formerKey = QStringLiteral("Columns/weapon");
    editor_->frame()->close();
    QSettings* settings = editor_->app().settings();
    settings->setValue(formerKey, QStringLiteral("widths=2:123;shown=5:0;order=0,1,4,2,3"));
    settings->sync();
    editor_.reset();
    editor_ = std::make_unique<EditorSession>();
    QVERIFY(editor_->start());
    QCOMPARE(width(Weapon, parameterColumn(0)), 123);
    QCOMPARE(width(Weapon, parameterColumn(3)), hidden);
    QCOMPARE(editor_->displayedCaptions(Weapon).mid(0, 3),
             (QStringList{iniCaptions[0], iniCaptions[1], caption(Weapon, parameterColumn(2))}));

    openGame(gameB);
    QCOMPARE(width(Weapon, parameterColumn(0)), 100);
    QCOMPARE(editor_->displayedCaptions(Weapon), iniCaptions);
    QVERIFY(!editor_->app().settings()->contains(formerKey));
    openGame(gameA);
    QCOMPARE(width(Weapon, parameterColumn(0)), 123);
    QCOMPARE(width(Weapon, parameterColumn(3)), hidden);
}

void TestLayout::firstWindowFitsTheScreen()
{
    const QRect room = editor_->frame()->screen()->availableGeometry();
    QVERIFY2(room.contains(editor_->frame()->frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(editor_->frame()->width()).arg(editor_->frame()->height())
                            .arg(room.width()).arg(room.height())));
}

void TestLayout::keptWindowLargerThanTheScreenIsMadeToFit()
{
    const QRect room = editor_->frame()->screen()->availableGeometry();
    editor_->frame()->setGeometry(QRect(room.topLeft() + QPoint(300, 200), room.size() * 2));
    restart();
    QVERIFY2(room.contains(editor_->frame()->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6").arg(editor_->frame()->frameGeometry().x()).arg(editor_->frame()->frameGeometry().y()).arg(editor_->frame()->frameGeometry().width()).arg(editor_->frame()->frameGeometry().height())
                            .arg(room.width()).arg(room.height())));
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
