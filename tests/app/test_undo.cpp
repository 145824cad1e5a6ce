// Undo and redo as the user gives them: the menu's texts, the modified flag as the undo
// stack's clean state, the saved file, the cells shown and selected, and the stack cleared by
// Reload and Restore.
#include "tests/support/editorsession.h"

#include "framework/cframewnd.h"
#include "framework/commandids.h"
#include "app/dvklumdoc.h"
#include "views/dvklumview.h"
#include "reportctrl/reportctrl.h"

#include "dataset/dataset.h"
#include "dataset/gamerecord.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTest>

namespace {
// The sample game's columns: Weapon parameter 0 is Damage, Unit parameter 11 the 16-bit Rank.
constexpr int damage = parameterColumn(0);
constexpr int rank = parameterColumn(11);

uint32_t storedDamage()
{
    // Loads the file anew, so the number is the saved one whatever the editor holds in memory. If
    // the load fails, the odd constant makes the comparison fail.
    DataSet probe;
    return probe.loadFile() ? probe.weapons.item(0)->getParameter(0) : 0xDEADBEEF;
}
}

class TestUndo : public EditorTest {
    Q_OBJECT
private slots:

    void undoBackToTheSavedStateAsksNothing();
    void menuNamesTheActionAndKeysRedo();
    void undoRestoresANarrowedValue();
    void undoOfANameEdit();
    void undoShowsTheCellOnItsTabAndRow();
    void reloadAndRestoreClearTheStack_data();
    void reloadAndRestoreClearTheStack();

private:
    QString menuText(const QString& item) { return editor_->menuAction(QStringLiteral("&Edit"), item)->text(); }
    // The record is looked up at each call, so a test does not keep a pointer to it across a load.
    GameRecord* weapon() const { return theDataSet->weapons.item(0); }

};

void TestUndo::undoBackToTheSavedStateAsksNothing()
{
    const uint32_t original = weapon()->getParameter(0);
    QVERIFY(editor_->editCell(Weapon, 0, damage, QStringLiteral("4242")));
    editor_->press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(storedDamage(), 4242u);
    // The parameter has now gone from its original value to 4242, which was saved, and then to
    // 4343. One undo therefore leads to the saved state and a second one goes past it.
    QVERIFY(editor_->editCell(Weapon, 0, damage, QStringLiteral("4343")));
    QVERIFY(editor_->frame()->isWindowModified());

    editor_->press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(editor_->cell(Weapon, 0, damage), QByteArray("4242"));
    QVERIFY(!editor_->document()->IsModified());
    QVERIFY(!editor_->frame()->isWindowModified());
    // Past the saved state the document is modified again, and back at it not.
    editor_->press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(weapon()->getParameter(0), original);
    // Unmodified means equal to the saved state, not to the state that was loaded: the original
    // value counts as a change now, because the file holds 4242.
    QVERIFY(editor_->document()->IsModified());
    editor_->press(Qt::CTRL | Qt::Key_Y);
    QCOMPARE(weapon()->getParameter(0), 4242u);
    QVERIFY(!editor_->document()->IsModified());

    // Cancel would keep the window open if the editor asked about unsaved changes, so a wrong
    // question shows in the list and also in a frame that never goes away.
    MessageBoxAnswerer answerer(QMessageBox::Cancel);
    // A QPointer becomes null when its object is deleted. The deletion may come only after the
    // command has returned, so the test waits for it below.
    QPointer<CFrameWnd> frame = editor_->frame();
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("E&xit")));
    QVERIFY(answerer.texts.isEmpty());
    QTRY_VERIFY(!frame);
    QCOMPARE(storedDamage(), 4242u);
}

