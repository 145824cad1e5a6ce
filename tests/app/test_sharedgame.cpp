// The editor's game beside other programs: Open Game Folder all or nothing, a Restore whose
// reload fails, a data file another program changed while the editor holds it, and another
// program writing it at the moment of a save.
#include "tests/support/editorsession.h"

#include "framework/cframewnd.h"
#include "framework/cstatusbar.h"
#include "app/dvklumdoc.h"

#include "dataset/dataset.h"
#include "dataset/safesave.h"
#include "dataset/writerlock.h"
#include "vLib/vfilestrm.h"
#include "tests/support/injectedfailure.h"
#include "vLib/vprogdir.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

#include <cerrno>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {
// Weapon tab, first row, Parameter1: a decimal column of the sample game.
constexpr int tab = 0;
constexpr int row = 0;
// Column 2 shows getParameter(0) of the weapon in that row. The tests type into this cell and then
// read the same parameter back from the file, so column, row and storedFirstWeaponParameter() must
// be changed together.
constexpr int column = 2;

// BadVersion is a file that can be opened but whose content is refused; Unreadable is one that
// exists but cannot be opened for reading. Both must leave the open game as it was.
enum class Unloadable { BadVersion, Unreadable };

// The first weapon's Parameter1 in the data file of the program's folder.
uint32_t storedFirstWeaponParameter()
{
    // A DataSet of its own reads the file from disk, so the result is what was saved, not what the
    // editor holds in memory.
    DataSet probe;
    // A failed load gives a number that no test types or expects, so the caller's comparison fails
    // instead of passing by chance.
    if (!probe.loadFile())
        return 0xDEADBEEF;
    return probe.weapons.item(0)->getParameter(0);
}

// Another program loads the data file, changes a cell of the first ammo record and saves it.
void anotherProgramSaves()
{
    DataSet other;
    // QVERIFY returns from this helper only. If it fails here, the calling test runs on, already
    // marked as failed.
    QVERIFY(other.loadFile());
    // The change goes to the ammo and not to the weapon cell that the tests edit, so afterwards
    // 777 in the ammo tells their save apart from the editor's 4242 in the weapon.
    other.ammo.item(0)->setParameter(1, 777);
    QVERIFY(other.saveFile());
}
}

// addColumn and QFETCH carry the enum as a Qt meta type. The macro has to stand at global scope,
// outside the unnamed namespace that holds the enum.
Q_DECLARE_METATYPE(Unloadable)

class TestSharedGame : public EditorTest {
    Q_OBJECT
private slots:
    void failedOpenGameFolderKeepsTheGameOpen_data();
    void failedOpenGameFolderKeepsTheGameOpen();
    void restoreWhoseReloadCannotOpenRefusesSave();
    void changedOnDiskIsAskedBeforeSave_data();
    void changedOnDiskIsAskedBeforeSave();
    void touchedFileAsksNothing();
    void changeOnDiskIsToldAtOnce();
    void saveWhileAnotherProgramWritesIsRefused();
    void copyLeftByAStoppedSaveIsOffered_data();
    void copyLeftByAStoppedSaveIsOffered();

private:
    // The bar is looked up and read at each call, which lets QTRY_COMPARE poll this function until
    // the expected text appears.
    QString statusMessage() const { return editor_->frame()->findChild<CStatusBar*>()->currentMessage(); }
};

void TestSharedGame::failedOpenGameFolderKeepsTheGameOpen_data()
{
    QTest::addColumn<Unloadable>("unloadable");
    QTest::newRow("not of this format") << Unloadable::BadVersion;
    QTest::newRow("not readable") << Unloadable::Unreadable;
}

