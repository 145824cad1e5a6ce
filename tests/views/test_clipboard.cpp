// Cell ranges, Copy and Paste in the record views, through the application's clipboard: what
// is copied, where a block goes, what is refused (and then nothing changes), one undo step.
#include "tests/support/editorsession.h"
#include "tests/support/knownweapons.h"

#include "framework/cframewnd.h"
#include "reportctrl/cp1251.h"
#include "framework/cstatusbar.h"
#include "app/dvklumdoc.h"
#include "views/dvklumview.h"
#include "reportctrl/reportctrl.h"

#include "dataset/dataset.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>

namespace {
constexpr Tab tab = Weapon;
// Displayed: Name, ID, Damage, Range, [Hidden], Flags (hex), Speed, Parameter6, ...
const QByteArray weaponIni = "[Parameter1]\nName=Damage\n"
                             "[Parameter2]\nName=Range\n"
                             "[Parameter3]\nName=Hidden\nShow=No\n"
                             "[Parameter4]\nName=Flags\nHex=Yes\n"
                             "[Parameter5]\nName=Speed\n";
// These are model column numbers, in which the hidden column keeps its place: Name is 0, ID 1 and
// parameter p is p + 2, so Damage is 2, Hidden 4, Flags 5 and the last one 20. Parameters count
// from 0 here but from 1 in weapon.ini, so [Parameter4] is parameterColumn(3).
constexpr int name = nameColumn, id = idColumn, damage = parameterColumn(0), range = parameterColumn(1),
              hidden = parameterColumn(2), flags = parameterColumn(3), speed = parameterColumn(4),
              last = parameterColumn(18);
// Must equal the number of weapons init() writes, because table() and the loops over the records
// run to it.
constexpr int rows = 4;

struct Cell {
    int row;
    int column;
};
}

// Drives the running editor through clicks, keys and the clipboard, then checks the cells shown,
// the records in theDataSet, the status bar and the undo stack. Qt Test calls init() before each
// test function and each data row, so a test can count on the four known weapons and an empty undo
// stack.
class TestClipboard : public EditorTest {
    Q_OBJECT
private slots:
    void init();

    void copyShowsTheRangeAsShown();
    void copyOfAllPastesBackUnchanged();
    void pasteBlockAtTheCursor();
    void pasteIntoHexColumnPassesTheHiddenOne();
    void pasteSkipsTheIdAndTakesNames();
    void pasteByIdFindsEachRowsRecord();
    void pasteStartsAtTheSelectionsTopLeft();
    void pasteOfSeveralRowsIsPreviewed();
    void refusedPasteChangesNothing_data();
    void refusedPasteChangesNothing();
    void pasteIntoSortedRowsFollowsTheRowsShown();
    void oneValueFillsTheSelection();
    void selectionByMouseAndKeys();

private:
    // Gives the text shown as Windows-1251 bytes, so names outside ASCII go through decodeCp1251
    // before they are compared with Unicode. It reads the hidden column too.
    QByteArray cell(int row, int column) const { return editor_->cell(tab, row, column); }
    QByteArrayList table() const;
    void select(int top, int left, int bottom, int right);
    void paste(const QString& text);
    // A refusal or a result is read from here, which holds only while the message fits the bar;
    // init() widens the frame for that.
    QString statusText() const { return editor_->frame()->findChild<CStatusBar*>()->currentMessage(); }
    CReportCtrl* ctrl() const { return editor_->ctrl(tab); }
    // Each point holds the row in x and the column in y, the reverse of screen coordinates.
    QList<QPoint> selectedCells() const;

    // Accepts the preview of every paste of several rows.
    std::unique_ptr<PreviewAnswerer> previews_;
};

