// Tests of in-place editing in the report control, driven through mouse and keys.
#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportsource.h"
#include "reportctrl/reportview.h"
#include "tests/support/typetext.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <memory>

namespace {

// Records the notifications and answers them with the results set.
class EditView : public CReportView {
public:
    using CReportView::CReportView;

    // What OnBeginEdit returns: 0 lets the editor open, 1 keeps it shut, as beginEditRefused
    // shows.
    int beginResult = 0;
    // What OnEndEdit returns when the text is not refused: 0 puts the text into the cell, 1 leaves
    // the cell's old text. After either the editor closes.
    int endResult = 0;
    // Runs inside OnEndEdit, before the control gets its answer, so a test can change its data
    // there as the owner of the cells would.
    std::function<void(const ReportEditInfo&)> onEnd;
    bool refuse = false; // end-edit refuses the text
    QList<ReportEditInfo> notes;

protected:
    int OnBeginEdit(ReportEditInfo& info) override
    {
        // The copy is taken as the control sent it. Tests count these entries, so each
        // notification must add exactly one.
        notes.append(info);
        return beginResult;
    }
    int OnEndEdit(ReportEditInfo& info) override
    {
        // Recorded before refused and reason are filled in, so the entry in notes does not show
        // this view's answer.
        notes.append(info);
        info.refused = refuse;
        if (refuse)
            info.reason = QStringLiteral("Parameter1 takes an even number");
        if (onEnd)
            onEnd(info);
        // A refusal wins over endResult: with refuse set the result is 1 even where endResult is
        // 0.
        return refuse ? 1 : endResult;
    }
};

// How an edit is started, and how it is ended.
enum class Start { Click, Type, TypeCyrillic, F2, Enter, DoubleClick };
enum class End { Enter, Tab, Escape, FocusLoss };

// Only the addresses of these elements matter, and their values are never read. The address of
// rowData[1] is the row data of row 1, and the notifications are checked against it.
int rowData[3];

// The cells of the virtual mode, held by row data.
class CellSource : public CReportSource {
public:
    QByteArrayView cellText(int, int column, void* data, char*) const override
    {
        // The row is found from its data, not from the row number passed in: &rowData[1] - rowData
        // is 1. Any row data from outside the array would index past the texts. The returned view
        // points into texts, so it holds only until that entry changes.
        return texts[static_cast<int*>(data) - rowData][column];
    }
    void sortKey(int, int, void*, std::uint64_t&, std::string&) const override { }

    QByteArray texts[3][4] = {{"Alpha", "1", "10", "7"}, {"Beta", "2", "20", "7"}, {"Gamma", "3", "30", "7"}};
};

} // namespace

// The macro has to stand at global scope, so these follow the unnamed namespace. They let the
// enums travel through the test data tables.
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(End)
Q_DECLARE_METATYPE(EditStart)
Q_DECLARE_METATYPE(EditEnd)

class TestReportEdit : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around every test function and every data row, so no row sees
    // the edits or notes of the one before.
    void init();
    void cleanup();

    void editStarts_data();
    void editStarts();
    void beginEditRefused();
    void withoutCellFocusNothingEdits();
    void editEnds_data();
    void editEnds();
    void refusedTextStaysInTheCell_data();
    void refusedTextStaysInTheCell();
    void shiftTabMovesLeft();
    void noteTakesTheToolTipColours();
    void hidingAColumnWithARefusedEdit_data();
    void hidingAColumnWithARefusedEdit();
    void upAndDownEndTheEdit_data();
    void upAndDownEndTheEdit();
    void textOutsideTheCodePageIsRefused();
    void firstCharacterOutsideTheCodePage();
    void controlCharactersOfTheCellStay();
    void idColumnNeverTakesTheFocus();
    void virtualCellShowsTheSourcesTextAfterTheEdit_data();
    void virtualCellShowsTheSourcesTextAfterTheEdit();
    void cursorFrameIsPainted();

private:
    void setUpView(quint32 style);
    void click(int row, int column);
    bool startTyping(int row, int column);
    QLineEdit* editor() const;
    QByteArray cellText(int row, int column) const;

    // Owns the view and the line edit beside it through Qt's parent links. The raw pointers below
    // are valid only while this window lives, and setUpView renews them.
    std::unique_ptr<QWidget> window_;
    // Watches the model of the current control and must be dropped before the window that holds
    // it.
    std::unique_ptr<QAbstractItemModelTester> tester_;
    EditView* view_ = nullptr;
    CReportCtrl* ctrl_ = nullptr;
    QLineEdit* other_ = nullptr;
};