void TestUndo::menuNamesTheActionAndKeysRedo()
{
    // With nothing to undo, the entry carries no action name. The part after the tab character is
    // the shortcut that the menu shows at the right.
    QCOMPARE(menuText(QStringLiteral("&Undo")), QStringLiteral("&Undo\tCtrl+Z"));
    QVERIFY(editor_->editCell(Weapon, 0, damage, QStringLiteral("4242")));
    QCOMPARE(menuText(QStringLiteral("&Undo")), QStringLiteral("&Undo Edit Damage\tCtrl+Z"));
    QAction* undo = editor_->frame()->commandAction(ID_EDIT_UNDO);
    QAction* redo = editor_->frame()->commandAction(ID_EDIT_REDO);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QCOMPARE(undo->toolTip(), QStringLiteral("Undo Edit Damage"));

    QVERIFY(editor_->choose(QStringLiteral("&Edit"), QStringLiteral("&Undo")));
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QCOMPARE(menuText(QStringLiteral("&Redo")), QStringLiteral("&Redo Edit Damage\tCtrl+Y"));
    // Ctrl+Shift+Z redoes as well, although the menu names only Ctrl+Y.
    editor_->press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(editor_->cell(Weapon, 0, damage), QByteArray("4242"));
    // The single step has been redone, so there is nothing left to redo and the entry loses the
    // action's name again.
    QCOMPARE(menuText(QStringLiteral("&Redo")), QStringLiteral("&Redo\tCtrl+Y"));
}

// Undo of an edit of the 16-bit parameter gives back the value before it, step by step. The
// file holds half of weapon parameter 2, whose top bit the cell cannot show, and a name may
// hold bytes after a zero: undo gives those back as well.
void TestUndo::undoRestoresANarrowedValue()
{
    GameRecord* w = weapon();
    // The cell shows twice the held number in 32 bits: 2 * 0x80000003 is 0x100000006, of which 6
    // remains. Typing 10 makes the held value 5. An undo working from the shown 6 would give back
    // 3 and lose the top bit, so the undo step has to keep the held value.
    w->restoreParameter(2, 0x80000003u);
    const unsigned char name[] = {'a', 'b', 0, 'c', 'd'};
    w->name.load(name, sizeof name, nullptr);
    // The record was changed directly, without the document knowing, so the view must be told to
    // show the new values before the cell is read.
    editor_->view(Weapon)->OnUpdate(nullptr, 0, nullptr);
    QCOMPARE(editor_->cell(Weapon, 0, parameterColumn(2)), QByteArray("6"));
    QVERIFY(editor_->editCell(Weapon, 0, parameterColumn(2), QStringLiteral("10")));
    QVERIFY(editor_->editCell(Weapon, 0, nameColumn, QStringLiteral("x")));
    QCOMPARE(w->heldParameter(2), 5u);
    // The steps come back in reverse order: the first undo restores the name, the second the
    // parameter.
    editor_->press(Qt::CTRL | Qt::Key_Z);
    editor_->press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(w->heldParameter(2), 0x80000003u);
    // The array is built with the stored length. Taken as a plain C string, the name would end at
    // "ab" and the bytes after the zero would go unchecked.
    QCOMPARE(QByteArray(w->name.text(), int(w->name.storedLength())), QByteArray("ab\0cd", 5));

    GameRecord* unit = theDataSet->units.item(0);
    const uint32_t original = unit->getParameter(11);
    QVERIFY(editor_->editCell(Unit, 0, rank, QStringLiteral("1")));
    QVERIFY(editor_->editCell(Unit, 0, rank, QStringLiteral("7")));
    editor_->press(Qt::CTRL | Qt::Key_Z);
    // Two edits of the same cell are two steps: undo goes from 7 to 1 and then to the original,
    // and does not merge them into one.
    QCOMPARE(unit->getParameter(11), 1u);
    QCOMPARE(editor_->cell(Unit, 0, rank), QByteArray("1"));
    editor_->press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(unit->getParameter(11), original);
    // Every step has been undone. The values put straight into the weapon at the top never went
    // through the undo stack, so they do not count as a modification.
    QVERIFY(!editor_->document()->IsModified());
}

void TestUndo::undoOfANameEdit()
{
    const QByteArray original = weapon()->name.text();
    QVERIFY(editor_->editCell(Weapon, 0, nameColumn, QStringLiteral(u"Новое имя")));
    QVERIFY(editor_->document()->IsModified());
    QCOMPARE(menuText(QStringLiteral("&Undo")), QStringLiteral("&Undo Edit Name\tCtrl+Z"));
    editor_->press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(QByteArray(weapon()->name.text()), original);
    QCOMPARE(editor_->cell(Weapon, 0, nameColumn), original);
    editor_->press(Qt::CTRL | Qt::Key_Y);
    // The name is stored in Windows-1251 with one byte per character, 9 bytes here, where UTF-8
    // would need 17. Redo must bring back these bytes and not the text as typed.
    QCOMPARE(QByteArray(weapon()->name.text()), QByteArray("\xcd\xee\xe2\xee\xe5 \xe8\xec\xff"));
}