// Weapons 10 "abc", 11 "Бета", 12 "gamma", 13 "delta"; parameter p of weapon n is n * 100 + p.
void TestClipboard::init()
{
    // The data set and weapon.ini are written before the editor starts, so that it opens with
    // these weapons and with the captions, the hexadecimal column and the hidden one in effect.
    game_ = std::make_unique<GameFolder>();
    DataSet set;
    addKnownWeapons(set, {{10, "abc"}, {11, "\xc1\xe5\xf2\xe0"}, {12, "gamma"}, {13, "delta"}});
    game_->writeDataSet(set);
    game_->write(QStringLiteral("weapon.ini"), weaponIni);
    editor_ = std::make_unique<EditorSession>();
    QVERIFY(editor_->start());
    // Wide enough for the status bar to hold each refusal whole (a longer one is a message box).
    editor_->frame()->resize(1600, 600);
    // The clipboard outlives a single test. Text left from an earlier one could let a copy that
    // did nothing pass.
    QApplication::clipboard()->clear();
    // true accepts each preview. Without an answerer, a paste of several rows would wait at its
    // preview.
    previews_ = std::make_unique<PreviewAnswerer>(true);
}

// A snapshot of the whole tab in the order shown, hidden column included, so comparing two of them
// also finds a change that went to the wrong cell. Sorting between the two would make them differ.
QByteArrayList TestClipboard::table() const
{
    QByteArrayList cells;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column <= last; ++column)
            cells.append(cell(row, column));
    return cells;
}

// The plain click sets the anchor and the Shift+click stretches the range to the opposite corner.
// A right edge in the Name column would select whole rows instead of a block. The corner's
// position is taken in the viewport, so that cell has to be scrolled into view.
void TestClipboard::select(int top, int left, int bottom, int right)
{
    editor_->click(tab, top, left);
    const QModelIndex to = ctrl()->model()->index(bottom, right);
    QTest::mouseClick(ctrl()->viewport(), Qt::LeftButton, Qt::ShiftModifier, ctrl()->visualRect(to).center());
}

// Pastes at the current cell or selection with the real shortcut, so callers click or select
// first.
void TestClipboard::paste(const QString& text)
{
    QApplication::clipboard()->setText(text);
    editor_->press(Qt::CTRL | Qt::Key_V);
}

QList<QPoint> TestClipboard::selectedCells() const
{
    QList<QPoint> cells;
    for (const QModelIndex& index : ctrl()->selectionModel()->selectedIndexes())
        cells.append(QPoint(index.row(), index.column()));
    // The selection model promises no order for its indexes. Sorting by row, then column, lets
    // callers compare with a fixed list.
    std::sort(cells.begin(), cells.end(), [](QPoint a, QPoint b) {
        return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y());
    });
    return cells;
}

// Hex as shown after 0x, names as Unicode, the hidden column between left out, rows in the
// order shown.
void TestClipboard::copyShowsTheRangeAsShown()
{
    // The range spans columns 3 to 5, yet two values come out per row. Flags is parameter 3, so
    // weapon 10 holds 1003, shown as 3EB, and weapon 11 holds 1103, shown as 44F.
    select(0, range, 1, flags);
    editor_->press(Qt::CTRL | Qt::Key_C);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1001\t0x000003EB\n1101\t0x0000044F\n"));

    // Descending by name gives Бета, gamma, delta, abc, as the Cyrillic letter sorts after the
    // Latin ones. Rows 0 and 1 are then weapons 11 and 12, and row 3 is weapon 10, whose Range is
    // 1001.
    ctrl()->sortRows(name, false);
    select(0, name, 1, id);
    QVERIFY(editor_->choose(QStringLiteral("&Edit"), QStringLiteral("&Copy")));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral(u"Бета\t11\ngamma\t12\n"));
    editor_->click(tab, 3, range);
    editor_->press(Qt::CTRL | Qt::Key_Insert);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1001\n"));
}

void TestClipboard::copyOfAllPastesBackUnchanged()
{
    const QByteArrayList before = table();
    editor_->click(tab, 1, damage);
    editor_->press(Qt::CTRL | Qt::Key_A);
    editor_->press(Qt::CTRL | Qt::Key_C);
    const QString copied = QApplication::clipboard()->text();
    // One line end per weapon: a copy carries no line of captions.
    QCOMPARE(copied.count(QLatin1Char('\n')), rows);
    // There are last + 1 columns; without the hidden one, last cells remain, with last - 1 tabs
    // between them: 20 cells and 19 tabs.
    QCOMPARE(copied.section(QLatin1Char('\n'), 0, 0).count(QLatin1Char('\t')), last - 1);
    editor_->click(tab, 0, name);
    editor_->press(Qt::SHIFT | Qt::Key_Insert);
    QCOMPARE(statusText(), QStringLiteral("Pasted 4 rows by ID"));
    QCOMPARE(table(), before);
    // Every value is there already: no step, the document is not modified.
    QCOMPARE(editor_->document()->undoStack().count(), 0);
    QVERIFY(!editor_->document()->IsModified());
}

