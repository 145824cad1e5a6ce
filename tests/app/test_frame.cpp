// The main frame: menu, accelerators, toolbar, status bar and tabs, used as a user does.
#include "tests/support/editorsession.h"

#include "framework/commandids.h"
#include "framework/cframewnd.h"
#include "framework/cstatusbar.h"
#include "framework/messagebox.h"
#include "app/dvklumdoc.h"
#include "views/dvklumview.h"
#include "reportctrl/reportctrl.h"
#include "app/resource.h"

#include "dataset/dataset.h"
#include "vLib/vprogdir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <iterator>

#ifdef _WIN32
#include <qt_windows.h>
#endif

namespace {
// The sample game's Weapon parameter 0, a decimal column.
constexpr int damage = parameterColumn(0);
}

// Drives a running editor through its main frame and checks what a user would see: menu and
// toolbar texts, status bar panes and prompts, the active tab, and the dialogs. The tests act
// through the inherited editor_ session, by key presses, menu choices and mouse moves, and read
// the result back from the widgets, the document or the files in game_. Modal dialogs stop the
// caller, so whatever answers them is set up before the command that opens them. The two lock pane
// tests divide by platform, as only some platforms tell the state of the lock keys.
class TestFrame : public EditorTest {
    Q_OBJECT
private slots:

    void menuTexts();
    void cutIsDisabledAndSaysWhy();
    void openGameFolderAsksToSaveFirst();
    void recordCountPane();
    void messagesNeverGrowPastTheScreen();
    void toolbarButtonsInOrder();
    void pointingAtSaveShowsItsPrompt();
    // Qt Test calls the _data function first and then runs viewMenuTogglesTheBars once for each
    // row, so the two names must keep matching.
    void viewMenuTogglesTheBars_data();
    void viewMenuTogglesTheBars();
    void activeTabSurvivesReloadAndRestore();
    void aboutBox();
    // Runs where neither X11 nor Windows is the platform; its counterpart below runs on Windows
    // only, and on X11 both are skipped.
    void lockPanesStayEmptyWhereUnknown();
    void lockPanesShowTheWindowsToggles();

private:
};

// Flattens each menu to one string, its title and then its items joined by '|', so that one
// comparison covers wording, order, separators and shortcuts. The shortcut follows a tab in the
// item's text. A submenu such as Language adds only its own title. Undo and Redo have their plain
// texts only while there is nothing to undo: after an import the item reads "Undo Import".
void TestFrame::menuTexts()
{
    QStringList menus;
    for (QAction* top : editor_->frame()->menuBar()->actions()) {
        QStringList items;
        for (QAction* action : top->menu()->actions())
            items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        menus.append(top->text() + QStringLiteral(": ") + items.join(QLatin1Char('|')));
    }
    QCOMPARE(menus, (QStringList{
                         QStringLiteral("&File: &Reload\tCtrl+N|&Open Game Folder...\tCtrl+O|&Save\tCtrl+S|&Restore|&Export |Export for S&preadsheet...|&Import...|-|E&xit"),
                         QStringLiteral("&Edit: &Undo\tCtrl+Z|&Redo\tCtrl+Y|-|Cu&t\tCtrl+X|&Copy\tCtrl+C|&Paste\tCtrl+V|"
                                     "Fill &Down\tCtrl+D|-|C&hange Cells...\tCtrl+M|-|&Find...\tCtrl+F"),
                         QStringLiteral("&View: &Toolbar|&Status Bar|-|Reset &Columns|-|Compare with &Backup|-|&Language"),
                         QStringLiteral("&Help: &About program..."),
                     }));
    // Restore is enabled before anything was edited.
    QVERIFY(editor_->menuAction(QStringLiteral("&File"), QStringLiteral("&Restore"))->isEnabled());
}

