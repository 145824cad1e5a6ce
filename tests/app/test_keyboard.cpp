// The editor as a keyboard user meets it: where the keys go at start, after a tab change,
// Reload and Restore, and the spreadsheet keys of the grid.
#include "tests/support/editorsession.h"

#include "framework/cframewnd.h"
#include "app/dvklumdoc.h"
#include "reportctrl/reportctrl.h"

#include "dataset/dataset.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {
}

// Drives the editor with simulated key presses and clicks, then compares three results: the widget
// holding the focus, the current cell of a grid, and the values stored in the document or shown in
// cells. The tests work through the inherited editor_ and count on starting in the Weapon tab with
// the cursor on the first name. Typing goes to whichever widget has the focus rather than to a
// chosen grid, so a misplaced focus shows up as a wrong cell or value. The _data functions supply
// the rows that the tests of the same name fetch.
class TestKeyboard : public EditorTest {
    Q_OBJECT
private slots:

    void typingAtStartEditsTheFirstName();
    void tabKeysSwitchFromAnywhere_data();
    void tabKeysSwitchFromAnywhere();
    void typingAfterCtrlTabEditsTheAmmoTab();
    void reloadAndRestoreGiveTheGridTheKeys_data();
    void reloadAndRestoreGiveTheGridTheKeys();
    void enterEditsAndMovesDown();
    void clickOnIdThenTypingLeavesTheName();

private:
    // Packs the current cell as x = row and y = column, so one QCOMPARE checks both; with no
    // current cell the result is (-1, -1).
    QPoint cursor(int tab) const;
    // Types text where the keys go now, then Enter.
    void typeAndEnter(const QString& text);

};

QPoint TestKeyboard::cursor(int tab) const
{
    const QModelIndex current = editor_->ctrl(tab)->currentIndex();
    return {current.row(), current.column()};
}

void TestKeyboard::typeAndEnter(const QString& text)
{
    // Each key goes where the focus is then: the first starts the edit, the rest go to the editor.
    for (const QChar c : text) {
        // Looked up anew for each character, because the first one moves the focus from the grid
        // to the cell editor it opens.
        QWidget* target = QApplication::focusWidget();
        // A failure here leaves only this helper: the calling test is marked failed but runs on.
        QVERIFY(target);
        typeText(target, QString(c));
    }
    editor_->press(Qt::Key_Return);
}

void TestKeyboard::typingAtStartEditsTheFirstName()
{
    // Nothing has been clicked yet, so the grid must have taken the focus by itself at start.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor_->ctrl(Weapon)));
    QCOMPARE(cursor(Weapon), QPoint(0, nameColumn));
    typeAndEnter(QStringLiteral("Zweihander"));
    QCOMPARE(QByteArray(editor_->document()->dataSet().weapons.item(0)->name.text()), QByteArray("Zweihander"));
    QCOMPARE(cursor(Weapon), QPoint(1, nameColumn));
}

void TestKeyboard::tabKeysSwitchFromAnywhere_data()
{
    // The types must match those in QFETCH exactly, hence the int() around the tab values below.
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("tab");
    QTest::newRow("Ctrl+Tab") << (Qt::CTRL | Qt::Key_Tab) << int(Ammo);
    QTest::newRow("Ctrl+PgDn") << (Qt::CTRL | Qt::Key_PageDown) << int(Ammo);
    QTest::newRow("Ctrl+Shift+Tab") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Tab) << int(Stuff);
    QTest::newRow("Ctrl+PgUp") << (Qt::CTRL | Qt::Key_PageUp) << int(Stuff);
}

// From the grid, from an open cell editor and from the tab bar.
void TestKeyboard::tabKeysSwitchFromAnywhere()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(int, tab);
    editor_->press(keys);
    QCOMPARE(editor_->tabs()->currentIndex(), tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor_->ctrl(tab)));

    // Going back to Weapon must also hand its grid the focus, or F2 below would open no editor.
    editor_->tabs()->setCurrentIndex(Weapon);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor_->ctrl(Weapon)));
    editor_->press(Qt::Key_F2);
    // Proves that the next key press really starts from an open cell editor.
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    editor_->press(keys);
    QCOMPARE(editor_->tabs()->currentIndex(), tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor_->ctrl(tab)));

    editor_->tabs()->setCurrentIndex(Weapon);
    editor_->tabs()->tabBar()->setFocus();
    editor_->press(keys);
    QCOMPARE(editor_->tabs()->currentIndex(), tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor_->ctrl(tab)));
}