// A 3 x 2 block goes right and down from the cursor, is selected, and is undone in one step.
void TestClipboard::pasteBlockAtTheCursor()
{
    const QByteArrayList before = table();
    editor_->click(tab, 1, damage);
    // Windows line ends are taken as well, and the one after the last row adds no empty third row.
    paste(QStringLiteral("1\t2\t3\r\n4\t5\t6\r\n"));
    const int columns[] = {damage, range, flags};
    const QByteArray expected[2][3] = {{"1", "2", "00000003"}, {"4", "5", "00000006"}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            QCOMPARE(cell(1 + i, columns[j]), expected[i][j]);
    // Read from the record itself, so that the value is known to have reached the data and not
    // just the view. Item 2 is weapon 12, shown in row 2 while the tab is unsorted.
    QCOMPARE(theDataSet->weapons.item(2)->getParameter(1), 5u);
    QCOMPARE(cell(0, damage), QByteArray("1000"));
    QCOMPARE(cell(3, damage), QByteArray("1300"));
    QCOMPARE(selectedCells().size(), 6);
    QVERIFY(editor_->document()->IsModified());
    QCOMPARE(editor_->menuAction(QStringLiteral("&Edit"), QStringLiteral("&Undo"))->text(),
             QStringLiteral("&Undo Paste 6 Cells\tCtrl+Z"));

    editor_->press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(table(), before);
    QVERIFY(!editor_->document()->IsModified());
    // Undo selects the cells it changed. Column 4, the hidden one, is not among them.
    QCOMPARE(selectedCells(), (QList<QPoint>{{1, 2}, {1, 3}, {1, 5}, {2, 2}, {2, 3}, {2, 5}}));
    editor_->press(Qt::CTRL | Qt::Key_Y);
    QCOMPARE(cell(2, flags), QByteArray("00000006"));
}

void TestClipboard::pasteIntoHexColumnPassesTheHiddenOne()
{
    editor_->click(tab, 0, range);
    // ff goes in without a 0x before it, since Flags is hexadecimal. The third value lands in
    // Speed, and Hidden keeps 10 * 100 + 2 = 1002.
    paste(QStringLiteral("5\tff\t77\n"));
    QCOMPARE(cell(0, range), QByteArray("5"));
    QCOMPARE(cell(0, flags), QByteArray("000000FF"));
    QCOMPARE(cell(0, hidden), QByteArray("1002"));
    QCOMPARE(cell(0, speed), QByteArray("77"));
}

void TestClipboard::pasteSkipsTheIdAndTakesNames()
{
    editor_->click(tab, 2, name);
    paste(QStringLiteral(u"Новый\t12\t5"));
    QCOMPARE(decodeCp1251(cell(2, name)), QStringLiteral(u"Новый"));
    // The record holds the name in the code page, one byte per letter, not as UTF-8.
    QCOMPARE(QByteArray(theDataSet->weapons.item(2)->name.text()), QByteArray("\xcd\xee\xe2\xfb\xe9"));
    QCOMPARE(cell(2, id), QByteArray("12"));
    QCOMPARE(theDataSet->weapons.item(2)->id, 12u);
    QCOMPARE(cell(2, damage), QByteArray("5"));
    // Three values were pasted but two cells are counted: the ID is never written.
    QCOMPARE(editor_->document()->undoStack().undoText(), QStringLiteral("Paste 2 Cells"));
    editor_->press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(cell(2, name), QByteArray("gamma"));
}

// A block copied with its IDs and captions, its rows reordered and its Damage changed as a
// spreadsheet would, goes back into each row's own record in a differently sorted tab.
void TestClipboard::pasteByIdFindsEachRowsRecord()
{
    select(0, name, 3, range);
    editor_->press(Qt::CTRL | Qt::Key_C);
    // Skipping empty parts drops the one after the final line end, which would otherwise count as
    // a fifth row and have no cells to index.
    QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), rows);
    std::reverse(lines.begin(), lines.end());
    for (QString& line : lines) {
        QStringList cells = line.split(QLatin1Char('\t'));
        // Cell 1 is the ID and cell 2 Damage, so the line of weapon 10 gets 5010. The check below
        // can then tell from each record's own ID whether it got its own line.
        cells[2] = QString::number(5000 + cells[1].toInt());
        line = cells.join(QLatin1Char('\t'));
    }
    lines.prepend(QStringLiteral("Name\tID\tDamage\tRange"));

    // The rows now show 13, 12, 11, 10 and the cursor is put on the third. Four lines placed by
    // position from there would run past the end, so success shows that the IDs decide.
    ctrl()->sortRows(range, false);
    editor_->click(tab, 2, name);
    paste(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // Items are numbered in the data set's order, which sorting the tab leaves alone: item 0 is
    // still weapon 10.
    for (uint32_t i = 0; i < uint32_t(rows); ++i) {
        const GameRecord* weapon = theDataSet->weapons.item(i);
        QCOMPARE(weapon->getParameter(0), 5000 + weapon->id);
        QCOMPARE(weapon->getParameter(1), weapon->id * 100 + 1);
    }
    QCOMPARE(decodeCp1251(QByteArray(theDataSet->weapons.item(1)->name.text())), QStringLiteral(u"Бета"));
    QCOMPARE(statusText(), QStringLiteral("Pasted 4 rows by ID"));
    // Names and ranges were pasted with the values already held, so just the four Damage cells
    // count.
    QCOMPARE(editor_->document()->undoStack().undoText(), QStringLiteral("Paste 4 Cells"));
    editor_->press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(theDataSet->weapons.item(0)->getParameter(0), 1000u);
}

