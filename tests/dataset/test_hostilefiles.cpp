// Hostile files beside the game: what is no regular file, a save whose permission step or
// folder sync fails, and the temporary files that killed saves leave behind.
#include "tests/support/gamefolder.h"
#include "tests/support/injectedfailure.h"

#include "dataset/dataset.h"
#include "dataset/restorefile.h"
#include "dataset/safesave.h"
#include "tools/samplegame.h"
#include "dataset/weaponrecord.h"

#include "vLib/vfilestrm.h"
#include "vLib/vsettings.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <vector>

#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// The fixture leaves a generated game on the disk and a differing one in memory. A test can
// therefore tell from the file alone whether a save took place: equal to original means that the
// file was not replaced.
class HostileFiles : public GameFolder {
protected:
    void SetUp() override
    {
        // The order matters: the bytes are read back into original before the first weapon's name
        // changes, and the change stays in memory until a test saves.
        GameFolder::SetUp();
        vFileStream stream(-1, 0x10000);
        ASSERT_TRUE(stream.openWrite(dataFile().string().c_str()));
        ASSERT_TRUE(writeSampleData(stream, {3, 50, true}));
        ASSERT_TRUE(stream.close());
        original = readFile(dataFile());
        ASSERT_TRUE(data.loadFile()) << data.errorReason();
        data.weapons.item(0)->name = "changed";
    }
    fs::path backupFile() const { return dataFile().string() + ".bak"; }
    // The name a save by the given process would use: the identifier as eight lower-case
    // hexadecimal digits, then n in decimal. Process 0x7FFFFFF1 with n 3 gives the data file's
    // path followed by ".7ffffff1-3.tmp".
    std::string temporaryFile(uint32_t process, uint32_t n) const
    {
        vString name;
        format(name, "%s.%08x-%u.tmp", dataFile().string().c_str(), process, n);
        return name.text();
    }

    DataSet data;
    std::string original;
};

