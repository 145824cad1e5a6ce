// The document's commands as the user gives them: Reload, Save, Restore, Export and Exit,
// with the save question and the mended failures.
#include "tests/support/editorsession.h"

#include "framework/cframewnd.h"
#include "framework/commandids.h"
#include "framework/cstatusbar.h"
#include "app/dvklumdoc.h"
#include "reportctrl/reportctrl.h"

#include "dataset/dataset.h"
#include "tests/support/systemreasons.h"
#include "tools/samplegame.h"
#include "vLib/vprogdir.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {
// Weapon tab, first row, Parameter1: a decimal column of the sample game.
constexpr Tab tab = Weapon;
// Row 0 of the tab shows record 0 of the weapons list, so a value typed here can be looked up in
// the file with storedFirstWeaponParameter().
constexpr int row = 0;
constexpr int column = parameterColumn(0);

// How a command is given, and which command a load failure comes from.
enum class Via { Keys, Toolbar, Menu };
// Exit goes through the File menu, while CloseWindow calls close() on the frame; both must put the
// same question.
enum class Leave { Reload, Exit, CloseWindow };
enum class Load { Reload, Restore };
// Two ways for a file to be longer than its count says: ExtraRecords lowers the count and leaves
// the length alone, Junk leaves the count and appends bytes.
enum class Ignored { ExtraRecords, Junk };

// Reads the value back from disk through a DataSet of its own, so the result tells what was
// written and not what the editor holds in memory. A file that does not load gives a value other
// than 4242, so a check for a saved 4242 fails instead of passing by accident.
uint32_t storedFirstWeaponParameter()
{
    DataSet probe;
    if (!probe.loadFile())
        return 0xDEADBEEF;
    return probe.weapons.item(0)->getParameter(0);
}
}

// addColumn() and QFETCH identify a column's type by its metatype, so an enum used in a data table
// has to be declared here. The macro specializes a template of Qt and therefore stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Via)
Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(Load)
Q_DECLARE_METATYPE(Ignored)

class TestDocument : public EditorTest {
    Q_OBJECT
private slots:
    // Qt Test calls a slot of this name before each test function, and again before each row of a
    // data table.
    void init();

    // Qt Test pairs a test with the slot of the same name ending in _data, which runs first and
    // fills the table. Renaming one of the two without the other breaks the pair.
    void reloadAsksToSave_data();
    void reloadAsksToSave();
    void saveWritesTheEditAndExitAsksNothing();
    void nameEditMakesExitAsk();
    void restoreAsksFirst_data();
    void restoreAsksFirst();
    void restoreWithoutBackupTellsAndKeepsEverything();
    void exportIntoTheCurrentDirectory();
    void exportTellsWhatFailed();
    void saveInAFolderOfAnyName_data();
    void saveInAFolderOfAnyName();
    void failedSaveOnReadOnlyFolder();
    void failedSaveKeepsFileAndModifiedFlag();
    void saveIsRefusedAfterFailedReload();
    void reloadThatCannotOpenKeepsListsAndSave();
    void ignoredBytesAreToldAndAskedBeforeSave_data();
    void ignoredBytesAreToldAndAskedBeforeSave();
    void weaponParameter2ShowsWhatIsStored();
    void openEditIsSaved_data();
    void openEditIsSaved();
    void openEditMakesReloadAndExitAsk_data();
    void openEditMakesReloadAndExitAsk();
    void failedLoadWithEditorOpen_data();
    void failedLoadWithEditorOpen();
    void programEndsWithEditorOpen();
    void commandsSayWhatTheyDid();

private:
    // True does not mean that the cell took the value: weaponParameter2ShowsWhatIsStored() gets
    // true from editCell() for a number that is refused. Tests that depend on the value check the
    // cell, the file or the modified flag as well.
    [[nodiscard]] bool edit(const QString& text) { return editor_->editCell(tab, row, column, text); }

    // The value in the file before a test changes anything; restoreAsksFirst() expects it back
    // from the backup.
    uint32_t original_ = 0;
};

// The folder is made before the session, because the session opens the data file of the folder it
// finds at its start. Tests that need another folder, such as saveInAFolderOfAnyName(), throw both
// away and build them again in the same order.
void TestDocument::init()
{
    game_ = std::make_unique<GameFolder>();
    editor_ = std::make_unique<EditorSession>();
    QVERIFY(editor_->start());
    original_ = storedFirstWeaponParameter();
    // Many tests type 4242 and take finding it in the file as proof of a save. If the sample
    // already held that number, they would pass with nothing written.
    QVERIFY(original_ != 4242);
}