void TestSharedGame::failedOpenGameFolderKeepsTheGameOpen()
{
    QFETCH(Unloadable, unloadable);
    GameFolder other;
    // Set after game B's folder has been made, so that the program's folder is certainly game A's
    // when the open is tried. The check after the failed open relies on it.
    setProgramDirectory(QFile::encodeName(game_->path()).constData());
    const QString otherData = QStringLiteral("data/GameData/Data.set");
    if (unloadable == Unloadable::BadVersion) {
        // The length 8 is needed because the literal holds zero bytes: built from the pointer
        // alone, the array would end after its first byte.
        other.write(otherData, QByteArray("\x08\0\0\0\0\0\0\0", 8));
    } else {
#ifdef _WIN32
        QSKIP("a Windows file cannot be made unreadable for its owner by its mode");
#else
        if (geteuid() == 0)
            QSKIP("root reads a file without read permission");
        // With only the owner's write permission left the file is still found in its folder, but
        // opening it for reading fails.
        QVERIFY(QFile::setPermissions(other.dataFile(), QFileDevice::WriteOwner));
#endif
    }
    const QByteArray otherBytes = other.read(otherData);
    // This edit is not saved before the open is tried, so it shows whether a failed open loses
    // work: 77 must still be in the cell afterwards.
    QVERIFY(editor_->editCell(tab, row, column, QStringLiteral("77")));
    {
        MessageBoxAnswerer answerer(QMessageBox::No);
        FolderChooserAnswerer chooser({other.path()});
        editor_->press(Qt::CTRL | Qt::Key_O);
        // Two boxes appear, and both get No. The second is the failure notice. The No given to the
        // first must not cost the user the edit, because the other game never took the place of
        // this one.
        QCOMPARE(answerer.texts.size(), 2);
        // Only the start is compared, since the reason after the last colon differs between the
        // two rows of the table.
        QVERIFY2(answerer.texts[1].startsWith(QStringLiteral("The game in %1 was not opened.\n%2: ")
                                                  .arg(other.path(), other.dataFile())),
                 qPrintable(answerer.texts[1]));
    }
    // Game A as it was: its folder, title, lists, modified flag.
    QCOMPARE(QFile::decodeName(programDirectory().text()), game_->path() + QDir::separator());
    QCOMPARE(editor_->document()->GetPathName(), game_->dataFile());
    QCOMPARE(editor_->document()->GetTitle(), QStringLiteral("DVK"));
    QCOMPARE(editor_->cell(tab, row, column), QByteArray("77"));
    QVERIFY(editor_->document()->IsModified());
    // Save writes game A's file, and game B's is left alone.
    {
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Save")));
        // An empty list means that the save went through without a question or an error, so the
        // failed open left nothing behind that gets in its way.
        QVERIFY(answerer.texts.isEmpty());
    }
    QCOMPARE(storedFirstWeaponParameter(), 77u);
    QVERIFY(!editor_->document()->IsModified());
    QFile::setPermissions(other.dataFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(other.read(otherData), otherBytes);
}

// The backup is put in place, then cannot be read back: nothing of what the editor showed
// before may be saved over it.
void TestSharedGame::restoreWhoseReloadCannotOpenRefusesSave()
{
    // Read before anything is saved, so that the result of the restore is compared with the backup
    // the game folder came with.
    const QByteArray backup = game_->read(QStringLiteral("data/GameData/Data.set.bak"));
    // Three contents are now kept apart: the backup, the data file with 4242 after the save, and
    // the editor's memory with 5555. Whichever ends up in the file can be recognised.
    QVERIFY(editor_->editCell(tab, row, column, QStringLiteral("4242")));
    editor_->press(Qt::CTRL | Qt::Key_S);
    QVERIFY(editor_->editCell(tab, row, column, QStringLiteral("5555")));
    {
        MessageBoxAnswerer answerer(QMessageBox::Yes);
        // The backup's own read succeeds, the reload's fails.
        const InjectedFailure refused(vPlatform::Operation::openForReading, EACCES, 1);
        QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Restore")));
        QCOMPARE(answerer.texts.size(), 2);
        // The reason is built from the same EACCES that was injected, so the text matches in
        // whatever wording the system gives that error.
        QCOMPARE(answerer.texts[1], QStringLiteral("The backup was put in place of the data file, but it could not be "
                                                   "read back.\n%1: cannot be opened: %2")
                                        .arg(game_->dataFile(), QString::fromLocal8Bit(std::strerror(EACCES))));
    }
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), backup);
    // The restored file could not be read, so what the editor still holds no longer belongs to it.
    // Save is therefore disabled until a load succeeds.
    QVERIFY(!editor_->menuAction(QStringLiteral("&File"), QStringLiteral("&Save"))->isEnabled());
    // A further edit and the shortcut try the other way to a save. If the key got past the
    // disabled menu entry, the backup just put in place would be overwritten.
    QVERIFY(editor_->editCell(tab, row, column, QStringLiteral("6666")));
    {
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        editor_->press(Qt::CTRL | Qt::Key_S);
    }
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), backup);
}