#ifndef _WIN32
// Opening a FIFO for reading normally waits until somebody opens it for writing. Each reader must
// therefore notice what the file is without such a wait, and name it in its reason.
TEST_F(HostileFiles, FifoInThePlaceOfEachFileIsRefusedAtOnce)
{
    struct Case {
        fs::path file;
        std::function<std::string()> read; // the reason it gives
    };
    const Case cases[] = {
        {dataFile(),
         [this] {
             EXPECT_FALSE(data.loadFile());
             return std::string(data.errorReason());
         }},
        {backupFile(),
         [] {
             vObject status;
             vString warning;
             EXPECT_FALSE(restoreFile(status, warning));
             return std::string(status.errorText() ? status.errorText() : "");
         }},
        {root / "weapon.ini",
         [] {
             const vSettingsFile settings("weapon");
             EXPECT_EQ(settings.count(), 0u);
             return std::string(settings.errorText() ? settings.errorText() : "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        fs::remove(c.file);
        ASSERT_EQ(mkfifo(c.file.c_str(), 0600), 0);
        // std::launch::async forces a thread of its own; a deferred call would never become ready
        // in wait_for. The future's destructor waits for that thread, so an open that hangs must
        // be released before the loop goes on.
        std::future<std::string> reason = std::async(std::launch::async, c.read);
        if (reason.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
            // A writer lets the waiting open go on, so that the test can end.
            const int writer = open(c.file.c_str(), O_WRONLY | O_NONBLOCK);
            reason.wait();
            close(writer);
            ADD_FAILURE() << "the open waits for a writer";
            continue;
        }
        EXPECT_EQ(reason.get(), c.file.string() + ": is not a regular file");
        fs::remove(c.file);
    }
}
#endif

// The temporary file has the data file's permission bits from its creation on, whatever
// the process's mask.
TEST_F(HostileFiles, TemporaryFileHasThePermissionsFromTheStart)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have one read-only flag, no permission bits";
#else
    // The file's permission bits and the process's mask during begin(). With 0664 and mask 077, a
    // plain creation would give 0664 & ~077 = 0600, so the mask has to be overcome. With 0600 and
    // mask 0, a file created more openly than the data file would show.
    struct Case {
        mode_t file;
        mode_t mask;
    };
    for (const Case c : {Case{0600, 0}, Case{0664, 077}, Case{0640, 022}}) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(chmod(dataFile().c_str(), c.file), 0);
        // The mask belongs to the whole process. It is put back right after begin() and before the
        // assertion, because a failed ASSERT_TRUE returns at once and would leave the mask to
        // later tests.
        const mode_t savedMask = umask(c.mask);
        SafeSave save(dataFile().string().c_str());
        const bool begun = save.begin();
        umask(savedMask);
        ASSERT_TRUE(begun) << save.errorText();
        // Looked at between begin() and abandon(), while the save is still open: at this moment
        // exactly one temporary file must exist.
        const std::vector<std::string> temporary = strayFiles();
        ASSERT_EQ(temporary.size(), 1u);
        struct stat info {};
        ASSERT_EQ(stat((dataFile().parent_path() / temporary.front()).c_str(), &info), 0);
        // 07777 drops the file type from st_mode and keeps the permission bits together with the
        // set-user-ID, set-group-ID and sticky bits.
        EXPECT_EQ(info.st_mode & 07777, c.file);
        save.abandon();
    }
#endif
}

// A save that cannot carry over the permissions must fail as a whole: the old content stays in
// place and no temporary file is left.
TEST_F(HostileFiles, FailedPermissionStepFailsTheSave)
{
    {
        const InjectedFailure refused(vPlatform::Operation::setFileMode, EPERM);
        EXPECT_FALSE(data.saveFile());
    }
    EXPECT_EQ(std::string(data.errorReason()),
              dataFile().string() + ": cannot give the new content the file's permissions: " +
                  std::strerror(EPERM));
    // Compared inside EXPECT_TRUE, so a mismatch does not print the bytes of both files.
    EXPECT_TRUE(readFile(dataFile()) == original);
    EXPECT_EQ(strayFiles(), std::vector<std::string>());
}

// Unlike the permission step, a failed folder sync leaves the new content in place. Save and
// restore therefore both return true and hand the problem on as a warning.
TEST_F(HostileFiles, FailedFolderSyncIsAWarning)
{
    {
        const InjectedFailure unsynced(vPlatform::Operation::syncFolder, EIO);
        ASSERT_TRUE(data.saveFile()) << data.errorReason();
    }
    EXPECT_EQ(std::string(data.saveWarning()),
              dataFile().string() + ": is saved, but its folder cannot be synced to the disk: " +
                  std::strerror(EIO));
    EXPECT_FALSE(readFile(dataFile()) == original);
    // Saves again without the injected failure: the warning describes the latest save only and
    // must be empty now.
    ASSERT_TRUE(data.saveFile()) << data.errorReason();
    EXPECT_STREQ(data.saveWarning(), "");

    // The data file holds the changed name by now, so a backup with the original bytes makes the
    // restore visible in the comparison at the end.
    writeFile(backupFile(), original);
    vObject status;
    vString warning;
    {
        const InjectedFailure unsynced(vPlatform::Operation::syncFolder, EIO);
        ASSERT_TRUE(restoreFile(status, warning)) << status.errorText();
    }
    EXPECT_NE(std::string(warning.text()).find("its folder cannot be synced"), std::string::npos);
    EXPECT_TRUE(readFile(dataFile()) == original);
}

// A process identifier no system hands out (Linux stops at 2^22, Windows uses multiples of 4).
constexpr uint32_t endedProcess = 0x7FFFFFF1;

// Saving and loading both clear away what ended processes left, but only regular files whose whole
// name fits the data file and whose process is gone.
TEST_F(HostileFiles, TemporaryFilesOfEndedProcessesGoAtTheNextSaveOrLoad)
{
    const std::function<bool()> actions[] = {[this] { return data.saveFile(); },
                                             [this] { return data.loadFile(); }};
    for (const auto& action : actions) {
        // Written anew for each action, since the one before removed them. One holds a complete
        // data file and the other a single byte: neither the content nor the number n protects a
        // leftover.
        const std::string stale = writeFixture(temporaryFile(endedProcess, 0), original);
        const std::string staleSecond = writeFixture(temporaryFile(endedProcess, 3), "x");
        // The test's own process is certainly running, so this file could belong to a save in
        // progress and must stay.
        const std::string running = writeFixture(temporaryFile(vPlatform::processId(), 7), "x");
        // Names that only look alike, and a folder of the name, are no temporary files.
        const std::string others[] = {
            writeFixture(dataFile().string() + ".7ffffff1-0.tmp.keep", "x"),
            writeFixture(dataFile().string() + ".7ffffff-0.tmp", "x"),
            writeFixture(dataFile().string() + ".7ffffff1-.tmp", "x"),
            writeFixture((dataFile().parent_path() / "Other.set.7ffffff1-0.tmp").string(), "x"),
        };
        // This name fits the pattern in full; only being a folder keeps it from removal.
        fs::create_directory(temporaryFile(endedProcess, 1));
        ASSERT_TRUE(action()) << data.errorReason();
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_FALSE(fs::exists(staleSecond));
        EXPECT_TRUE(fs::exists(running));
        for (const std::string& other : others)
            EXPECT_TRUE(fs::exists(other)) << other;
        EXPECT_TRUE(fs::is_directory(temporaryFile(endedProcess, 1)));
        // The action rightly leaves these two, so the test takes them away itself.
        fs::remove(running);
        fs::remove(temporaryFile(endedProcess, 1));
    }
}

} // namespace