// editKept is about the cell after the command, editStored about the file. Yes writes the edit and
// then loads it again, so it is in both; No loads the old value over it; Cancel stops before the
// load, so the edit is in the cell alone.
void TestDocument::reloadAsksToSave_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("editKept");
    QTest::addColumn<bool>("editStored");
    QTest::newRow("No discards") << QMessageBox::No << false << false;
    QTest::newRow("Yes saves first") << QMessageBox::Yes << true << true;
    QTest::newRow("Cancel stops") << QMessageBox::Cancel << true << false;
}

void TestDocument::reloadAsksToSave()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, editKept);
    QFETCH(bool, editStored);
    QVERIFY(edit(QStringLiteral("4242")));
    // Has to exist before the command is given, since the question comes up and is answered while
    // choose() is still running.
    MessageBoxAnswerer answerer(answer);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Reload")));
    // Comparing the whole list also proves that no second box came up, such as one telling of a
    // failed save or load.
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("Save changes to %1?").arg(game_->dataFile())});
    QCOMPARE(answerer.titles, QStringList{QStringLiteral("DVK lumEditor")});
    // Both sides are bools, so the check works in both directions: in the No row editKept is false
    // and the cell must not show 4242.
    QCOMPARE(editor_->cell(tab, row, column) == "4242", editKept);
    QCOMPARE(storedFirstWeaponParameter() == 4242, editStored);
    // After Yes and after No the lists equal the file that was just loaded. Only Cancel leaves an
    // edit the file does not have.
    QCOMPARE(editor_->document()->IsModified(), answer == QMessageBox::Cancel);
}

void TestDocument::saveWritesTheEditAndExitAsksNothing()
{
    QVERIFY(edit(QStringLiteral("4242")));
    QVERIFY(editor_->frame()->isWindowModified());
    editor_->press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(storedFirstWeaponParameter(), 4242u);
    QVERIFY(!editor_->document()->IsModified());
    QVERIFY(!editor_->frame()->isWindowModified());

    // Cancel would keep the window open, so a needless question would show twice: as a recorded
    // text, and as a frame that never goes away.
    MessageBoxAnswerer answerer(QMessageBox::Cancel);
    // A QPointer becomes null when the frame is destroyed, where a plain pointer would be left
    // dangling.
    QPointer<CFrameWnd> frame = editor_->frame();
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("E&xit")));
    QVERIFY(answerer.texts.isEmpty());
    // The frame may be deleted only once events are handled, so this check keeps the event loop
    // running until the pointer is null or the time is up.
    QTRY_VERIFY(!frame);
}

// Covers a text column, where the other tests edit numbers, and answers the question twice: Cancel
// must keep the window, No must close it and drop the new name.
void TestDocument::nameEditMakesExitAsk()
{
    QVERIFY(editor_->editCell(tab, row, nameColumn, QStringLiteral("Renamed")));
    QPointer<CFrameWnd> frame = editor_->frame();
    {
        // The block ends this answerer before the next one is made, so the second question meets
        // only the one that says No.
        MessageBoxAnswerer answerer(QMessageBox::Cancel);
        QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("E&xit")));
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("Save changes to %1?").arg(game_->dataFile())});
    }
    // A deletion already under way would still be waiting in the event loop. Handling events for a
    // moment lets it happen, so that the next check can notice it.
    QTest::qWait(20);
    QVERIFY(frame && frame->isVisible());
    MessageBoxAnswerer answerer(QMessageBox::No);
    frame->close();
    QCOMPARE(answerer.texts.size(), 1);
    QTRY_VERIFY(!frame);
    DataSet probe;
    QVERIFY(probe.loadFile());
    QVERIFY(QByteArray(probe.weapons.item(0)->name.text()) != "Renamed");
}

void TestDocument::restoreAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("restored");
    QTest::newRow("No changes nothing") << QMessageBox::No << false;
    QTest::newRow("Yes restores") << QMessageBox::Yes << true;
}