// After Shift+Down the cursor is on the selection's last row; the block still starts at its first.
void TestClipboard::pasteStartsAtTheSelectionsTopLeft()
{
    editor_->click(tab, 1, damage);
    editor_->press(Qt::SHIFT | Qt::Key_Down);
    editor_->press(Qt::SHIFT | Qt::Key_Down);
    // The cursor is now on row 3. Three lines starting there would be refused; starting at row 1
    // they fit exactly.
    paste(QStringLiteral("7\n8\n9\n"));
    QCOMPARE(cell(1, damage), QByteArray("7"));
    QCOMPARE(cell(2, damage), QByteArray("8"));
    QCOMPARE(cell(3, damage), QByteArray("9"));
    QCOMPARE(cell(0, damage), QByteArray("1000"));
    QCOMPARE(statusText(), QStringLiteral("Pasted 3 rows by position"));
}

// A paste of more than one row shows what it changes before it changes anything; Cancel
// leaves everything as it was. One row is pasted at once.
void TestClipboard::pasteOfSeveralRowsIsPreviewed()
{
    editor_->click(tab, 1, damage);
    // 1100 and 1200 are what weapons 11 and 12 already hold in Damage, so the preview lists the
    // Range changes alone. Its "Weapon 2" counts records from 1.
    paste(QStringLiteral("1100\t7\n1200\t8\n"));
    QCOMPARE(previews_->summaries, QStringList{QStringLiteral("Weapon: 2 cells in 2 records")});
    QCOMPARE(previews_->previews,
             QStringList{QStringLiteral(u"Weapon 2 (ID 11, \"Бета\"): Range 1101 -> 7\n"
                                        u"Weapon 3 (ID 12, \"gamma\"): Range 1201 -> 8")});
    QCOMPARE(previews_->warnings, QStringList{QString()});
    QCOMPARE(cell(2, range), QByteArray("8"));
    QCOMPARE(statusText(), QStringLiteral("Pasted 2 rows by position"));

    // Cancels from here on. The new answerer starts with empty lists, so one summary below means
    // one preview shown.
    previews_ = std::make_unique<PreviewAnswerer>(false);
    const QByteArrayList before = table();
    const int steps = editor_->document()->undoStack().count();
    editor_->click(tab, 0, range);
    paste(QStringLiteral("5\n6\n"));
    QCOMPARE(previews_->summaries.size(), 1);
    QCOMPARE(table(), before);
    QCOMPARE(editor_->document()->undoStack().count(), steps);
    QCOMPARE(statusText(), QStringLiteral("Nothing pasted"));

    // A single row: the count stays at 1 and the value arrives although this answerer would have
    // cancelled a preview.
    paste(QStringLiteral("5\t6\n"));
    QCOMPARE(previews_->summaries.size(), 1);
    QCOMPARE(cell(0, range), QByteArray("5"));
}