// The edited row moved (a sort) and another tab is in front: undo shows the cell where it is.
void TestUndo::undoShowsTheCellOnItsTabAndRow()
{
    // The record is held by pointer because its row number changes with the sort. rowOf() then
    // finds where it went.
    GameRecord* edited = theDataSet->ammo.item(3);
    // This is the largest 32-bit value, so the descending sort brings the row from place 3 to
    // place 0.
    QVERIFY(editor_->editCell(Ammo, 3, parameterColumn(1), QStringLiteral("4294967295")));
    editor_->ctrl(Ammo)->sortRows(parameterColumn(1), false);
    const int row = editor_->rowOf(Ammo, edited);
    QCOMPARE(row, 0);
    // Puts another tab in front and the focus elsewhere, so that undo has to bring back the tab,
    // the row and the focus by itself.
    editor_->click(Weapon, 2, damage);
    editor_->press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(editor_->tabs()->currentIndex(), int(Ammo));
    CReportCtrl* ctrl = editor_->ctrl(Ammo);
    QCOMPARE(ctrl->currentIndex(), ctrl->model()->index(row, parameterColumn(1)));
    // The cell is the only one selected, so no selection from before the undo is left beside it.
    QCOMPARE(ctrl->selectionModel()->selectedIndexes(), QModelIndexList{ctrl->model()->index(row, parameterColumn(1))});
    QVERIFY(ctrl->hasFocus());
    // Read at the same row as before the undo: the row does not move although its value no longer
    // belongs at the top of the sort.
    QCOMPARE(editor_->cell(Ammo, row, parameterColumn(1)), QByteArray::number(edited->getParameter(1)));
    // The line above compares the cell with the record and would also hold if nothing had been
    // undone. This one shows that the value did change.
    QVERIFY(edited->getParameter(1) != 4294967295u);
}

void TestUndo::reloadAndRestoreClearTheStack_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    // Each command asks one question here. Reload asks about the unsaved edit and gets No, Restore
    // asks for confirmation and gets Yes, so both go ahead and drop the edit.
    QTest::newRow("Reload, not saving") << QStringLiteral("&Reload") << QMessageBox::No;
    QTest::newRow("Restore, confirmed") << QStringLiteral("&Restore") << QMessageBox::Yes;
}

void TestUndo::reloadAndRestoreClearTheStack()
{
    QFETCH(QString, command);
    QFETCH(QMessageBox::StandardButton, answer);
    QVERIFY(editor_->editCell(Weapon, 0, damage, QStringLiteral("4242")));
    editor_->press(Qt::CTRL | Qt::Key_Z);
    // Leaves the document modified with a step on the undo stack when the command is given, so
    // there is something for it to clear.
    QVERIFY(editor_->editCell(Weapon, 0, damage, QStringLiteral("4343")));
    MessageBoxAnswerer answerer(answer);
    QVERIFY(editor_->choose(QStringLiteral("&File"), command));
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY(!editor_->document()->undoStack().canUndo());
    QVERIFY(!editor_->document()->undoStack().canRedo());
    QVERIFY(!editor_->frame()->commandAction(ID_EDIT_UNDO)->isEnabled());
    QVERIFY(!editor_->frame()->commandAction(ID_EDIT_REDO)->isEnabled());
    QVERIFY(!editor_->document()->IsModified());
    // The value is read after the command and not written into the test, as Reload takes it from
    // the data file and Restore from the backup.
    const QByteArray shown = editor_->cell(Weapon, 0, damage);
    // With the stack cleared the key must do nothing. A step left over would write a value from
    // before the load into the newly loaded data.
    editor_->press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(editor_->cell(Weapon, 0, damage), shown);
}

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
