// Data.set shared with other programs and users: what was loaded is told from what another
// program wrote since, one writer at a time, no writing through a stranger's link, the owner and
// group kept, and an interrupted sync made again.
#include "tests/support/gamefolder.h"
#include "tests/support/injectedfailure.h"

#include "dataset/dataset.h"
#include "dataset/fileidentity.h"
#include "dataset/safesave.h"
#include "dataset/writerlock.h"
#include "tools/samplegame.h"

#include "vLib/vfilestrm.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <regex>
#include <thread>

#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

class SharedFile : public GameFolder {
protected:
    void SetUp() override
    {
        GameFolder::SetUp();
        vFileStream stream(-1, 0x10000);
        ASSERT_TRUE(stream.openWrite(dataFile().string().c_str()));
        ASSERT_TRUE(writeSampleData(stream, {5, 30, true}));
        ASSERT_TRUE(stream.close());
        original = readFile(dataFile());
        ASSERT_TRUE(data.loadFile()) << data.errorReason();
        data.weapons.item(0)->setParameter(0, 4242);
    }
    // Another program loads the file, changes a cell and saves it.
    void otherProgramSaves()
    {
        DataSet other;
        ASSERT_TRUE(other.loadFile()) << other.errorReason();
        other.ammo.item(0)->setParameter(1, 777);
        ASSERT_TRUE(other.saveFile()) << other.errorReason();
    }
    static void setModificationTime(const fs::path& path, fs::file_time_type time)
    {
        fs::last_write_time(path, time);
    }

    DataSet data;
    std::string original;
};

TEST_F(SharedFile, IdentityTellsOtherBytesFromANewStamp)
{
    const fs::path file = dataFile();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool changed;
    };
#ifndef _WIN32
    // The time of the last change of any kind cannot be set back.
    const auto otherByteAt = [&](size_t at, char bits) {
        return [&, at, bits] {
            const auto time = fs::last_write_time(file);
            // The file system's clock moves in ticks of a few milliseconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            std::string other = original;
            other[at] ^= bits;
            writeFile(file, other);
            setModificationTime(file, time);
        };
    };
#endif
    const Case cases[] = {
        {"touched", [&] { setModificationTime(file, fs::last_write_time(file) + std::chrono::hours(1)); }, false},
        {"replaced by a copy of its bytes",
         [&] {
             writeFile(file.string() + ".copy", original);
             fs::rename(file.string() + ".copy", file);
         },
         false},
#ifndef _WIN32
        // Bytes are hashed a word at a time in lanes, and the last few one by one.
        {"another last byte, same size and time", otherByteAt(original.size() - 1, 1), true},
        {"another top bit of the first word", otherByteAt(7, char(0x80)), true},
        {"another byte in the second lane", otherByteAt(8 + 3, 4), true},
        {"another byte in the middle", otherByteAt(original.size() / 2, 0x10), true},
#endif
        {"longer", [&] { writeFile(file, original + "x"); }, true},
        {"gone", [&] { fs::remove(file); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file, original);
        FileIdentity identity;
        ASSERT_TRUE(identity.takeOf(file.string().c_str()));
        EXPECT_FALSE(identity.changedOnDisk(file.string().c_str()));
        c.change();
        EXPECT_EQ(identity.changedOnDisk(file.string().c_str()), c.changed);
        // What it learnt of an unchanged file holds for the next check.
        EXPECT_EQ(identity.changedOnDisk(file.string().c_str()), c.changed);
    }
}

