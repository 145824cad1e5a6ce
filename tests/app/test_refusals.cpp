// Refusals where the user looks: a refused typed value stays in its cell's editor with the
// reason beneath it until it is mended or Esc gives the old value back, and nothing the user
// does meanwhile loses it; a refusal in the status bar goes at the next success; one too long
// for the status bar is a message box.
#include "tests/support/editorsession.h"

#include "framework/cdocument.h"
#include "framework/cframewnd.h"
#include "framework/cstatusbar.h"
#include "app/dvklumdoc.h"
#include "reportctrl/reportctrl.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

namespace {
// Weapon tab, first row, Parameter1: a decimal column of the sample game.
constexpr Tab tab = Weapon;
constexpr int row = 0;
constexpr int column = parameterColumn(0);

// What the user does with a refused text in the editor.
enum class Leave { Enter, Tab, Save, Exit, CloseWindow, OtherTab, OtherCell };
// What was refused into the status bar, and what succeeds afterwards.
enum class Refusal { Paste, NameCharacter };
enum class Success { EditInOtherTab, Undo, FillDown, Paste };
}

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(Refusal)
Q_DECLARE_METATYPE(Success)

class TestRefusals : public EditorTest {
    Q_OBJECT
private slots:
    void refusedEditWaits_data();
    void refusedEditWaits();
    void mendedTextIsTaken();
    void laterSuccessClearsTheRefusal_data();
    void laterSuccessClearsTheRefusal();
    void longRefusalIsAMessageBox_data();
    void longRefusalIsAMessageBox();

private:
    QString status() const { return editor_->frame()->findChild<CStatusBar*>()->currentMessage(); }
    QString caption() const
    {
        return editor_->ctrl(tab)->model()->headerData(column, Qt::Horizontal).toString().trimmed();
    }
};

void TestRefusals::refusedEditWaits_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::newRow("Enter again") << Leave::Enter;
    QTest::newRow("Tab") << Leave::Tab;
    QTest::newRow("Ctrl+S") << Leave::Save;
    QTest::newRow("Exit") << Leave::Exit;
    QTest::newRow("window closed") << Leave::CloseWindow;
    QTest::newRow("another tab") << Leave::OtherTab;
    QTest::newRow("a click on another cell") << Leave::OtherCell;
}

// The refused text is neither lost nor taken while the user goes on: the commands wait, the
// window stays, the cursor and the tab stay, until Esc gives the old value back.
void TestRefusals::refusedEditWaits()
{
    QFETCH(Leave, leave);
    const QByteArray file = game_->read(QStringLiteral("data/GameData/Data.set"));
    const QByteArray before = editor_->cell(tab, row, column);
    QVERIFY(editor_->editCell(tab, row, column, QStringLiteral("12abc")));
    QLineEdit* cellEditor = editor_->cellEditor(tab);
    QVERIFY(cellEditor);
    const QString reason = QStringLiteral("%1 takes a whole number from 0 to 4294967295").arg(caption());
    QCOMPARE(editor_->editNote(tab), reason);

    QPointer<CFrameWnd> frame = editor_->frame();
    MessageBoxAnswerer answerer(QMessageBox::Cancel);
    switch (leave) {
    case Leave::Enter:
        QTest::keyClick(cellEditor, Qt::Key_Return);
        break;
    case Leave::Tab:
        QTest::keyClick(cellEditor, Qt::Key_Tab);
        break;
    case Leave::Save:
        editor_->press(Qt::CTRL | Qt::Key_S);
        break;
    case Leave::Exit:
        editor_->choose(QStringLiteral("&File"), QStringLiteral("E&xit"));
        break;
    case Leave::CloseWindow:
        frame->close();
        break;
    case Leave::OtherTab:
        editor_->tabs()->setCurrentIndex(Unit);
        break;
    case Leave::OtherCell:
        QTest::mouseClick(editor_->ctrl(tab)->viewport(), Qt::LeftButton, {},
                          editor_->ctrl(tab)->visualRect(editor_->ctrl(tab)->model()->index(3, column + 1)).center());
        break;
    }
    QTest::qWait(20);
    QVERIFY(answerer.texts.isEmpty());
    QVERIFY(frame && frame->isVisible());
    QCOMPARE(editor_->tabs()->currentIndex(), int(tab));
    QCOMPARE(editor_->cellEditor(tab), cellEditor);
    QTRY_COMPARE(QApplication::focusWidget(), cellEditor);
    QCOMPARE(cellEditor->text(), QStringLiteral("12abc"));
    QCOMPARE(editor_->editNote(tab), reason);
    QCOMPARE(editor_->ctrl(tab)->currentIndex(), editor_->ctrl(tab)->model()->index(row, column));
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), file);
    QVERIFY(!editor_->document()->IsModified());

    QTest::keyClick(cellEditor, Qt::Key_Escape);
    QVERIFY(!editor_->cellEditor(tab));
    QCOMPARE(editor_->editNote(tab), QString());
    QCOMPARE(editor_->cell(tab, row, column), before);
    QVERIFY(!editor_->document()->IsModified());
    // Nothing waits any more.
    editor_->tabs()->setCurrentIndex(Unit);
    QCOMPARE(editor_->tabs()->currentIndex(), int(Unit));
}