void TestReportEdit::init()
{
    setUpView(0x1033);
}

void TestReportEdit::setUpView(quint32 style)
{
    // A test may call setUpView again after init has done so. The tester goes first because the
    // old control and its model die when window_ is replaced.
    tester_.reset();
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    view_ = new EditView(window_.get());
    other_ = new QLineEdit(window_.get());
    layout->addWidget(view_);
    layout->addWidget(other_);
    // The style is in place before the initial update, and the control is fetched only after it.
    view_->setViewStyle(style);
    view_->OnInitialUpdate();
    ctrl_ = view_->GetReportCtrl();
    // Every change of the table keeps to Qt's rules for models, or the test fails.
    tester_ = std::make_unique<QAbstractItemModelTester>(ctrl_->model(),
                                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    ctrl_->DefineColumn(0, 0x84000, -1, "Name");
    ctrl_->DefineColumn(1, 0x4094001, -1, "  ID  ");
    ctrl_->DefineColumn(2, 0x84001, 80, "Parameter1");
    ctrl_->DefineColumn(3, 0x84001, 80, "Parameter2");
    for (int column = 0; column < 4; ++column)
        ctrl_->ShowColumn(column, column);
    // The control holds one byte per letter, while the editor shows Unicode, so the second name
    // exercises the conversion in both directions.
    const char* names[] = {"Alpha", "\xc1\xe5\xf2\xe0", "Gamma"}; // the second is Бета
    for (int row = 0; row < 3; ++row) {
        // Row r gets ID r + 1 and Parameter1 10 * (r + 1): row 1 reads 2 and 20, which is the "20"
        // that most tests start from.
        ctrl_->InsertRow(row, &rowData[row]);
        ctrl_->SetCellText(row, 0, names[row]);
        ctrl_->SetCellText(row, 1, QByteArray::number(row + 1).constData());
        ctrl_->SetCellText(row, 2, QByteArray::number(10 * (row + 1)).constData());
        ctrl_->SetCellText(row, 3, "7");
    }
    window_->resize(800, 300);
    window_->show();
    // Without an active window there is no focus widget, so editor() would find nothing and the
    // tests of focus would fail.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TestReportEdit::cleanup()
{
    // Same order as in setUpView: the tester lets go of the model before the window destroys it.
    tester_.reset();
    window_.reset();
}

void TestReportEdit::click(int row, int column)
{
    // visualRect answers in viewport coordinates, so the mouse event goes to the viewport; key
    // presses go to the control itself.
    const QRect cell = ctrl_->visualRect(ctrl_->model()->index(row, column));
    QTest::mouseClick(ctrl_->viewport(), Qt::LeftButton, {}, cell.center());
}

// Clicks the cell and types 9 there, as a user starts an edit; false when no editor opens.
bool TestReportEdit::startTyping(int row, int column)
{
    // This click is meant only to place the cursor, so the cell must not be the current one yet: a
    // click on the focused cell starts an edit by itself. The 9 then replaces the old text, so the
    // editor holds "9", not "209".
    click(row, column);
    QTest::keyClick(ctrl_, '9');
    return QTest::qWaitFor([this] { return editor() != nullptr; });
}

QLineEdit* TestReportEdit::editor() const
{
    // The editor is known by its focus: a focused line edit that is not other_. The result is
    // therefore null also while an open editor has lost the focus, and tests that move the focus
    // keep their own pointer.
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return focused != other_ ? focused : nullptr;
}

QByteArray TestReportEdit::cellText(int row, int column) const
{
    char text[256];
    // The array is built from the returned length rather than up to a terminator, so comparisons
    // cover every byte the control reports.
    const int length = ctrl_->GetCellText(row, column, text, sizeof text);
    return QByteArray(text, length);
}

void TestReportEdit::editStarts_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<EditStart>("reason");
    QTest::addColumn<QString>("editorText");
    // Starts by mouse, F2 or Enter show the cell's text; starts by typing show only the typed
    // character, which replaces it. A double-click is reported with the same reason as a click.
    QTest::newRow("click on the focused cell") << Start::Click << EditStart::Click << QStringLiteral(u"Бета");
    QTest::newRow("typing") << Start::Type << EditStart::Typing << QStringLiteral(u"x");
    QTest::newRow("typing a Cyrillic letter") << Start::TypeCyrillic << EditStart::Typing << QStringLiteral(u"ж");
    QTest::newRow("F2") << Start::F2 << EditStart::F2 << QStringLiteral(u"Бета");
    QTest::newRow("Enter") << Start::Enter << EditStart::Enter << QStringLiteral(u"Бета");
    QTest::newRow("double-click") << Start::DoubleClick << EditStart::Click << QStringLiteral(u"Бета");
}

void TestReportEdit::editStarts()
{
    QFETCH(Start, start);
    QFETCH(EditStart, reason);
    QFETCH(QString, editorText);
    // The first click only moves the cursor here, with no notification and no editor. Each start
    // below relies on the cell already being the focused one.
    click(1, 0);
    QVERIFY(view_->notes.isEmpty());
    QVERIFY(!editor());
    switch (start) {
    case Start::Click:
        click(1, 0);
        break;
    case Start::Type:
        QTest::keyClick(ctrl_, 'x');
        break;
    case Start::TypeCyrillic:
        typeText(ctrl_, QStringLiteral(u"ж"));
        break;
    case Start::Enter:
        QTest::keyClick(ctrl_, Qt::Key_Return);
        break;
    case Start::DoubleClick:
        QTest::mouseDClick(ctrl_->viewport(), Qt::LeftButton, {},
                           ctrl_->visualRect(ctrl_->model()->index(1, 0)).center());
        break;
    case Start::F2:
        QTest::keyClick(ctrl_, Qt::Key_F2);
        break;
    }

    // The editor may open some time after the event, so the test waits for it.
    QTRY_VERIFY(editor());
    QCOMPARE(editor()->text(), editorText);
    // One start gives one notification, also for the double-click, which is made of two clicks.
    QCOMPARE(view_->notes.size(), 1);
    const ReportEditInfo& begin = view_->notes.front();
    QCOMPARE(begin.sender, ctrl_);
    QCOMPARE(begin.code, ReportNotification::BeginEdit);
    QCOMPARE(begin.row, 1);
    QCOMPARE(begin.column, 0);
    QCOMPARE(begin.start, reason);
    // The notification carries the cell's own bytes even when typing started the edit and the
    // editor shows just "x" or "ж".
    QCOMPARE(begin.text, QByteArray("\xc1\xe5\xf2\xe0"));
    QCOMPARE(begin.rowData, &rowData[1]);
}

void TestReportEdit::beginEditRefused()
{
    view_->beginResult = 1;
    click(1, 2);
    click(1, 2);
    QTest::keyClick(ctrl_, Qt::Key_F2);
    QTest::keyClick(ctrl_, '5');
    // The first click only places the cursor; the second click, F2 and the typed 5 each ask the
    // view once, which makes 3.
    QCOMPARE(view_->notes.size(), 3);
    QVERIFY(!editor());
    QCOMPARE(cellText(1, 2), QByteArray("20"));
}

void TestReportEdit::withoutCellFocusNothingEdits()
{
    // Replaces the view that init made. This style differs from the one in init by the bit 0x1000
    // alone, and without it the view is not even asked.
    setUpView(0x0033);
    click(1, 2);
    click(1, 2);
    QTest::keyClick(ctrl_, Qt::Key_F2);
    QTest::keyClick(ctrl_, '5');
    QVERIFY(view_->notes.isEmpty());
    QVERIFY(!editor());
}

void TestReportEdit::editEnds_data()
{
    QTest::addColumn<End>("end");
    QTest::addColumn<int>("result");
    QTest::addColumn<EditEnd>("reason");
    QTest::addColumn<QByteArray>("text"); // of the notification
    QTest::addColumn<QByteArray>("cell");
    // Result 0 stores the typed 42 and result 1 keeps 20. Losing the focus counts as an accepted
    // end and is reported as EditEnd::Enter.
    QTest::newRow("Enter, 0") << End::Enter << 0 << EditEnd::Enter << QByteArray("42") << QByteArray("42");
    QTest::newRow("Enter, 1") << End::Enter << 1 << EditEnd::Enter << QByteArray("42") << QByteArray("20");
    QTest::newRow("Tab, 0") << End::Tab << 0 << EditEnd::Tab << QByteArray("42") << QByteArray("42");
    QTest::newRow("Tab, 1") << End::Tab << 1 << EditEnd::Tab << QByteArray("42") << QByteArray("20");
    QTest::newRow("focus loss, 0") << End::FocusLoss << 0 << EditEnd::Enter << QByteArray("42") << QByteArray("42");
    QTest::newRow("focus loss, 1") << End::FocusLoss << 1 << EditEnd::Enter << QByteArray("42") << QByteArray("20");
    // Esc cancels: the notification carries the cell's text, and the cell stays.
    QTest::newRow("Esc, 0") << End::Escape << 0 << EditEnd::Escape << QByteArray("20") << QByteArray("20");
    QTest::newRow("Esc, 1") << End::Escape << 1 << EditEnd::Escape << QByteArray("20") << QByteArray("20");
}

void TestReportEdit::editEnds()
{
    QFETCH(End, end);
    QFETCH(int, result);
    QFETCH(EditEnd, reason);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, cell);
    view_->endResult = result;
    click(1, 2);
    click(1, 2);
    QTRY_VERIFY(editor());
    QCOMPARE(editor()->text(), QStringLiteral(u"20"));
    // The editor opens with its text selected, so the typed digits replace it: the result is 42,
    // not 2042.
    QTest::keyClicks(editor(), QStringLiteral(u"42"));
    switch (end) {
    case End::Enter:
        QTest::keyClick(editor(), Qt::Key_Return);
        break;
    case End::Tab:
        QTest::keyClick(editor(), Qt::Key_Tab);
        break;
    case End::Escape:
        QTest::keyClick(editor(), Qt::Key_Escape);
        break;
    case End::FocusLoss:
        QTest::mouseClick(other_, Qt::LeftButton);
        break;
    }
    // One notification for the beginning and one for the end.
    QTRY_COMPARE(view_->notes.size(), 2);
    const ReportEditInfo& info = view_->notes.back();
    QCOMPARE(info.sender, ctrl_);
    QCOMPARE(info.code, ReportNotification::EndEdit);
    QCOMPARE(info.row, 1);
    QCOMPARE(info.column, 2);
    QCOMPARE(info.end, reason);
    QCOMPARE(info.text, text);
    QVERIFY(info.textFits);
    QCOMPARE(info.rowData, &rowData[1]);
    // The cell can change only after OnEndEdit has returned its result, so its text is awaited
    // separately from the notification.
    QTRY_COMPARE(cellText(1, 2), cell);
    QVERIFY(!editor());
    QCOMPARE(QApplication::focusWidget(), end == End::FocusLoss ? static_cast<QWidget*>(other_) : ctrl_);
    // Enter moves the cursor one row down, Tab one cell right; Esc and focus loss leave it.
    QCOMPARE(ctrl_->currentIndex().column(), end == End::Tab ? 3 : 2);
    // The cursor moves the same way for results 0 and 1: with 1 the cell keeps 20, yet Enter still
    // goes down. Only a refusal holds the cursor.
    QCOMPARE(ctrl_->currentIndex().row(), end == End::Enter ? 2 : 1);
}