// A save that must find the file as it was loaded refuses to replace another program's changes,
// and takes the file it saved as the one to compare with next.
TEST_F(SharedFile, SaveRefusesToReplaceAnotherProgramsChanges)
{
    otherProgramSaves();
    const std::string theirs = readFile(dataFile());
    EXPECT_FALSE(data.saveFile(true));
    EXPECT_EQ(std::string(data.errorReason()),
              dataFile().string() + " was changed by another program since it was read; not replaced");
    EXPECT_TRUE(readFile(dataFile()) == theirs);
    EXPECT_EQ(strayFiles(), std::vector<std::string>());

    ASSERT_TRUE(data.saveFile()) << data.errorReason();
    ASSERT_TRUE(data.saveFile(true)) << data.errorReason();
    setModificationTime(dataFile(), fs::last_write_time(dataFile()) + std::chrono::hours(1));
    ASSERT_TRUE(data.saveFile(true)) << data.errorReason();
    DataSet probe;
    ASSERT_TRUE(probe.loadFile());
    EXPECT_EQ(probe.weapons.item(0)->getParameter(0), 4242u);
}

TEST_F(SharedFile, OneWriterAtATime)
{
    const std::string file = dataFile().string();
    WriterLock first;
    WriterLock second;
    ASSERT_TRUE(first.acquire(file.c_str())) << first.reason();
    EXPECT_FALSE(second.acquire(file.c_str(), 100));
    EXPECT_EQ(std::string(second.reason()), file + " is being written by another program");
    first.release();
    EXPECT_TRUE(second.acquire(file.c_str(), 0)) << second.reason();

    const std::string nowhere = (root / "missing" / "Data.set").string();
    EXPECT_FALSE(first.acquire(nowhere.c_str(), 0));
    EXPECT_EQ(std::string(first.reason()),
              nowhere + ": cannot be locked for writing: " + std::strerror(ENOENT));
}

TEST_F(SharedFile, TemporaryFileHasARandomName)
{
    SafeSave first(dataFile().string().c_str());
    SafeSave second(dataFile().string().c_str());
    ASSERT_TRUE(first.begin()) << first.errorText();
    ASSERT_TRUE(second.begin()) << second.errorText();
    const std::vector<std::string> names = strayFiles();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(names[0], names[1]);
    for (const std::string& name : names)
        EXPECT_TRUE(std::regex_match(name, std::regex("Data\\.set\\.[0-9a-f]{8}-[0-9a-f]{8}\\.tmp"))) << name;
}