// The text mended in the editor is taken at the next Enter, and the note goes.
void TestRefusals::mendedTextIsTaken()
{
    QVERIFY(editor_->editCell(tab, row, column, QStringLiteral("12abc")));
    QLineEdit* cellEditor = editor_->cellEditor(tab);
    QVERIFY(cellEditor);
    QTest::keyClick(cellEditor, Qt::Key_Backspace);
    QTest::keyClick(cellEditor, Qt::Key_Backspace);
    QTest::keyClick(cellEditor, Qt::Key_Backspace);
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QVERIFY(!editor_->cellEditor(tab));
    QCOMPARE(editor_->editNote(tab), QString());
    QCOMPARE(editor_->cell(tab, row, column), QByteArray("12"));
    QVERIFY(editor_->document()->IsModified());
    // Enter moved the cursor down, as after any edit.
    QCOMPARE(editor_->ctrl(tab)->currentIndex(), editor_->ctrl(tab)->model()->index(row + 1, column));
}

void TestRefusals::laterSuccessClearsTheRefusal_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<Success>("success");
    QTest::addColumn<QString>("after"); // the status bar's text after the success
    QTest::newRow("paste, then an edit in another tab") << Refusal::Paste << Success::EditInOtherTab << QString();
    QTest::newRow("paste, then Undo") << Refusal::Paste << Success::Undo << QString();
    QTest::newRow("paste, then Fill Down") << Refusal::Paste << Success::FillDown << QString();
    QTest::newRow("name character, then Undo") << Refusal::NameCharacter << Success::Undo << QString();
    QTest::newRow("name character, then a paste")
        << Refusal::NameCharacter << Success::Paste << QStringLiteral("Pasted 1 row by position");
}

void TestRefusals::laterSuccessClearsTheRefusal()
{
    QFETCH(Refusal, refusal);
    QFETCH(Success, success);
    QFETCH(QString, after);
    // An edit to undo later.
    const QByteArray original = editor_->cell(tab, row, column);
    QVERIFY(editor_->editCell(tab, row, column, QStringLiteral("4242")));
    switch (refusal) {
    case Refusal::Paste:
        editor_->click(tab, row, column);
        QApplication::clipboard()->clear();
        editor_->press(Qt::CTRL | Qt::Key_V);
        QCOMPARE(status(), QStringLiteral("Nothing pasted: the Clipboard holds no text"));
        break;
    case Refusal::NameCharacter:
        editor_->click(tab, row, nameColumn);
        typeText(editor_->ctrl(tab), QStringLiteral(u"ä"));
        QVERIFY(status().startsWith(QStringLiteral("Name takes a name")));
        break;
    }
    switch (success) {
    case Success::EditInOtherTab:
        QVERIFY(editor_->editCell(Unit, 0, parameterColumn(0), QStringLiteral("7")));
        break;
    case Success::Undo:
        editor_->press(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(editor_->cell(tab, row, column), original);
        break;
    case Success::FillDown:
        editor_->click(tab, row, column);
        QTest::mouseClick(editor_->ctrl(tab)->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          editor_->ctrl(tab)->visualRect(editor_->ctrl(tab)->model()->index(row + 1, column)).center());
        editor_->press(Qt::CTRL | Qt::Key_D);
        QCOMPARE(editor_->cell(tab, row + 1, column), QByteArray("4242"));
        break;
    case Success::Paste:
        editor_->click(tab, row + 1, column);
        QApplication::clipboard()->setText(QStringLiteral("5"));
        editor_->press(Qt::CTRL | Qt::Key_V);
        QCOMPARE(editor_->cell(tab, row + 1, column), QByteArray("5"));
        break;
    }
    QCOMPARE(status(), after);
}

void TestRefusals::longRefusalIsAMessageBox_data()
{
    QTest::addColumn<int>("width"); // of the window
    QTest::addColumn<bool>("box");
    QTest::newRow("fits the status bar") << 1600 << false;
    QTest::newRow("longer than the status bar") << 400 << true;
}

// A refusal the status bar would cut is shown whole in a message box instead.
void TestRefusals::longRefusalIsAMessageBox()
{
    QFETCH(int, width);
    QFETCH(bool, box);
    editor_->frame()->resize(width, 500);
    editor_->click(tab, row, column);
    QApplication::clipboard()->setText(QStringLiteral("x"));
    const QString reason = QStringLiteral("Nothing pasted: \"x\" in row 1, %1: %1 takes a whole number from 0 to 4294967295")
                               .arg(caption());
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    editor_->press(Qt::CTRL | Qt::Key_V);
    QCOMPARE(answerer.texts, box ? QStringList{reason} : QStringList());
    QCOMPARE(status(), box ? QString() : reason);
    QVERIFY(!editor_->document()->IsModified());
}

QTEST_MAIN(TestRefusals)
#include "test_refusals.moc"