void TestSharedGame::changedOnDiskIsAskedBeforeSave_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    // editSaved tells whether 4242 reaches the file, editKept whether the cell still shows it.
    // Cancel is the one answer where the two differ: the edit stays in memory and the file stays
    // theirs.
    QTest::addColumn<bool>("editSaved");
    QTest::addColumn<bool>("editKept");
    QTest::newRow("Cancel keeps both") << QMessageBox::Cancel << false << true;
    QTest::newRow("Save anyway replaces their changes") << QMessageBox::Save << true << true;
    QTest::newRow("Reload shows their changes") << QMessageBox::Discard << false << false;
}

void TestSharedGame::changedOnDiskIsAskedBeforeSave()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, editSaved);
    QFETCH(bool, editKept);
    const QByteArray original = editor_->cell(tab, row, column);
    QVERIFY(editor_->editCell(tab, row, column, QStringLiteral("4242")));
    anotherProgramSaves();
    // Taken after the other program's save, so that Cancel and Reload can be shown to leave its
    // file unchanged byte for byte.
    const QByteArray theirs = game_->read(QStringLiteral("data/GameData/Data.set"));
    {
        MessageBoxAnswerer answerer(answer);
        editor_->press(Qt::CTRL | Qt::Key_S);
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("%1 was changed by another program since it was loaded. "
                                                            "Save anyway and replace those changes?")
                                                 .arg(game_->dataFile())});
        // Cancel is the default button, so pressing Enter without reading neither replaces the
        // other program's changes nor drops the user's.
        QCOMPARE(answerer.defaults, QList<QMessageBox::StandardButton>{QMessageBox::Cancel});
    }
    QCOMPARE(storedFirstWeaponParameter() == 4242, editSaved);
    if (!editSaved)
        QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), theirs);
    QCOMPARE(editor_->cell(tab, row, column), editKept ? QByteArray("4242") : original);
    // Only Cancel leaves the edit pending. After Save the file holds it, and after Reload it is
    // gone, so in both cases the document equals its file.
    QCOMPARE(editor_->document()->IsModified(), answer == QMessageBox::Cancel);
    // Tab 1, row 0, column 3 is the ammo parameter that the other program set to 777. The editor
    // sees it only when it loads the file again, which is the Discard answer.
    QCOMPARE(editor_->cell(1, 0, 3) == "777", answer == QMessageBox::Discard);
}