// The row and column columns count from 0 and say where the cursor goes; the messages count rows
// from 1. Several texts hold good values before the bad one, to show that a paste is checked whole
// before anything is written.
void TestClipboard::refusedPasteChangesNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::newRow("past the last row") << 3 << damage << QStringLiteral("1\n2\n")
                                       << QStringLiteral("Nothing pasted: the 2 rows from row 4 run past the last row, 4");
    QTest::newRow("past the last column")
        << 0 << last << QStringLiteral("1\t2")
        << QStringLiteral("Nothing pasted: the 2 columns from Parameter19 run past the last column, Parameter19");
    QTest::newRow("one bad value")
        << 0 << damage << QStringLiteral("1\t2\n3\tx\n")
        << QStringLiteral("Nothing pasted: \"x\" in row 2, Range: Range takes a whole number from 0 to 4294967295");
    QTest::newRow("not hexadecimal")
        << 1 << flags << QStringLiteral("12G")
        << QStringLiteral("Nothing pasted: \"12G\" in row 2, Flags: Flags takes a hexadecimal number from 0 to FFFFFFFF");
    // 4294967296 is 2^32, one more than a 32-bit parameter can hold.
    QTest::newRow("too large") << 1 << damage << QStringLiteral("4294967296")
                               << QStringLiteral("Nothing pasted: \"4294967296\" in row 2, Damage: Damage takes a "
                                                 "whole number from 0 to 4294967295");
    QTest::newRow("outside the code page")
        << 0 << name << QStringLiteral(u"ok\t10\t2\nnä€x\t11\t2")
        << QStringLiteral(u"Nothing pasted: \"nä€x\" in row 2, Name: Name takes a name of at most 255 "
                          u"characters of the Cyrillic Windows code page");
    // One byte over the limit of 255. The message quotes the first 40 characters and then gives
    // the full length.
    QTest::newRow("name too long") << 0 << name << QString(256, QLatin1Char('n'))
                                   << QStringLiteral("Nothing pasted: \"%1... (256 bytes)\" in row 1, Name: Name takes a name of at most "
                                                     "255 characters of the Cyrillic Windows code page").arg(QString(40, QLatin1Char('n')));
    // The value is cut and its control characters escaped, so the message stays a line.
    QTest::newRow("a value of a megabyte")
        << 0 << damage << QStringLiteral("\r") + QString(1 << 20, QLatin1Char('7'))
        << QStringLiteral("Nothing pasted: \"\\r%1... (1,048,577 bytes)\" in row 1, Damage: Damage takes a whole number "
                          "from 0 to 4294967295").arg(QString(39, QLatin1Char('7')));
    QTest::newRow("an unknown ID") << 0 << name << QStringLiteral("abc\t10\t1\nx\t99\t2")
                                   << QStringLiteral("Nothing pasted: no row shown has the ID \"99\" of pasted line 2");
    QTest::newRow("a repeated ID") << 0 << id << QStringLiteral("ID\tDamage\n10\t1\n10\t2")
                                   << QStringLiteral("Nothing pasted: the ID \"10\" of pasted line 3 is an earlier line's too");
    QTest::newRow("empty clipboard") << 0 << damage << QString()
                                     << QStringLiteral("Nothing pasted: the Clipboard holds no text");
}