TEST_F(SharedFile, SaveTellsThatItMadeAReadOnlyFileWritable)
{
    fs::permissions(dataFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(data.saveFile()) << data.errorReason();
    EXPECT_EQ(std::string(data.saveWarning()), dataFile().string() + ": was read-only: it is now writable for its owner");
    ASSERT_TRUE(data.saveFile()) << data.errorReason();
    EXPECT_STREQ(data.saveWarning(), "");
}

// A file with a second name, or one whose owner and group a new file could not be given, is
// written into itself: it stays one file with all its names, and no copy is left beside it.
// The identity a save takes of the bytes as it writes them is the one a read of the saved file
// gives: with only the file's time changed the file is unchanged, with one byte other it is not.
TEST_F(SharedFile, SavedIdentityIsThatOfTheSavedFile)
{
    const fs::path file = dataFile();
    ASSERT_TRUE(data.saveFile()) << data.errorReason();
    FileIdentity& identity = data.fileIdentity();
    const std::string saved = readFile(file);
    setModificationTime(file, fs::last_write_time(file) + std::chrono::hours(1));
    EXPECT_FALSE(identity.changedOnDisk(file.string().c_str()));
    for (const size_t at : {size_t(0), saved.size() / 3, saved.size() - 1}) {
        SCOPED_TRACE(at);
        std::string other = saved;
        other[at] ^= 0x20;
        writeFile(file, other);
        EXPECT_TRUE(identity.changedOnDisk(file.string().c_str()));
    }
    writeFile(file, saved);
    EXPECT_FALSE(identity.changedOnDisk(file.string().c_str()));
}

// The identity a load takes of the bytes as it reads them covers the whole file: bytes after
// the counted records, and files larger than one read. With only the file's time changed the
// file is unchanged, with one byte other it is not.
TEST_F(SharedFile, LoadedIdentityIsThatOfTheLoadedFile)
{
    const fs::path file = dataFile();
    std::string large;
    {
        vFileStream stream(-1, 0x10000);
        ASSERT_TRUE(stream.openWrite(file.string().c_str()));
        ASSERT_TRUE(writeSampleData(stream, {6, 20000, true}));
        ASSERT_TRUE(stream.close());
        large = readFile(file);
    }
    for (const std::string& loaded : {original, original + "trailing bytes", large}) {
        SCOPED_TRACE(loaded.size());
        writeFile(file, loaded);
        ASSERT_TRUE(data.loadFile()) << data.errorReason();
        FileIdentity& identity = data.fileIdentity();
        setModificationTime(file, fs::last_write_time(file) + std::chrono::hours(1));
        EXPECT_FALSE(identity.changedOnDisk(file.string().c_str()));
        for (const size_t at : {size_t(0), loaded.size() / 2, loaded.size() - 1}) {
            std::string other = loaded;
            other[at] ^= 0x20;
            writeFile(file, other);
            EXPECT_TRUE(identity.changedOnDisk(file.string().c_str())) << "byte " << at;
        }
        writeFile(file, loaded);
        EXPECT_FALSE(identity.changedOnDisk(file.string().c_str()));
    }
}

TEST_F(SharedFile, SaveWritesInPlaceWhereARenameWouldPartNamesOrOwner)
{
    const fs::path secondName = root / "second name";
    const std::function<void()> prepare[] = {[&] { fs::create_hard_link(dataFile(), secondName); }, [] {}};
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c == 0 ? "hard link" : "owner not kept");
        writeFile(dataFile(), original);
        prepare[c]();
        vPlatform::FileStamp before;
        ASSERT_TRUE(vPlatform::pathStamp(dataFile().string().c_str(), before));
        {
            const InjectedFailure refused(vPlatform::Operation::setFileOwner, c == 0 ? 0 : EPERM);
            ASSERT_TRUE(data.saveFile()) << data.errorReason();
        }
        EXPECT_STREQ(data.saveWarning(), "");
        vPlatform::FileStamp after;
        ASSERT_TRUE(vPlatform::pathStamp(dataFile().string().c_str(), after));
        EXPECT_EQ(after.file, before.file);
        const std::string saved = readFile(dataFile());
        EXPECT_FALSE(saved == original);
        if (c == 0) {
            EXPECT_TRUE(readFile(secondName) == saved);
            EXPECT_EQ(vPlatform::linkCount(dataFile().string().c_str()), 2u);
            fs::remove(secondName);
        }
        EXPECT_EQ(strayFiles(), std::vector<std::string>());
        // What the save wrote is what the next check compares with.
        EXPECT_FALSE(data.fileIdentity().changedOnDisk(dataFile().string().c_str()));
    }
}

// The write into the file fails: the file keeps its old content, and the copy beside it, whose
// return failed as well, is given back afterwards.
TEST_F(SharedFile, FailedWriteInPlaceLeavesTheOldContentAndItsCopy)
{
    fs::create_hard_link(dataFile(), root / "second name");
    {
        // The new content and the copy are written, the file and the copy's return are not.
        const InjectedFailure full(vPlatform::Operation::writeFile, ENOSPC, 2);
        EXPECT_FALSE(data.saveFile());
    }
    EXPECT_EQ(std::string(data.errorReason()),
              dataFile().string() + ": cannot be written in place: " + std::strerror(ENOSPC));
    EXPECT_TRUE(readFile(dataFile()) == original);
    const std::string copy = savingCopyPath(dataFile().string().c_str()).text();
    EXPECT_TRUE(readFile(copy) == original);
    EXPECT_EQ(strayFiles(), std::vector<std::string>{"Data.set.saving"});
    vObject status;
    ASSERT_TRUE(putBackSavingCopy(dataFile().string().c_str(), status)) << status.errorText();
    EXPECT_TRUE(readFile(dataFile()) == original);
    EXPECT_EQ(strayFiles(), std::vector<std::string>());
}