// A new time on the same bytes (a touch, a copy) is no change: the hash says so.
void TestSharedGame::touchedFileAsksNothing()
{
    QVERIFY(editor_->editCell(tab, row, column, QStringLiteral("4242")));
    {
        QFile file(game_->dataFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // An hour ahead makes the time differ from the old one however coarse the file system's
        // clock is. The surrounding block closes the file before the save begins.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
    }
    MessageBoxAnswerer answerer(QMessageBox::Cancel);
    editor_->press(Qt::CTRL | Qt::Key_S);
    QVERIFY(answerer.texts.isEmpty());
    QCOMPARE(storedFirstWeaponParameter(), 4242u);
}

void TestSharedGame::changeOnDiskIsToldAtOnce()
{
    anotherProgramSaves();
    // No command is given between the other program's save and this check. The message comes
    // through the event loop, so the test polls for it.
    QTRY_COMPARE(statusMessage(), QStringLiteral("%1 was changed by another program since it was loaded; Reload "
                                                 "shows its new content")
                                      .arg(game_->dataFile()));
    // The editor's own saves are no other program's.
    QVERIFY(editor_->editCell(tab, row, column, QStringLiteral("4242")));
    {
        // The other program's change has not been loaded yet, so this first save meets the
        // question about it and Save answers it. The next save has no answerer because none should
        // be needed.
        MessageBoxAnswerer answerer(QMessageBox::Save);
        editor_->press(Qt::CTRL | Qt::Key_S);
    }
    const QString saved = statusMessage();
    QVERIFY2(saved.startsWith(QStringLiteral("Saved ")), qPrintable(saved));
    QVERIFY(editor_->editCell(tab, row, column, QStringLiteral("4343")));
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Save")));
    QCOMPARE(storedFirstWeaponParameter(), 4343u);
    // The wait gives a late notice about the editor's own write time to arrive. If that write were
    // taken for another program's, the notice would replace the message that starts with "Saved ".
    QTest::qWait(300);
    QVERIFY2(statusMessage().startsWith(QStringLiteral("Saved ")), qPrintable(statusMessage()));
}

void TestSharedGame::saveWhileAnotherProgramWritesIsRefused()
{
    const QByteArray before = game_->read(QStringLiteral("data/GameData/Data.set"));
    QVERIFY(editor_->editCell(tab, row, column, QStringLiteral("4242")));
    WriterLock other;
    // The lock is held by a second object on the same data file, which stands for another program
    // in the middle of its write.
    QVERIFY(other.acquire(QFile::encodeName(game_->dataFile()).constData()));
    {
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        editor_->press(Qt::CTRL | Qt::Key_S);
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("The data file was not saved.\n%1 is being written by "
                                                            "another program")
                                                 .arg(game_->dataFile())});
    }
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), before);
    // The refused save must keep the edit and the modified flag: once the lock is released, the
    // same 4242 is saved without being typed again.
    QVERIFY(editor_->document()->IsModified());
    other.release();
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Save")));
    QCOMPARE(storedFirstWeaponParameter(), 4242u);
}

void TestSharedGame::copyLeftByAStoppedSaveIsOffered_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Keep it") << QMessageBox::Yes;
    QTest::newRow("Put back the copy") << QMessageBox::No;
}

// A save into the file itself stopped half way: the copy of the content before it is beside
// the file at the next load.
void TestSharedGame::copyLeftByAStoppedSaveIsOffered()
{
    QFETCH(QMessageBox::StandardButton, answer);
    const QByteArray current = game_->read(QStringLiteral("data/GameData/Data.set"));
    DataSet before;
    QVERIFY(before.loadFile());
    // The copy gets a value the current file does not have, so 3131 in the first weapon's cell
    // shows which of the two contents was loaded.
    before.weapons.item(0)->setParameter(0, 3131);
    {
        vFileStream copy;
        QVERIFY(copy.openWrite(savingCopyPath(dataFilePath().text()).text()));
        QVERIFY(before.write(copy));
        // The copy has to be complete on disk before the test reads its bytes and before the
        // editor looks for it, so the result of closing is checked too.
        QVERIFY(copy.close());
    }
    const QByteArray copied = game_->read(QStringLiteral("data/GameData/Data.set.saving"));
    {
        MessageBoxAnswerer answerer(answer);
        // Ctrl+N makes the editor load the game again, and that load finds the copy beside the
        // data file.
        editor_->press(Qt::CTRL | Qt::Key_N);
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("Data.set was being saved when the program stopped; keep "
                                                            "it, or put back the copy from before the save?")});
        QCOMPARE(answerer.defaults, QList<QMessageBox::StandardButton>{QMessageBox::No});
    }
    // The copy is gone after either answer. If it stayed, the next load would ask the same
    // question again.
    QVERIFY(!QFile::exists(game_->dataFile() + QStringLiteral(".saving")));
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), answer == QMessageBox::Yes ? current : copied);
    // With No the copy is put back before the data is read, so the cell shows 3131 at once and not
    // only after a further load.
    QCOMPARE(editor_->cell(tab, row, column) == "3131", answer == QMessageBox::No);
}

QTEST_MAIN(TestSharedGame)
#include "test_sharedgame.moc"