void TestDocument::restoreAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, restored);
    // A save since the backup and an edit since the save: both are at stake.
    QVERIFY(edit(QStringLiteral("4242")));
    // From here three values can be told apart: the backup holds original_, the data file 4242
    // and, after the next edit, the cell 5555. The checks at the end show which of them went
    // where.
    editor_->press(Qt::CTRL | Qt::Key_S);
    const QByteArray saved = game_->read(QStringLiteral("data/GameData/Data.set"));
    // If the save had renewed the backup too, both files would be equal and a restore could not be
    // told from doing nothing.
    QVERIFY(saved != game_->read(QStringLiteral("data/GameData/Data.set.bak")));
    QVERIFY(edit(QStringLiteral("5555")));
    {
        // The question names the time of the backup, so the time is set to a known one; the
        // seconds are not shown, and 09:26:53 appears as 09:26. setFileTime() needs an open file,
        // and the block closes it again before the command uses the backup.
        QFile backup(game_->backupFile());
        QVERIFY(backup.open(QIODevice::ReadWrite));
        QVERIFY(backup.setFileTime(QDateTime(QDate(2021, 3, 14), QTime(9, 26, 53)),
                                   QFileDevice::FileModificationTime));
    }

    MessageBoxAnswerer answerer(answer);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Restore")));
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("Replace Data.set with its backup Data.set.bak of 2021-03-14 "
                                                        "09:26? Your edits and every save since the backup are lost.")});
    // No is the preselected button, so pressing Enter without reading loses nothing.
    QCOMPARE(answerer.defaults, QList<QMessageBox::StandardButton>{QMessageBox::No});
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")),
             restored ? game_->read(QStringLiteral("data/GameData/Data.set.bak")) : saved);
    // With No the cell keeps the unsaved 5555, not the 4242 of the last save: the command must not
    // touch the lists before it has its answer.
    QCOMPARE(editor_->cell(tab, row, column), restored ? QByteArray::number(original_) : QByteArray("5555"));
    QCOMPARE(editor_->document()->IsModified(), !restored);
    // The exact listing shows that no further file is left behind and that the backup is still
    // there after a restore, so it was copied and not moved.
    QCOMPARE(QDir(game_->path(QStringLiteral("data/GameData"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("Data.set"), QStringLiteral("Data.set.bak")}));
}

void TestDocument::restoreWithoutBackupTellsAndKeepsEverything()
{
    game_->remove(QStringLiteral("data/GameData/Data.set.bak"));
    const QByteArray before = game_->read(QStringLiteral("data/GameData/Data.set"));
    QVERIFY(edit(QStringLiteral("4242")));
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Restore")));
    // The failure is the only box in the list, so a missing backup is noticed before the user is
    // asked whether to replace anything.
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("The data file was not restored.\n") + game_->backupFile() +
                                         QStringLiteral(": cannot be opened: No such file or directory")});
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), before);
    QCOMPARE(editor_->cell(tab, row, column), QByteArray("4242"));
    QVERIFY(editor_->document()->IsModified());
}

void TestDocument::exportIntoTheCurrentDirectory()
{
    QTemporaryDir elsewhere;
    // The current directory is set apart from the game folder, otherwise the checks below could
    // not tell which of the two the export writes to.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Export")));
    QVERIFY(answerer.texts.isEmpty());
    const QStringList files{QStringLiteral("ammo.txt"), QStringLiteral("stuff.txt"), QStringLiteral("unit.txt"),
                            QStringLiteral("weapon.txt")};
    // Sorted by name for the comparison; the status bar message names the files in the order
    // weapon, ammo, unit, stuff.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files, QDir::Name), files);
    QVERIFY(QDir(game_->path()).entryList({QStringLiteral("*.txt")}).isEmpty());
    auto* statusBar = editor_->frame()->findChild<CStatusBar*>();
    // currentPath() gives the folder as the system reports it, which can be spelled differently
    // from the path the temporary folder was made with.
    QCOMPARE(statusBar->currentMessage(),
             QStringLiteral("Exported weapon.txt, ammo.txt, unit.txt and stuff.txt to ") + QDir::toNativeSeparators(QDir::currentPath()));
    QVERIFY(!editor_->document()->IsModified());
}

void TestDocument::exportTellsWhatFailed()
{
    QTemporaryDir elsewhere;
    // A folder with the name of the third file stops the export midway: weapon.txt and ammo.txt
    // are already written, unit.txt cannot be replaced and stuff.txt is not reached.
    QVERIFY(QDir(elsewhere.path()).mkdir(QStringLiteral("unit.txt")));
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Export")));
    QCOMPARE(answerer.texts.size(), 1);
    const QString message = answerer.texts.front();
    // Start and end of the message are checked apart, which leaves the separator between folder
    // and file name open. The reason in the middle is the system's own wording and comes from
    // systemreasons.h.
    QVERIFY2(message.startsWith(QStringLiteral("Export failed.\n") + QDir::toNativeSeparators(elsewhere.path())) &&
                 message.endsWith(QStringLiteral("unit.txt: cannot be replaced with the new content: ") +
                                  QLatin1String(folderAsFileReason) +
                                  QStringLiteral("; new: weapon.txt and ammo.txt; as before: unit.txt and stuff.txt")),
             qPrintable(message));
    QVERIFY(QFile::exists(elsewhere.filePath(QStringLiteral("ammo.txt"))));
    // The message counts stuff.txt among the files that are as before. It did not exist before, so
    // it must still be missing.
    QVERIFY(!QFile::exists(elsewhere.filePath(QStringLiteral("stuff.txt"))));
}