unsigned interruptions = 0;

TEST_F(SharedFile, InterruptedSyncIsMadeAgain)
{
    interruptions = 0;
    vPlatform::setFailureHook([](vPlatform::Operation operation) {
        return operation == vPlatform::Operation::syncFile && interruptions++ < 2 ? EINTR : 0;
    });
    const bool saved = data.saveFile();
    vPlatform::setFailureHook(nullptr);
    EXPECT_TRUE(saved) << data.errorReason();
    EXPECT_EQ(interruptions, 3u);
    EXPECT_FALSE(readFile(dataFile()) == original);
}

#ifndef _WIN32
// Another user's user and group ids, for the cases that switch to them.
constexpr uid_t stranger = 4242;
constexpr gid_t strangersGroup = 4343;

// Runs action in a child process as the stranger; true when it succeeded.
bool asStranger(const std::function<bool()>& action)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(setgid(strangersGroup) == 0 && setuid(stranger) == 0 && action() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SharedFile, SaveKeepsTheOwnerAndGroup)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only root can give the file to another user to begin with";
    ASSERT_EQ(chown(dataFile().c_str(), stranger, strangersGroup), 0);
    ASSERT_TRUE(data.saveFile()) << data.errorReason();
    struct stat info {};
    ASSERT_EQ(stat(dataFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, stranger);
    EXPECT_EQ(info.st_gid, strangersGroup);
    EXPECT_STREQ(data.saveWarning(), "");
}

// The exclusive create of a temporary file never follows a link planted at its name: the file
// the link points to keeps its bytes and its mode.
TEST_F(SharedFile, ExclusiveCreateAtALinkTouchesNothing)
{
    const fs::path victim = root / "victim";
    writeFile(victim, "mine");
    ASSERT_EQ(chmod(victim.c_str(), 0400), 0);
    const fs::path planted = root / "planted.tmp";
    fs::create_symlink(victim, planted);
    vFileStream stream;
    EXPECT_FALSE(stream.open(planted.c_str(), vPlatform::modeReadWrite | vPlatform::modeCreate | vPlatform::modeExclusive, 0600));
    EXPECT_EQ(stream.systemError(), EEXIST);
    struct stat info {};
    ASSERT_EQ(stat(victim.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0400u);
    EXPECT_EQ(readFile(victim), "mine");
}

// An export into a folder everyone writes in (mode 1777), where another user planted weapon.txt as a
// link to a file of ours: the link is not written through, unless it is the folder owner's.
TEST_F(SharedFile, StrangersLinkIsNotWrittenThrough)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "planting a link as another user needs root to switch to that user";
    const fs::path shared = root / "shared";
    const fs::path ours = root / "ours.txt";
    fs::create_directory(shared);
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    writeFile(ours, "ours");
    ASSERT_TRUE(asStranger([&] { return symlink(ours.c_str(), (shared / "weapon.txt").c_str()) == 0; }));
    fs::current_path(shared);

    EXPECT_FALSE(data.exportFiles());
    EXPECT_EQ(std::string(data.errorReason()), (shared / "weapon.txt").string() +
                                                   " is a link owned by another user; not replaced; no file was replaced");
    EXPECT_EQ(readFile(ours), "ours");
    EXPECT_TRUE(fs::is_symlink(shared / "weapon.txt"));

    // The folder's owner planted it: the kernel follows such a link, and so does the export.
    ASSERT_EQ(chown(shared.c_str(), stranger, strangersGroup), 0);
    EXPECT_TRUE(data.exportFiles()) << data.errorReason();
    EXPECT_NE(readFile(ours), "ours");
    EXPECT_TRUE(fs::is_symlink(shared / "weapon.txt"));
}
#endif

} // namespace