// Cut would leave cells empty, which no cell of the file can be: it stays disabled, its keys do
// nothing, and its prompt says why. Undo and Redo have nothing to do before an edit.
void TestFrame::cutIsDisabledAndSaysWhy()
{
    for (const char* item : {"&Undo", "&Redo", "Cu&t"})
        QVERIFY2(!editor_->menuAction(QStringLiteral("&Edit"), QString::fromLatin1(item))->isEnabled(), item);
    // The same commands again, found by id instead of by menu text, since the keys and the toolbar
    // reach them without the menu.
    for (uint32_t id : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT})
        QVERIFY(!editor_->frame()->commandAction(id)->isEnabled());

    editor_->click(Weapon, 0, damage);
    const QByteArray before = editor_->cell(Weapon, 0, damage);
    const QString clipboard = QStringLiteral("on the clipboard before");
    // A known text goes on the clipboard first: a cut that ran in spite of being disabled would
    // replace it, even if the cell came out unchanged.
    QApplication::clipboard()->setText(clipboard);
    // Shift+Delete is the older shortcut for Cut, so both ways of cutting are tried, and then Undo
    // with nothing to undo.
    for (QKeyCombination keys : {Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete, Qt::CTRL | Qt::Key_Z})
        editor_->press(keys);
    QCOMPARE(editor_->cell(Weapon, 0, damage), before);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QVERIFY(!editor_->document()->IsModified());

    auto* statusBar = editor_->frame()->findChild<CStatusBar*>();
    // Edit is the second menu, index 1, in the order that menuTexts checks.
    QAction* edit = editor_->frame()->menuBar()->actions().at(1);
    QMenu* menu = edit->menu();
    // popup() returns at once, where exec() would block until the menu closed. The menu must be
    // exposed before the mouse move, or there is no item on the screen to point at.
    menu->popup(editor_->frame()->mapToGlobal(QPoint(40, 40)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction* cut = editor_->frame()->commandAction(ID_EDIT_CUT);
    QTest::mouseMove(menu, menu->actionGeometry(cut).center());
    // The prompt arrives through the event loop some time after the mouse move, so the comparison
    // is retried until it holds or times out.
    QTRY_COMPARE(statusBar->currentMessage(),
                 QStringLiteral("Cut is not offered: a cell of this file cannot be empty"));
    // An open popup takes the keyboard, so it has to go before the keys below can reach the cell's
    // editor.
    menu->hide();

    // In a cell's editor the keys are the editor's own.
    QLineEdit* cellEditor = editor_->openEditor(Weapon, 1, damage);
    QVERIFY(cellEditor);
    // Nothing is selected by hand before Ctrl+C, so getting the whole cell text also shows that
    // the editor opens with its text selected.
    editor_->press(Qt::CTRL | Qt::Key_C);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromLatin1(editor_->cell(Weapon, 1, damage)));
    editor_->press(Qt::Key_Escape);
    QVERIFY(!editor_->document()->IsModified());
}

// Ctrl+O asks to save, naming the file, then for the folder; cancelled, nothing changes.
void TestFrame::openGameFolderAsksToSaveFirst()
{
    GameFolder other;
    // Set after the second GameFolder is made, so that the program directory is the first game's
    // folder whatever making the other one did to it.
    setProgramDirectory(game_->path().toUtf8().constData());
    const QByteArray data = game_->read(QStringLiteral("data/GameData/Data.set"));
    // The edit makes the document modified; without it there would be nothing to ask about before
    // leaving the file.
    QVERIFY(editor_->editCell(Weapon, 0, damage, QStringLiteral("77")));
    {
        // The inner scope ends both answerers before the second attempt sets up its own. No means
        // the changes are not saved, and a chooser answerer without folders cancels.
        MessageBoxAnswerer answerer(QMessageBox::No);
        FolderChooserAnswerer chooser;
        editor_->press(Qt::CTRL | Qt::Key_O);
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("Save changes to %1?").arg(game_->dataFile())});
        // One chooser was opened, so answering No went on to the folder question and did not end
        // the command.
        QCOMPARE(chooser.startedAt.size(), 1);
    }
    // No followed by a cancelled chooser must not drop the edit: the value stays and the document
    // still counts as modified.
    QCOMPARE(editor_->cell(Weapon, 0, damage), QByteArray("77"));
    QVERIFY(editor_->document()->IsModified());

    MessageBoxAnswerer answerer(QMessageBox::No);
    FolderChooserAnswerer chooser({other.path()});
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Open Game Folder...")));
    // The question comes a second time because the first attempt left the document modified.
    QCOMPARE(answerer.texts.size(), 1);
    QCOMPARE(editor_->document()->GetPathName(), other.dataFile());
    QVERIFY(!editor_->document()->IsModified());
    // The edit went with the old document, and the old game's file still has the bytes read before
    // the edit, so nothing was saved on the way out.
    QVERIFY(editor_->cell(Weapon, 0, damage) != QByteArray("77"));
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), data);
    // The window manager activates the window again once the chooser has gone.
    QApplication::setActiveWindow(editor_->frame());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor_->ctrl(Weapon)));
}