void TestDocument::saveInAFolderOfAnyName_data()
{
    QTest::addColumn<QString>("folder");
    // A folder the ANSI code page would map the name to, holding a game of its own.
    QTest::addColumn<QString>("lookAlike");
    // The editor starts on another game and opens this one with Open Game Folder.
    QTest::addColumn<bool>("opened");
    // Three names on two roads make six rows. The suffix keeps the row names distinct, as in
    // "Cyrillic" and "Cyrillic, opened".
    for (const bool opened : {false, true}) {
        const char* road = opened ? ", opened" : "";
        QTest::addRow("Cyrillic%s", road) << QStringLiteral("\u0418\u0433\u0440\u044B") << QStringLiteral("Igry")
                                          << opened;
        QTest::addRow("u with diaeresis%s", road) << QStringLiteral("Spiele-\u00FC") << QStringLiteral("Spiele-u")
                                                  << opened;
        // The four bytes are the UTF-8 form of a single character above U+FFFF, which takes two
        // units in a QString. The space after them also ends the last hex escape.
        QTest::addRow("beyond the BMP%s", road) << QString::fromUtf8("\xF0\x9F\x8E\xAE Games")
                                                << QStringLiteral("_ Games") << opened;
    }
}

void TestDocument::saveInAFolderOfAnyName()
{
    QFETCH(QString, folder);
    QFETCH(QString, lookAlike);
    QFETCH(bool, opened);
    // init() has already made a folder and a session. The session goes first, so that it never
    // outlives the folder it was started on.
    editor_.reset();
    game_.reset();
    game_ = std::make_unique<GameFolder>(40, folder + QStringLiteral("/Game"));
    // The game lies two levels down, so "../../" leads to the folder above both names: with "Igry"
    // as look-alike, the sibling is Igry/Game next to the Cyrillic folder. cleanPath() takes the
    // ".." parts out of the path.
    const QString sibling = QDir::cleanPath(game_->path(QStringLiteral("../../") + lookAlike + QStringLiteral("/Game")));
    QVERIFY(QDir().mkpath(sibling + QStringLiteral("/data/GameData")));
    const QByteArray before = game_->read(QStringLiteral("data/GameData/Data.set"));
    // The sibling starts with the same bytes as the game, so a save that went to the wrong folder
    // shows as a difference from before.
    QVERIFY(QFile::copy(game_->dataFile(), sibling + QStringLiteral("/data/GameData/Data.set")));
    // A third game becomes the program directory, so the session starts there and can reach the
    // game under test only through the menu command below.
    if (opened) {
        const QString first = QDir::cleanPath(game_->path(QStringLiteral("../../First")));
        vString error;
        QVERIFY2(makeSampleGame(first.toUtf8().constData(), SampleOptions(), error), error.text());
        setProgramDirectory(QDir::toNativeSeparators(first).toUtf8().constData());
    }
    editor_ = std::make_unique<EditorSession>();
    QVERIFY(editor_->start());
    if (opened) {
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        // Like the message box answerer, this has to be ready before the command, because the
        // folder is asked for while choose() runs.
        FolderChooserAnswerer chooser({game_->path()});
        QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Open Game Folder...")));
        QVERIFY2(answerer.texts.isEmpty(), qPrintable(answerer.texts.join(QLatin1Char('\n'))));
    }
    // Whichever road was taken, the document must now be on the game with the unusual name; the
    // rest of the test relies on it.
    QCOMPARE(editor_->document()->GetPathName(), game_->dataFile());
    QVERIFY(edit(QStringLiteral("4242")));
    editor_->press(Qt::CTRL | Qt::Key_S);
    QVERIFY(!editor_->document()->IsModified());
    QCOMPARE(storedFirstWeaponParameter(), 4242u);
    // Reads the file through Qt at its full path. The check above goes through DataSet, which
    // would also find 4242 if loading and saving both went to the same wrong folder.
    QFile saved(game_->dataFile());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The edit replaces a number inside a record, so the content changes while the length stays
    // the same.
    QCOMPARE(saved.size(), before.size());
    QVERIFY(saved.readAll() != before);
    QFile other(sibling + QStringLiteral("/data/GameData/Data.set"));
    QVERIFY(other.open(QIODevice::ReadOnly));
    QVERIFY2(other.readAll() == before, "the look-alike folder's game is untouched");
    QCOMPARE(QDir(game_->path(QStringLiteral("data/GameData"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("Data.set"), QStringLiteral("Data.set.bak")}));
}

void TestDocument::failedSaveOnReadOnlyFolder()
{
#ifdef _WIN32
    QSKIP("the read-only flag of a Windows folder does not stop writing into it");
#else
    // Permission bits do not hold root back, so the save would succeed and the test would fail for
    // no fault of the editor.
    if (geteuid() == 0)
        QSKIP("root writes into a read-only folder");
#endif
    const QString folder = game_->path(QStringLiteral("data/GameData"));
    const QByteArray before = game_->read(QStringLiteral("data/GameData/Data.set"));
    QVERIFY(edit(QStringLiteral("4242")));
    // Reading and entering the folder stay allowed, but nothing in it can be created, renamed or
    // removed. The permissions of the data file itself are not changed here, so the failure comes
    // from the folder.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    editor_->press(Qt::CTRL | Qt::Key_S);
    // Checked before front() is used, which must not be called on an empty list; a failed QCOMPARE
    // leaves the test function at once.
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY2(answerer.texts.front().startsWith(QStringLiteral("The data file was not saved.\n") + game_->dataFile()),
             qPrintable(answerer.texts.front()));
    QVERIFY(answerer.texts.front().endsWith(QStringLiteral("Permission denied")));
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), before);
    QVERIFY(editor_->document()->IsModified());
}