// The ways of leaving a cell whose text the owner refused.
enum class Leave { Enter, Tab, ShiftTab, OtherWidget, OtherCell, HeaderClick, Commit };
Q_DECLARE_METATYPE(Leave)

void TestReportEdit::refusedTextStaysInTheCell_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<bool>("asksAgain"); // the owner is asked again about the same text
    // The three keys pressed in the editor put the question to the owner once more. The other ways
    // lead back to the editor on the strength of the refusal already given.
    QTest::newRow("Enter") << Leave::Enter << true;
    QTest::newRow("Tab") << Leave::Tab << true;
    QTest::newRow("Shift+Tab") << Leave::ShiftTab << true;
    QTest::newRow("focus to another widget") << Leave::OtherWidget << false;
    QTest::newRow("click on another cell") << Leave::OtherCell << false;
    QTest::newRow("click on a header") << Leave::HeaderClick << false;
    QTest::newRow("commitEdit") << Leave::Commit << false;
}

// A refused text stays in the editor with the owner's reason beneath the cell, whatever the
// user does to leave it, until Esc gives the old value back.
void TestReportEdit::refusedTextStaysInTheCell()
{
    QFETCH(Leave, leave);
    QFETCH(bool, asksAgain);
    // Puts higher rows first: for rows 0 and 2 it gives 2, so row 0 comes after row 2. A sort
    // caused by the header click would thus move Alpha off the top, where the check below would
    // notice it.
    ctrl_->SetCompareFunction([](int row1, int, int row2, int, void*) { return row2 - row1; }, nullptr);
    view_->refuse = true;
    QVERIFY(startTyping(1, 2));
    // Kept because editor() is null while the focus is elsewhere, and because the focus must come
    // back to this very widget, not to a new editor.
    QLineEdit* cellEditor = editor();
    QTest::keyClick(cellEditor, Qt::Key_Return);
    const QString reason = QStringLiteral("Parameter1 takes an even number");
    auto* note = ctrl_->viewport()->findChild<QLabel*>();
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), reason);
    QCOMPARE(cellEditor->accessibleDescription(), reason);
    // Beneath the cell, not over it.
    const QRect cell = ctrl_->visualRect(ctrl_->model()->index(1, 2));
    // QRect::bottom() is the last row of pixels inside the cell: with top 30 and height 20 it is
    // 49, and the note starts at 50.
    QCOMPARE(note->geometry().top(), cell.bottom() + 1);
    QCOMPARE(note->geometry().left(), cell.left());
    // Counted after the first refusal, so that only notifications caused by leaving are measured.
    const qsizetype asked = view_->notes.size();

    switch (leave) {
    case Leave::Enter:
        QTest::keyClick(cellEditor, Qt::Key_Return);
        break;
    case Leave::Tab:
        QTest::keyClick(cellEditor, Qt::Key_Tab);
        break;
    case Leave::ShiftTab:
        QTest::keyClick(cellEditor, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Leave::OtherWidget:
        QTest::mouseClick(other_, Qt::LeftButton);
        break;
    case Leave::OtherCell:
        click(2, 3);
        break;
    case Leave::HeaderClick: {
        QHeaderView* header = ctrl_->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        break;
    }
    case Leave::Commit:
        // While a refused text is open, commitEdit answers false; once Esc has closed the editor
        // it answers true, as the last line of the test checks.
        QVERIFY(!ctrl_->commitEdit());
        break;
    }
    // Some ways of leaving take the focus away for a moment, so its return is awaited.
    QTRY_COMPARE(QApplication::focusWidget(), cellEditor);
    QCOMPARE(cellEditor->text(), QStringLiteral("9"));
    QVERIFY(note->isVisible());
    QCOMPARE(view_->notes.size(), asked + (asksAgain ? 1 : 0));
    QCOMPARE(ctrl_->currentIndex(), ctrl_->model()->index(1, 2));
    QCOMPARE(cellText(0, 0), QByteArray("Alpha")); // not sorted
    QCOMPARE(cellText(1, 2), QByteArray("20"));

    // The view still refuses, yet Esc closes the editor: a refusal holds back only text that would
    // be stored.
    QTest::keyClick(cellEditor, Qt::Key_Escape);
    QVERIFY(!editor());
    QVERIFY(!note->isVisible());
    QCOMPARE(view_->notes.back().end, EditEnd::Escape);
    QCOMPARE(cellText(1, 2), QByteArray("20"));
    QCOMPARE(ctrl_->currentIndex(), ctrl_->model()->index(1, 2));
    QVERIFY(ctrl_->commitEdit());
}