void TestKeyboard::typingAfterCtrlTabEditsTheAmmoTab()
{
    editor_->press(Qt::CTRL | Qt::Key_Tab);
    typeAndEnter(QStringLiteral("Slug"));
    DataSet& data = editor_->document()->dataSet();
    QCOMPARE(QByteArray(data.ammo.item(0)->name.text()), QByteArray("Slug"));
    // The same row in Weapon must stay untouched, which shows the keys did not reach the grid that
    // was left.
    QVERIFY(QByteArray(data.weapons.item(0)->name.text()) != QByteArray("Slug"));
}

void TestKeyboard::reloadAndRestoreGiveTheGridTheKeys_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("Reload") << QStringLiteral("&Reload");
    QTest::newRow("Restore") << QStringLiteral("&Restore");
}

// The cursor comes back where it was in each tab, and the keys go to the active grid.
void TestKeyboard::reloadAndRestoreGiveTheGridTheKeys()
{
    QFETCH(QString, item);
    // Moves the cursor in Unit only; Weapon keeps its starting cell, so the checks below cover
    // both an active and an inactive tab.
    editor_->click(Unit, 3, parameterColumn(2));
    // Takes the focus off the grid, so the later focus check passes only if the command gives it
    // back.
    editor_->tabs()->tabBar()->setFocus();
    // Has to exist before the menu command runs, since a modal question would hold that call until
    // answered.
    MessageBoxAnswerer answerer(QMessageBox::Yes);
    QVERIFY(editor_->choose(QStringLiteral("&File"), item));
    // The window manager activates the window again once a question has gone.
    QApplication::setActiveWindow(editor_->frame());
    QCOMPARE(editor_->tabs()->currentIndex(), int(Unit));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor_->ctrl(Unit)));
    QCOMPARE(cursor(Unit), QPoint(3, parameterColumn(2)));
    QCOMPARE(cursor(Weapon), QPoint(0, nameColumn));
    // The selection is the cursor's cell again.
    CReportCtrl* unit = editor_->ctrl(Unit);
    QCOMPARE(unit->selectionModel()->selectedIndexes(), QModelIndexList{unit->model()->index(3, parameterColumn(2))});
}

void TestKeyboard::enterEditsAndMovesDown()
{
    editor_->click(Weapon, 0, parameterColumn(0));
    // On a cell that is not being edited, Enter opens the editor with the present text instead of
    // moving down.
    editor_->press(Qt::Key_Return);
    auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(cellEditor);
    QCOMPARE(cellEditor->text(), QString::fromLatin1(editor_->cell(Weapon, 0, parameterColumn(0))));
    // Replaces the old text rather than adding to it: the cell ends up as exactly 11.
    typeText(cellEditor, QStringLiteral("11"));
    editor_->press(Qt::Key_Return);
    // The Enter before this moved the cursor to row 1, so 12 lands there and its own Enter moves
    // on to row 2.
    typeAndEnter(QStringLiteral("12"));
    // Two calls, each asking for the focus again: 1 goes to the grid and opens the editor, 3 goes
    // to that editor.
    typeText(QApplication::focusWidget(), QStringLiteral("1"));
    typeText(QApplication::focusWidget(), QStringLiteral("3"));
    // Tab takes the text as Enter does, but moves right: from row 2, parameter column 0, to
    // parameter column 1 of the same row.
    editor_->press(Qt::Key_Tab);
    QCOMPARE(editor_->cell(Weapon, 0, parameterColumn(0)), QByteArray("11"));
    QCOMPARE(editor_->cell(Weapon, 1, parameterColumn(0)), QByteArray("12"));
    QCOMPARE(editor_->cell(Weapon, 2, parameterColumn(0)), QByteArray("13"));
    QCOMPARE(cursor(Weapon), QPoint(2, parameterColumn(1)));
}

void TestKeyboard::clickOnIdThenTypingLeavesTheName()
{
    const QByteArray name = editor_->cell(Weapon, 2, nameColumn);
    const QByteArray id = editor_->cell(Weapon, 2, idColumn);
    editor_->click(Weapon, 2, idColumn);
    // The id cell does not keep the cursor: a click there lands on the first parameter column of
    // the same row, which is why the 5 typed next ends up in that column.
    QCOMPARE(cursor(Weapon), QPoint(2, parameterColumn(0)));
    typeAndEnter(QStringLiteral("5"));
    QCOMPARE(editor_->cell(Weapon, 2, nameColumn), name);
    QCOMPARE(editor_->cell(Weapon, 2, idColumn), id);
    QCOMPARE(editor_->cell(Weapon, 2, parameterColumn(0)), QByteArray("5"));
}

// Supplies main() with a QApplication; the .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