// Holds for root too: the data file's folder is replaced by a file, so nothing can be made in it.
void TestDocument::failedSaveKeepsFileAndModifiedFlag()
{
    const QString folder = game_->path(QStringLiteral("data/GameData"));
    const QString movedAway = game_->path(QStringLiteral("data/Moved"));
    const QByteArray before = game_->read(QStringLiteral("data/GameData/Data.set"));
    QVERIFY(edit(QStringLiteral("4242")));
    // The data file moves along with its folder, so the test can read it at the new place and show
    // that it was not changed.
    QVERIFY(QDir().rename(folder, movedAway));
    game_->write(QStringLiteral("data/GameData"), "not a folder");

    MessageBoxAnswerer answerer(QMessageBox::Ok);
    editor_->press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY2(answerer.texts.front().startsWith(QStringLiteral("The data file was not saved.\n") + game_->dataFile()),
             qPrintable(answerer.texts.front()));
    QVERIFY(answerer.texts.front().endsWith(QLatin1String(fileAsFolderReason)));
    // The flag has to survive the failure, or a later Exit would drop the edit without asking.
    QVERIFY(editor_->document()->IsModified());
    QCOMPARE(editor_->cell(tab, row, column), QByteArray("4242"));
    QCOMPARE(game_->read(QStringLiteral("data/Moved/Data.set")), before);
    QCOMPARE(game_->read(QStringLiteral("data/GameData")), QByteArray("not a folder"));
}

void TestDocument::ignoredBytesAreToldAndAskedBeforeSave_data()
{
    QTest::addColumn<Ignored>("ignored");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("extra records, No keeps the file") << Ignored::ExtraRecords << QMessageBox::No;
    QTest::newRow("extra records, Yes saves") << Ignored::ExtraRecords << QMessageBox::Yes;
    QTest::newRow("junk, No keeps the file") << Ignored::Junk << QMessageBox::No;
    QTest::newRow("junk, Yes saves") << Ignored::Junk << QMessageBox::Yes;
}

void TestDocument::ignoredBytesAreToldAndAskedBeforeSave()
{
    QFETCH(Ignored, ignored);
    QFETCH(QMessageBox::StandardButton, answer);
    const QByteArray good = game_->read(QStringLiteral("data/GameData/Data.set"));
    // Byte 4 of the file is taken as the record count. The cast keeps a count above 127 from
    // turning negative where char is signed. The test needs a count that fits into this one byte
    // and is at least 10, since 10 is subtracted below; a count of 40, say, would become 30.
    const uint32_t records = uint8_t(good[4]);
    QByteArray file = good;
    if (ignored == Ignored::ExtraRecords)
        file[4] = char(records - 10); // the last ten records are no longer counted
    else
        file += QByteArray(1500, 'j');
    game_->write(QStringLiteral("data/GameData/Data.set"), file);
    // Ctrl+N is Reload. Nothing has been edited, so it asks nothing, and ignored bytes are told in
    // the status bar and not in a box.
    editor_->press(Qt::CTRL | Qt::Key_N);
    // Kept for later, because the question asked by Save repeats this warning word for word and
    // adds a line to it.
    const QString message = editor_->frame()->findChild<CStatusBar*>()->currentMessage();
    const QString counted = QString::number(ignored == Ignored::ExtraRecords ? records - 10 : records);
    QVERIFY2(message.startsWith(QStringLiteral("Warning: ") + game_->dataFile() + QStringLiteral(": ")) &&
                 message.endsWith(QStringLiteral(" after the ") + counted +
                                  QStringLiteral(" counted records are not part of the data set and will not be saved")),
             qPrintable(message));
    // Only the junk has a size known here: 1500 bytes, shown with a thousands separator as 1,500.
    if (ignored == Ignored::Junk)
        QVERIFY2(message.contains(QStringLiteral(": 1,500 bytes after")), qPrintable(message));

    {
        MessageBoxAnswerer answerer(answer);
        editor_->press(Qt::CTRL | Qt::Key_S);
        QCOMPARE(answerer.texts, QStringList{message + QStringLiteral("\nSave anyway, without them?")});
    }
    const QByteArray saved = game_->read(QStringLiteral("data/GameData/Data.set"));
    // No must leave the file as it is to the last byte, including those that were not loaded.
    // Nothing is left to check in this row.
    if (answer == QMessageBox::No) {
        QCOMPARE(saved, file);
        return;
    }
    QVERIFY(saved != file);
    DataSet probe;
    QVERIFY(probe.loadFile());
    // The file now ends with its last counted record, so loading it again finds nothing to ignore.
    QCOMPARE(probe.ignoredBytes(), 0u);
    // Once they are gone, Save asks no more.
    MessageBoxAnswerer answerer(QMessageBox::No);
    QVERIFY(edit(QStringLiteral("4242")));
    editor_->press(Qt::CTRL | Qt::Key_S);
    QVERIFY(answerer.texts.isEmpty());
    QCOMPARE(storedFirstWeaponParameter(), 4242u);
}