void TestReportEdit::shiftTabMovesLeft()
{
    click(1, 3);
    QTest::keyClick(ctrl_, Qt::Key_F2);
    QTRY_VERIFY(editor());
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier.
    QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(ctrl_->currentIndex(), ctrl_->model()->index(1, 2));
}

// The note is drawn as a tooltip is in the grid's palette, and follows it into a dark one.
void TestReportEdit::noteTakesTheToolTipColours()
{
    view_->refuse = true;
    QVERIFY(startTyping(1, 2));
    QTest::keyClick(editor(), Qt::Key_Return);
    auto* note = ctrl_->viewport()->findChild<QLabel*>();
    QVERIFY(note && note->isVisible());
    // Reads the note's palette anew on each call, so the same check serves before and after the
    // change of palette.
    const auto colours = [note] {
        return std::pair(note->palette().color(QPalette::Window), note->palette().color(QPalette::WindowText));
    };
    const QPalette& grid = ctrl_->palette();
    QCOMPARE(colours(), std::pair(grid.color(QPalette::ToolTipBase), grid.color(QPalette::ToolTipText)));
    // A copy, changed and then set on the grid. The note that is already showing must take the new
    // colours without another refusal.
    QPalette dark = ctrl_->palette();
    dark.setColor(QPalette::ToolTipBase, QColor(40, 40, 48));
    dark.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    ctrl_->setPalette(dark);
    QCOMPARE(colours(), std::pair(QColor(40, 40, 48), QColor(230, 230, 230)));
}