void TestClipboard::refusedPasteChangesNothing()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, status);
    const QByteArrayList before = table();
    // The cursor starts on the first name: a click there would open its editor.
    editor_->click(tab, row == 0 ? 1 : 0, range);
    editor_->click(tab, row, column);
    paste(text);
    QCOMPARE(table(), before);
    QCOMPARE(statusText(), status);
    QVERIFY(!editor_->document()->IsModified());
    QCOMPARE(editor_->document()->undoStack().count(), 0);
}

// Sorted by Damage descending the rows show 13, 12, 11, 10: a block at the top goes into 13 and 12.
void TestClipboard::pasteIntoSortedRowsFollowsTheRowsShown()
{
    // After the sort, row 0 is item 3 and row 1 is item 2, so the records are checked by item and
    // the cells by row.
    ctrl()->sortRows(damage, false);
    editor_->click(tab, 0, range);
    paste(QStringLiteral("7\n8\n"));
    QCOMPARE(theDataSet->weapons.item(3)->getParameter(1), 7u);
    QCOMPARE(theDataSet->weapons.item(2)->getParameter(1), 8u);
    QCOMPARE(theDataSet->weapons.item(1)->getParameter(1), 1101u);
    QCOMPARE(cell(0, range), QByteArray("7"));
    QCOMPARE(cell(1, range), QByteArray("8"));
}

void TestClipboard::oneValueFillsTheSelection()
{
    // The selection is 3 x 3 with the ID column in it. The IDs stay 11 to 13, which leaves six
    // cells to fill and to undo in one step.
    select(1, id, 3, range);
    paste(QStringLiteral("9\n"));
    for (int row = 1; row <= 3; ++row) {
        QCOMPARE(cell(row, damage), QByteArray("9"));
        QCOMPARE(cell(row, range), QByteArray("9"));
        QCOMPARE(cell(row, id), QByteArray::number(10 + row));
    }
    QCOMPARE(cell(0, damage), QByteArray("1000"));
    QCOMPARE(editor_->document()->undoStack().undoText(), QStringLiteral("Paste 6 Cells"));
    editor_->press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(cell(3, range), QByteArray("1301"));
}

void TestClipboard::selectionByMouseAndKeys()
{
    // Click and drag.
    const auto centre = [this](int row, int column) {
        return ctrl()->visualRect(ctrl()->model()->index(row, column)).center();
    };
    // Makes the cell current first, the state in which a further click could open its editor; the
    // drag that starts there must not.
    editor_->click(tab, 0, damage);
    QTest::mousePress(ctrl()->viewport(), Qt::LeftButton, {}, centre(0, damage));
    // A move event names no button of its own; the left button held down is passed as the state of
    // the buttons, which makes it a drag.
    QMouseEvent move(QEvent::MouseMove, centre(1, range), ctrl()->viewport()->mapToGlobal(centre(1, range)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ctrl()->viewport(), &move);
    QTest::mouseRelease(ctrl()->viewport(), Qt::LeftButton, {}, centre(1, range));
    QCOMPARE(selectedCells(), (QList<QPoint>{{0, 2}, {0, 3}, {1, 2}, {1, 3}}));
    QVERIFY2(!qobject_cast<QLineEdit*>(QApplication::focusWidget()), "a drag opens no editor");

    // Shift+arrows widen it from the cursor.
    editor_->press(Qt::SHIFT | Qt::Key_Down);
    // Three rows by two columns: the arrow extends the range the drag left and does not start a
    // new one.
    QCOMPARE(selectedCells().size(), 6);

    // Shift+click on a Name cell: whole rows.
    editor_->click(tab, 1, range);
    QTest::mouseClick(ctrl()->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(2, name));
    // Whole rows include the hidden column, so the model's full column count applies.
    QCOMPARE(selectedCells().size(), 2 * ctrl()->model()->columnCount());
    QVERIFY(ctrl()->selectionModel()->isRowSelected(1, {}));
    QVERIFY(ctrl()->selectionModel()->isRowSelected(2, {}));

    editor_->press(Qt::CTRL | Qt::Key_A);
    QCOMPARE(selectedCells().size(), rows * ctrl()->model()->columnCount());
}

// Creates a QApplication, which the widgets and the clipboard need.
QTEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