// The pane beside the message shows the active tab's number of records.
// A message of any length takes at most a screenful in its box, and one cut line in the
// status bar, which never goes blank.
void TestFrame::messagesNeverGrowPastTheScreen()
{
    // Two ways to outgrow a box: 10000 short lines, and a single line of 1 << 20 = 1048576
    // characters with no break to cut at.
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines.append(QStringLiteral("problem %1").arg(i));
    const QString longLine(1 << 20, QLatin1Char('7'));
    for (const QString& text : {lines.join(QLatin1Char('\n')), longLine}) {
        // Made anew for each text, so that texts holds only the box of this round.
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        AfxMessageBox(text);
        QCOMPARE(answerer.texts.size(), 1);
        // The joined lines have 9999 breaks and well over 100000 characters, so an uncut message
        // would fail both limits; the long line can fail only the second.
        QVERIFY(answerer.texts.front().count(QLatin1Char('\n')) < 200);
        QVERIFY(answerer.texts.front().size() < 20000);
        // The cut keeps the beginning. For the lines, the first 100 characters are "problem 0" to
        // "problem 9", each with its line break: ten times ten characters.
        QVERIFY(answerer.texts.front().startsWith(text.left(100)));
    }
    auto* statusBar = editor_->frame()->findChild<CStatusBar*>();
    editor_->frame()->SetMessageText(longLine);
    // The status bar keeps 300 characters and adds three dots, so 303 in all are shown.
    QCOMPARE(statusBar->currentMessage(), longLine.left(300) + QStringLiteral("..."));
}

// The expected texts come from the document's own counts, so the test does not depend on how many
// records the sample game has. Weapon is the active tab at the start, and Ctrl+Tab moves on to
// Ammo, whose count the pane must then take over.
void TestFrame::recordCountPane()
{
    auto* statusBar = editor_->frame()->findChild<CStatusBar*>();
    DataSet& data = editor_->document()->dataSet();
    const auto records = [](uint32_t count) { return QStringLiteral("%1 records").arg(count); };
    QCOMPARE(statusBar->paneText(ID_INDICATOR_RECORDS), records(data.weapons.count()));
    editor_->press(Qt::CTRL | Qt::Key_Tab);
    QCOMPARE(statusBar->paneText(ID_INDICATOR_RECORDS), records(data.ammo.count()));
}

// Buttons show icons only, so their tooltips stand for them in the comparison, with "-" for a
// separator. Every button must also have an icon, since an empty one would still pass by its
// tooltip.
void TestFrame::toolbarButtonsInOrder()
{
    auto* toolbar = editor_->frame()->findChild<QToolBar*>();
    QStringList buttons;
    for (QAction* action : toolbar->actions()) {
        buttons.append(action->isSeparator() ? QStringLiteral("-") : action->toolTip());
        QVERIFY(action->isSeparator() || !action->icon().isNull());
    }
    QCOMPARE(buttons.join(QLatin1Char('|')), QStringLiteral("Reload|Restore|Save|-|Cut|Copy|Paste|-|Undo|Redo|-|About"));
}

void TestFrame::pointingAtSaveShowsItsPrompt()
{
    auto* statusBar = editor_->frame()->findChild<CStatusBar*>();
    // The idle text "Ready" sits in a label of its own and is not a message, so currentMessage()
    // is empty until a prompt is shown.
    QVERIFY(statusBar->currentMessage().isEmpty());
    QCOMPARE(statusBar->findChild<QLabel*>()->text(), QStringLiteral("Ready"));
    auto* toolbar = editor_->frame()->findChild<QToolBar*>();
    QAction* save = editor_->frame()->commandAction(ID_FILE_SAVE);
    // The toolbar makes the button for the action itself; this finds the widget that the mouse has
    // to point at.
    QWidget* button = toolbar->widgetForAction(save);
    QCOMPARE(save->toolTip(), QStringLiteral("Save"));
    QTest::mouseMove(button);
    QTRY_COMPARE(statusBar->currentMessage(), QStringLiteral("Save data.set file"));
}

// Each row pairs the text of a View menu item with the object name of the bar it shows and hides.
void TestFrame::viewMenuTogglesTheBars_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("bar");
    QTest::newRow("toolbar") << QStringLiteral("&Toolbar") << QStringLiteral("toolBar");
    QTest::newRow("status bar") << QStringLiteral("&Status Bar") << QStringLiteral("statusBar");
}

// Hides the bar and shows it again, checking each time that the bar and the item's check mark
// agree. The action is looked up again after each choice, so the mark read is the one the menu has
// then. isVisible() is true only while the frame itself is shown.
void TestFrame::viewMenuTogglesTheBars()
{
    QFETCH(QString, item);
    QFETCH(QString, bar);
    QWidget* widget = editor_->frame()->findChild<QWidget*>(bar);
    QVERIFY(widget->isVisible());
    QAction* action = editor_->menuAction(QStringLiteral("&View"), item);
    QVERIFY(action->isChecked());
    QVERIFY(editor_->choose(QStringLiteral("&View"), item));
    QVERIFY(!widget->isVisible());
    QVERIFY(!editor_->menuAction(QStringLiteral("&View"), item)->isChecked());
    QVERIFY(editor_->choose(QStringLiteral("&View"), item));
    QVERIFY(widget->isVisible());
    QVERIFY(editor_->menuAction(QStringLiteral("&View"), item)->isChecked());
}