void TestReportEdit::hidingAColumnWithARefusedEdit_data()
{
    QTest::addColumn<int>("column"); // hidden with the header's menu
    QTest::addColumn<bool>("stays"); // the refused edit
    QTest::newRow("another column") << 3 << true;
    QTest::newRow("the edited column") << 2 << false;
}

// The edited column hidden, its refused text is given up as Esc gives it up; another column
// hidden, the editor stays on its cell.
void TestReportEdit::hidingAColumnWithARefusedEdit()
{
    QFETCH(int, column);
    QFETCH(bool, stays);
    view_->refuse = true;
    QVERIFY(startTyping(1, 2));
    QLineEdit* cellEditor = editor();
    QTest::keyClick(cellEditor, Qt::Key_Return);
    // The test emits the header's signal itself in place of a menu choice, and the control hides
    // the column before the emit returns.
    emit ctrl_->GetHeader()->sectionShownChanged(column, false);
    QVERIFY(ctrl_->horizontalHeader()->isSectionHidden(column));
    // Only the addresses are compared. Once its column is hidden the editor may be gone, so
    // cellEditor is used further only where the edit stays.
    QCOMPARE(editor() == cellEditor, stays);
    QCOMPARE(view_->notes.back().end, stays ? EditEnd::Enter : EditEnd::Escape);
    QCOMPARE(cellText(1, 2), QByteArray("20"));
    if (stays)
        QCOMPARE(cellEditor->geometry().center(), ctrl_->visualRect(ctrl_->model()->index(1, 2)).center());
}