// Weapon parameter 2 is stored halved: an odd value typed is refused, an even one kept.
void TestDocument::weaponParameter2ShowsWhatIsStored()
{
    constexpr int parameter2 = 4;
    const QByteArray shown = editor_->cell(tab, row, parameter2);
    // An odd number cannot survive the halving: 3 in the file reads back as 6 and never as 7. So
    // the cell must go on showing its old text, and the document must stay unmodified.
    QVERIFY(editor_->editCell(tab, row, parameter2, QStringLiteral("7")));
    QCOMPARE(editor_->cell(tab, row, parameter2), shown);
    QVERIFY(!editor_->document()->IsModified());
    // The refused value leaves its editor open. Escape closes it without storing anything, so that
    // the next edit starts afresh.
    QTest::keyClick(editor_->cellEditor(tab), Qt::Key_Escape);
    QVERIFY(editor_->editCell(tab, row, parameter2, QStringLiteral("6")));
    QCOMPARE(editor_->cell(tab, row, parameter2), QByteArray("6"));
    QVERIFY(editor_->document()->IsModified());
    editor_->press(Qt::CTRL | Qt::Key_S);
    // The reload takes the value from the file, which proves that writing halves and reading
    // doubles: 6 is stored as 3 and shown as 6 again.
    editor_->press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(editor_->cell(tab, row, parameter2), QByteArray("6"));
}

void TestDocument::saveIsRefusedAfterFailedReload()
{
    const QByteArray good = game_->read(QStringLiteral("data/GameData/Data.set"));
    // The first records stay readable, the file breaks off in the middle of the rest.
    const QByteArray cut = good.left(good.size() / 2);
    game_->write(QStringLiteral("data/GameData/Data.set"), cut);
    {
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        // Nothing has been edited yet, so Reload does not ask to save and the only box is the one
        // that tells of the failure.
        editor_->press(Qt::CTRL | Qt::Key_N);
        QCOMPARE(answerer.texts.size(), 1);
        QVERIFY(answerer.texts.front().startsWith(QStringLiteral("The data file is damaged or cannot be read.\n")));
    }
    QVERIFY(editor_->frame()->isVisible());
    QVERIFY(!editor_->menuAction(QStringLiteral("&File"), QStringLiteral("&Save"))->isEnabled());
    // The shortcut is tried besides the disabled menu entry: lists that were read only in part
    // must not replace the file on any of these roads.
    editor_->press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), cut);

    // Exit with Yes to the save question refuses the save and stays open.
    QVERIFY(editor_->ctrl(tab)->model()->rowCount() > 0);
    QVERIFY(edit(QStringLiteral("4242")));
    QVERIFY(editor_->document()->IsModified());
    QPointer<CFrameWnd> frame = editor_->frame();
    {
        // One answerer meets both boxes: the save question, where Yes starts the save, and then
        // the message that refuses it. A refused save must also stop the closing.
        MessageBoxAnswerer answerer(QMessageBox::Yes);
        frame->close();
        QCOMPARE(answerer.texts.size(), 2);
        QVERIFY(answerer.texts.back().startsWith(QStringLiteral("The data file did not load")));
    }
    QTest::qWait(20);
    QVERIFY(frame);
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), cut);

    // A load that succeeds makes Save possible again.
    game_->write(QStringLiteral("data/GameData/Data.set"), good);
    {
        // The document is still modified, so Reload asks first; No drops the edit made in the
        // incomplete lists and lets the whole file load.
        MessageBoxAnswerer answerer(QMessageBox::No);
        QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Reload")));
    }
    QVERIFY(editor_->menuAction(QStringLiteral("&File"), QStringLiteral("&Save"))->isEnabled());
    QVERIFY(edit(QStringLiteral("4242")));
    editor_->press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(storedFirstWeaponParameter(), 4242u);
}