void TestFrame::activeTabSurvivesReloadAndRestore()
{
    QTabBar* bar = editor_->tabs()->tabBar();
    // The tab ids serve as tab indexes, so Unit gives the rectangle to click. The active view has
    // to follow the click, as it must again after Restore.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Unit).center());
    QCOMPARE(editor_->tabs()->currentIndex(), int(Unit));
    QCOMPARE(editor_->frame()->GetActiveView(), static_cast<CView*>(editor_->view(Unit)));

    // Ctrl+N is Reload here. Nothing was edited, so it runs before any answerer is set up; Restore
    // below asks one question, answered Yes.
    editor_->press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(editor_->tabs()->currentIndex(), int(Unit));
    MessageBoxAnswerer answerer(QMessageBox::Yes);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Restore")));
    QCOMPARE(answerer.texts.size(), 1);
    QCOMPARE(editor_->tabs()->currentIndex(), int(Unit));
    QCOMPARE(editor_->frame()->GetActiveView(), static_cast<CView*>(editor_->view(Unit)));
}

void TestFrame::aboutBox()
{
    QString title;
    QStringList labels;
    // Choosing About blocks until the dialog closes, so the checks are queued first and run from
    // the dialog's own event loop. The click on OK ends that loop, and the locals caught by
    // reference are still alive because choose() has not returned yet.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        title = dialog->windowTitle();
        // A label with a pixmap is noted as "<icon>", as its text would be empty and say nothing
        // about the picture.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            labels.append(label->pixmap().isNull() ? label->text() : QStringLiteral("<icon>"));
        auto* ok = dialog->findChild<QPushButton*>();
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QVERIFY(editor_->choose(QStringLiteral("&Help"), QStringLiteral("&About program...")));
    QCOMPARE(title, QStringLiteral("About lumEditor"));
    // LUM_VERSION has to be a string literal, as it is joined to the text before it at compile
    // time.
    QCOMPARE(labels, (QStringList{QStringLiteral("<icon>"), QStringLiteral("DVK lumEditor Version " LUM_VERSION)}));
}

void TestFrame::lockPanesStayEmptyWhereUnknown()
{
    if (QGuiApplication::platformName() == QLatin1StringView("xcb"))
        QSKIP("on X11 the panes show the keyboard's real state");
#ifdef _WIN32
    QSKIP("on Windows the panes show the keys' real state");
#endif
    auto* statusBar = editor_->frame()->findChild<CStatusBar*>();
    // Even a stroke of Caps Lock itself must leave the panes empty: where the toggles cannot be
    // read, showing a guess would be wrong.
    QTest::keyClick(editor_->ctrl(Weapon), Qt::Key_CapsLock);
    for (uint32_t id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL})
        QCOMPARE(statusBar->paneText(id), QString());
}

// Windows keeps the toggles of the lock keys for the program; a key stroke shows them.
void TestFrame::lockPanesShowTheWindowsToggles()
{
#ifdef _WIN32
    BYTE saved[256];
    QVERIFY(GetKeyboardState(saved));
    BYTE toggled[256];
    std::copy(std::begin(saved), std::end(saved), std::begin(toggled));
    // The low bit of a key's byte is its toggle. Caps Lock and Scroll Lock are set and Num Lock
    // cleared, so a pane that read the wrong key would be likely to show.
    toggled[VK_CAPITAL] |= 1;
    toggled[VK_NUMLOCK] &= ~1;
    toggled[VK_SCROLL] |= 1;
    QVERIFY(SetKeyboardState(toggled));
    // Shift is not a lock key, so this stroke makes the panes refresh without changing the toggles
    // just set.
    QTest::keyClick(editor_->ctrl(Weapon), Qt::Key_Shift);
    auto* statusBar = editor_->frame()->findChild<CStatusBar*>();
    // The panes are read into a list and the saved state put back before the comparison, because a
    // failing QCOMPARE returns at once and would leave the changed toggles behind.
    const QStringList panes{statusBar->paneText(ID_INDICATOR_CAPS), statusBar->paneText(ID_INDICATOR_NUM),
                            statusBar->paneText(ID_INDICATOR_SCRL)};
    SetKeyboardState(saved);
    QCOMPARE(panes, (QStringList{QStringLiteral("CAP"), QString(), QStringLiteral("SCRL")}));
#else
    QSKIP("the lock keys' toggles are set through Windows' keyboard state");
#endif
}

QTEST_MAIN(TestFrame)
#include "test_frame.moc"