void TestReportEdit::upAndDownEndTheEdit_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("row"); // of the cursor afterwards
    // The edit is in row 1, so Down leads to 2 and Up to 0; refused, both leave the cursor in 1.
    QTest::newRow("Down") << int(Qt::Key_Down) << false << 2;
    QTest::newRow("Up") << int(Qt::Key_Up) << false << 0;
    QTest::newRow("Down, refused") << int(Qt::Key_Down) << true << 1;
    QTest::newRow("Up, refused") << int(Qt::Key_Up) << true << 1;
}

// As in a spreadsheet, Up and Down end the edit and move the cursor; a refused text stays.
void TestReportEdit::upAndDownEndTheEdit()
{
    QFETCH(int, key);
    QFETCH(bool, refuse);
    QFETCH(int, row);
    view_->refuse = refuse;
    QVERIFY(startTyping(1, 2));
    QTest::keyClick(editor(), Qt::Key(key));
    QCOMPARE(editor() != nullptr, refuse);
    // Up and Down are reported as Enter is, with no reason of their own.
    QCOMPARE(view_->notes.back().end, EditEnd::Enter);
    QCOMPARE(cellText(1, 2), refuse ? QByteArray("20") : QByteArray("9"));
    QCOMPARE(ctrl_->currentIndex(), ctrl_->model()->index(row, 2));
}