// A Reload that cannot open the file has not touched the lists: they can still be saved.
void TestDocument::reloadThatCannotOpenKeepsListsAndSave()
{
    QVERIFY(edit(QStringLiteral("4242")));
    game_->remove(QStringLiteral("data/GameData/Data.set"));
    {
        // No gives up the edit, but the file cannot be opened, so the load ends before the lists
        // are cleared and the edit is still there. A damaged file does open, which is why
        // saveIsRefusedAfterFailedReload() expects the opposite for Save.
        MessageBoxAnswerer answerer(QMessageBox::No);
        editor_->press(Qt::CTRL | Qt::Key_N);
        QCOMPARE(answerer.texts,
                 (QStringList{QStringLiteral("Save changes to %1?").arg(game_->dataFile()),
                              QStringLiteral("Put this program to the game directory.\n") + game_->dataFile() +
                                  QStringLiteral(": cannot be opened: No such file or directory")}));
    }
    QCOMPARE(editor_->cell(tab, row, column), QByteArray("4242"));
    QVERIFY(editor_->document()->IsModified());
    QVERIFY(editor_->menuAction(QStringLiteral("&File"), QStringLiteral("&Save"))->isEnabled());
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    // The data file is still missing at this point, so Save has to create it anew and not just
    // replace it.
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Save")));
    QVERIFY(answerer.texts.isEmpty());
    QCOMPARE(storedFirstWeaponParameter(), 4242u);
    QVERIFY(!editor_->document()->IsModified());
}

// The value typed into a cell whose editor is still open is part of what the commands see.
void TestDocument::openEditIsSaved_data()
{
    QTest::addColumn<Via>("via");
    QTest::newRow("Ctrl+S") << Via::Keys;
    QTest::newRow("toolbar button") << Via::Toolbar;
    QTest::newRow("menu") << Via::Menu;
}

void TestDocument::openEditIsSaved()
{
    QFETCH(Via, via);
    // Unlike edit(), this leaves the cell editor open: the text is typed but not confirmed, so it
    // exists only in the line edit until a command fetches it.
    QLineEdit* cellEditor = editor_->openEditor(tab, row, column);
    QVERIFY(cellEditor);
    typeText(cellEditor, QStringLiteral("4242"));
    // A shortcut or a click on a tool button does not take the keyboard focus from the cell
    // editor. Loss of focus therefore cannot be relied on to store the value; the command has to
    // see to it.
    switch (via) {
    case Via::Keys:
        editor_->press(Qt::CTRL | Qt::Key_S);
        break;
    case Via::Toolbar: {
        auto* toolbar = editor_->frame()->findChild<QToolBar*>();
        // Clicks the real button that the toolbar made for the action, so the road from the mouse
        // to the command is tested as well.
        QTest::mouseClick(toolbar->widgetForAction(editor_->frame()->commandAction(ID_FILE_SAVE)), Qt::LeftButton);
        break;
    }
    case Via::Menu:
        QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Save")));
        break;
    }
    QCOMPARE(storedFirstWeaponParameter(), 4242u);
    QCOMPARE(editor_->cell(tab, row, column), QByteArray("4242"));
    QVERIFY(!editor_->document()->IsModified());
    QVERIFY(!editor_->frame()->isWindowModified());
}

void TestDocument::openEditMakesReloadAndExitAsk_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::newRow("Ctrl+N") << Leave::Reload;
    QTest::newRow("Exit") << Leave::Exit;
    QTest::newRow("window closed") << Leave::CloseWindow;
}

void TestDocument::openEditMakesReloadAndExitAsk()
{
    QFETCH(Leave, leave);
    QLineEdit* cellEditor = editor_->openEditor(tab, row, column);
    QVERIFY(cellEditor);
    typeText(cellEditor, QStringLiteral("4242"));
    QPointer<CFrameWnd> frame = editor_->frame();
    // Cancel in every row, so all three must end alike: the window open, the document modified and
    // the typed value in the cell.
    MessageBoxAnswerer answerer(QMessageBox::Cancel);
    switch (leave) {
    case Leave::Reload:
        editor_->press(Qt::CTRL | Qt::Key_N);
        break;
    case Leave::Exit:
        QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("E&xit")));
        break;
    case Leave::CloseWindow:
        frame->close();
        break;
    }
    // The question depends on the modified flag, so the typed text has to be stored in the record
    // before the flag is looked at. Otherwise the command would go ahead and lose it unasked.
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("Save changes to %1?").arg(game_->dataFile())});
    QTest::qWait(20);
    QVERIFY(frame && frame->isVisible());
    // Cancel stops the command but does not take back the storing of the typed value that came
    // before the question.
    QCOMPARE(editor_->cell(tab, row, column), QByteArray("4242"));
    QVERIFY(editor_->document()->IsModified());
}

