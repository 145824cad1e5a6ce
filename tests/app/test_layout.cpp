// The layout the user gives the editor: the window and the columns of each tab, kept in the
// application's settings across a restart, never in the .ini files; View > Reset Columns.
#include "tests/support/editorsession.h"

#include "framework/cframewnd.h"
#include "reportctrl/reportctrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QTest>

class TestLayout : public EditorTest {
    Q_OBJECT
private slots:
    void init();

    void layoutSurvivesARestart();
    void resetColumnsGoesBackToTheIniFile();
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
    // Sizes a column and moves another as the user does by dragging; hides column 5.
    void changeWeaponColumns();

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