void TestReportEdit::textOutsideTheCodePageIsRefused()
{
    click(0, 0);
    QTest::keyClick(ctrl_, Qt::Key_F2);
    QTRY_VERIFY(editor());
    typeText(editor(), QStringLiteral(u"Ωж"));
    // The Ω is dropped as it is typed, while the ж replaces the selected "Alpha". What reaches the
    // notification therefore fits the code page and is the single byte of ж.
    QCOMPARE(editor()->text(), QStringLiteral(u"ж"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_COMPARE(view_->notes.size(), 2);
    QVERIFY(view_->notes.back().textFits);
    QCOMPARE(view_->notes.back().text, QByteArray("\xe6"));
}

// A typed character the code page cannot hold opens no editor; the next one does, and the
// edit goes on as usual.
void TestReportEdit::firstCharacterOutsideTheCodePage()
{
    click(1, 0);
    typeText(ctrl_, QStringLiteral(u"ä"));
    QVERIFY(!editor());
    // The view is not asked either: a character that cannot be held does not count as a start.
    QVERIFY(view_->notes.isEmpty());
    typeText(ctrl_, QStringLiteral(u"x"));
    QTRY_VERIFY(editor());
    typeText(editor(), QStringLiteral(u"yä"));
    // The first character is not left selected, so y follows x instead of replacing it, and the ä
    // is dropped inside the editor too.
    QCOMPARE(editor()->text(), QStringLiteral(u"xy"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QCOMPARE(view_->notes.size(), 2);
    QCOMPARE(view_->notes.front().start, EditStart::Typing);
    QCOMPARE(view_->notes.back().text, QByteArray("xy"));
    QCOMPARE(cellText(1, 0), QByteArray("xy"));
}

void TestReportEdit::idColumnNeverTakesTheFocus()
{
    // The point holds row and column, in that order, so that both are compared at once.
    const auto current = [this] { return QPoint(ctrl_->currentIndex().row(), ctrl_->currentIndex().column()); };
    // A click on an ID cell selects its row and puts the cursor on the nearest cell to its
    // right that may take it.
    click(1, 1);
    QCOMPARE(current(), QPoint(1, 2));
    QVERIFY(ctrl_->selectionModel()->isRowSelected(1, {}));
    // Moves the cursor to another row first, so the next click on an ID cell has to bring it to
    // row 2.
    click(0, 2);
    click(2, 1);
    QCOMPARE(current(), QPoint(2, 2));
    click(2, 1);
    QTest::keyClick(ctrl_, Qt::Key_F2);
    QCOMPARE(current(), QPoint(2, 2));
    // The second click on the ID cell started no edit although the cursor was already in that row;
    // the one notification comes from F2 and names column 2.
    QCOMPARE(view_->notes.size(), 1);
    QCOMPARE(view_->notes.front().column, 2);
    QTest::keyClick(editor(), Qt::Key_Escape);
    QTRY_VERIFY(!editor());

    // The arrow keys and Tab pass over it.
    QTest::keyClick(ctrl_, Qt::Key_Left);
    QCOMPARE(current(), QPoint(2, 0));
    QTest::keyClick(ctrl_, Qt::Key_Right);
    QCOMPARE(current(), QPoint(2, 2));
    QTest::keyClick(ctrl_, Qt::Key_Home);
    QCOMPARE(current(), QPoint(2, 0));
    QTest::keyClick(ctrl_, Qt::Key_Tab);
    QCOMPARE(current(), QPoint(2, 2));
    QTest::keyClick(ctrl_, Qt::Key_Backtab);
    QCOMPARE(current(), QPoint(2, 0));
}

// Control characters a cell holds from its data stay through an edit; none can be added.
void TestReportEdit::controlCharactersOfTheCellStay()
{
    // The literal is split because B is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    ctrl_->SetCellText(0, 0, "A\x01" "B");
    click(0, 0);
    QTest::keyClick(ctrl_, Qt::Key_F2);
    QTRY_VERIFY(editor());
    // End removes the selection, so the Z is added after the text instead of replacing it.
    QTest::keyClick(editor(), Qt::Key_End);
    typeText(editor(), QStringLiteral("Z"));
    // The tab comes from the clipboard because the Tab key would end the edit. Pasting it must add
    // nothing.
    QApplication::clipboard()->setText(QStringLiteral("\t"));
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor()->text(), QStringLiteral("A\x01" "BZ"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QCOMPARE(view_->notes.back().text, QByteArray("A\x01" "BZ"));
    QCOMPARE(cellText(0, 0), QByteArray("A\x01" "BZ"));
}

void TestReportEdit::virtualCellShowsTheSourcesTextAfterTheEdit_data()
{
    QTest::addColumn<int>("result");
    QTest::newRow("result 0") << 0;
    QTest::newRow("result 1") << 1;
}

// The control holds no text to put into the cell: it shows the source's, whatever the view
// answers, and announces the cell so that the view paints it anew.
void TestReportEdit::virtualCellShowsTheSourcesTextAfterTheEdit()
{
    QFETCH(int, result);
    CellSource source;
    ctrl_->setSource(&source);
    // The rows are given only their row data and no SetCellText, so every text must come from the
    // source.
    for (int row = 0; row < 3; ++row)
        ctrl_->InsertRow(row, &rowData[row]);
    view_->endResult = result;
    // Stores the text as an owner would, with a prefix: "stored 42" in the cell can come only from
    // the source, not from the editor's 42.
    view_->onEnd = [&source](const ReportEditInfo& info) {
        source.texts[info.row][info.column] = "stored " + info.text;
    };
    click(1, 2);
    click(1, 2);
    QTRY_VERIFY(editor());
    QCOMPARE(editor()->text(), QStringLiteral(u"20"));
    QCOMPARE(view_->notes.front().text, QByteArray("20"));
    // Set up once the editor is open, so that it records only the changes announced from then on.
    QSignalSpy changed(ctrl_->model(), &QAbstractItemModel::dataChanged);
    QTest::keyClicks(editor(), QStringLiteral(u"42"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QCOMPARE(view_->notes.back().text, QByteArray("42"));
    QCOMPARE(cellText(1, 2), QByteArray("stored 42"));
    QTRY_VERIFY(!changed.isEmpty());
    // The last announced range must include row 1, column 2, but may be wider: row 1 with columns
    // 0 to 3 passes.
    const auto first = changed.back().at(0).value<QModelIndex>();
    const auto last = changed.back().at(1).value<QModelIndex>();
    QVERIFY(first.row() <= 1 && last.row() >= 1 && first.column() <= 2 && last.column() >= 2);
}

// The cursor cell is drawn unselected inside a frame of the highlight colour, the rest of its
// row highlighted; without the keyboard focus the frame stays, dimmed.
void TestReportEdit::cursorFrameIsPainted()
{
    click(1, 2);
    const QColor highlight = ctrl_->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor base = ctrl_->palette().color(QPalette::Active, QPalette::Base);
    const auto pixelAt = [](const QImage& image, QPoint point) {
        // Widget coordinates are logical and the grabbed image is in device pixels: at a ratio of
        // 2 the point (10, 20) is read at (20, 40).
        return image.pixelColor(point * image.devicePixelRatio());
    };
    const QRect cell = ctrl_->visualRect(ctrl_->model()->index(1, 2));
    const QRect neighbour = ctrl_->visualRect(ctrl_->model()->index(1, 3));
    // One point in the middle of each side: left, right, top and bottom. The offsets have to
    // follow the way the frame is drawn.
    const QPoint frame[] = {{cell.left(), cell.center().y()}, {cell.right() - 1, cell.center().y()},
                            {cell.center().x(), cell.top() + 1}, {cell.center().x(), cell.bottom()}};
    // Four pixels in, past the frame. Colours are compared exactly, so this point must not meet a
    // letter of the text.
    const QPoint inside(cell.left() + 4, cell.center().y());
    const QPoint selected(neighbour.left() + 4, neighbour.center().y());

    QImage image = ctrl_->viewport()->grab().toImage();
    for (const QPoint& point : frame)
        QCOMPARE(pixelAt(image, point), highlight);
    QCOMPARE(pixelAt(image, inside), base);
    QCOMPARE(pixelAt(image, selected), highlight);

    other_->setFocus();
    QTRY_VERIFY(!ctrl_->hasFocus());
    image = ctrl_->viewport()->grab().toImage();
    // The dimmed shade is not fixed here: it is read from the left side, must differ from both
    // highlight and base, and has to be the same on the other three sides.
    const QColor dimmed = pixelAt(image, frame[0]);
    QVERIFY2(dimmed != highlight && dimmed != base, qPrintable(dimmed.name()));
    for (const QPoint& point : frame)
        QCOMPARE(pixelAt(image, point), dimmed);
    QCOMPARE(pixelAt(image, inside), base);
}

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestReportEdit)
#include "test_reportedit.moc"