// A load that fails destroys the records; a cell editor open on one of them must not write
// into it afterwards (as losing the focus to the message box would).
void TestDocument::failedLoadWithEditorOpen_data()
{
    QTest::addColumn<Load>("load");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    // The beginnings of the expected texts in the order they appear. Reload asks about the edit,
    // Restore about replacing the file, and the failure follows in both.
    QTest::addColumn<QStringList>("asked");
    const QString failure = QStringLiteral("The data file is damaged or cannot be read.");
    QTest::newRow("Reload") << Load::Reload << QMessageBox::No
                            << QStringList{QStringLiteral("Save changes to "), failure};
    QTest::newRow("Restore") << Load::Restore << QMessageBox::Yes
                             << QStringList{QStringLiteral("Replace Data.set with its backup"),
                                            QStringLiteral("The backup was put in place of the data file, but it "
                                                           "could not be read back.\n")};
}

void TestDocument::failedLoadWithEditorOpen()
{
    QFETCH(Load, load);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, asked);
    const QByteArray good = game_->read(QStringLiteral("data/GameData/Data.set"));
    const QByteArray cut = good.left(good.size() / 2);
    // Only the file that the command is going to read is cut. For Restore the data file is still
    // whole at this point.
    game_->write(load == Load::Reload ? QStringLiteral("data/GameData/Data.set")
                                      : QStringLiteral("data/GameData/Data.set.bak"),
                 cut);
    QLineEdit* cellEditor = editor_->openEditor(tab, row, column);
    QVERIFY(cellEditor);
    typeText(cellEditor, QStringLiteral("4242"));
    {
        MessageBoxAnswerer answerer(answer);
        if (load == Load::Reload)
            editor_->press(Qt::CTRL | Qt::Key_N);
        else
            QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Restore")));
        // The equal sizes keep the index in the loop below within both lists.
        QCOMPARE(answerer.texts.size(), asked.size());
        for (qsizetype i = 0; i < asked.size(); ++i)
            QVERIFY2(answerer.texts[i].startsWith(asked[i]), qPrintable(answerer.texts[i]));
    }
    // Changes of focus and deletions can be put off until events are handled; a late write from
    // the cell editor would come in this time.
    QTest::qWait(20);
    QVERIFY(editor_->frame()->isVisible());
    // A line edit that still has the focus would be the cell editor, outliving the record it was
    // opened on.
    QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QVERIFY(!editor_->document()->IsModified());
    // True in both rows: Reload does not write to the damaged file, and Restore has put the cut
    // backup in its place.
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), cut);
    // A failed load may leave some rows or none. Whatever is left, the typed value must not have
    // found its way into it.
    for (int r = 0; r < editor_->ctrl(tab)->model()->rowCount(); ++r)
        QVERIFY(editor_->cell(tab, r, column) != "4242");
}

// The program ends without its window being closed first (the session ends): the editor
// that goes with the window must not reach the parts of the frame already gone.
void TestDocument::programEndsWithEditorOpen()
{
    QLineEdit* cellEditor = editor_->openEditor(tab, row, column);
    QVERIFY(cellEditor);
    typeText(cellEditor, QStringLiteral("4242"));
    QPointer<CFrameWnd> frame = editor_->frame();
    // Destroys the session without closing the window, so no save question comes up and the frame
    // goes while the cell editor is still open. The next check does not wait: the frame must be
    // gone when reset() returns.
    editor_.reset();
    QVERIFY(!frame);
    // The document's data set went with it.
    QCOMPARE(theDataSet, nullptr);
}

// Save, Reload and Restore tell in the status bar what they did, with the number of records.
void TestDocument::commandsSayWhatTheyDid()
{
    // Taken once for all three messages, since changing a number neither adds nor removes records.
    const QString records = QStringLiteral("%1 records").arg(editor_->document()->dataSet().recordCount());
    const auto message = [this] { return editor_->frame()->findChild<CStatusBar*>()->currentMessage(); };
    QVERIFY(edit(QStringLiteral("5")));
    editor_->press(Qt::CTRL | Qt::Key_S);
    // arg() with two strings fills both places in one pass, so a percent sign and digit in the
    // path would not be taken for a placeholder.
    QCOMPARE(message(), QStringLiteral("Saved %1 to %2").arg(records, game_->dataFile()));
    // The save has just cleared the modified flag, so this Reload asks nothing and needs no
    // answerer; Restore below asks in any case.
    editor_->press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(message(), QStringLiteral("Loaded %1 from %2").arg(records, game_->dataFile()));
    MessageBoxAnswerer answerer(QMessageBox::Yes);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Restore")));
    QCOMPARE(message(), QStringLiteral("Restored %1 from its backup: %2").arg(game_->dataFile(), records));
}

// Supplies main() with the application object that the widgets need. The class is declared in a
// .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(TestDocument)
#include "test_document.moc"
