// Restore: the backup replaces Data.set byte for byte, or Data.set stays as it was.
#include "tests/support/gamefolder.h"
#include "tests/support/injectedfailure.h"

#include "dataset/dataset.h"
#include "dataset/restorefile.h"

#include "vLib/vplatform.h"
#include "vLib/vstring.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

class RestoreFile : public GameFolder {
protected:
    void SetUp() override
    {
        GameFolder::SetUp();
        writeFile(dataFile(), original);
    }
    std::filesystem::path backupFile() const { return dataFile().string() + ".bak"; }
    // The restore failed, said so about file with reasonPart, and left Data.set and the
    // folder as they were (others: the names besides Data.set that belong there).
    void expectFailed(const std::filesystem::path& file, const std::string& reasonPart,
                      std::vector<std::string> others)
    {
        EXPECT_TRUE(status.hasError());
        const std::string reason = status.errorText() ? status.errorText() : "";
        EXPECT_EQ(reason.rfind(file.string() + ": ", 0), 0u) << reason;
        EXPECT_NE(reason.find(reasonPart), std::string::npos) << reason;
        EXPECT_TRUE(readFile(dataFile()) == original);
        std::vector<std::string> stray = strayFiles();
        std::sort(stray.begin(), stray.end());
        std::sort(others.begin(), others.end());
        EXPECT_EQ(stray, others);
    }

    const std::string original = std::string("current\0content", 15);
    vObject status;
    vString warning;
};

TEST_F(RestoreFile, MissingBackupLeavesTheDataFile)
{
    EXPECT_FALSE(restoreFile(status, warning));
    expectFailed(backupFile(), std::string("cannot be opened: ") + std::strerror(ENOENT), {});
}

TEST_F(RestoreFile, BackupThatIsNoFileLeavesTheDataFile)
{
    std::filesystem::create_directory(backupFile());
    EXPECT_FALSE(restoreFile(status, warning));
    expectFailed(backupFile(), "is not a regular file", {"Data.set.bak"});
}

TEST_F(RestoreFile, FullDiskBesideTheDataFileNamesTheDataFile)
{
    // More than one buffer of a save's stream.
    writeFile(backupFile(), std::string(3 << 20, 'b'));
    {
        // The first buffer of the new content reaches the disk, the next does not.
        const InjectedFailure full(vPlatform::Operation::writeFile, ENOSPC, 1);
        EXPECT_FALSE(restoreFile(status, warning));
    }
    expectFailed(dataFile(), std::string("cannot write the new content: ") + std::strerror(ENOSPC),
                 {"Data.set.bak"});
}

TEST_F(RestoreFile, UncreatableTemporaryFileLeavesTheDataFile)
{
    writeFile(backupFile(), "backup");
    {
        const InjectedFailure refused(vPlatform::Operation::createFile, EACCES);
        EXPECT_FALSE(restoreFile(status, warning));
    }
    expectFailed(dataFile(), std::string("cannot create a temporary file beside it: ") + std::strerror(EACCES),
                 {"Data.set.bak"});
}

TEST_F(RestoreFile, BackupReplacesTheDataFileByteForByte)
{
    // Every byte value, and more than one buffer of the streams.
    std::string backup;
    for (uint32_t i = 0; i < 70000; ++i)
        backup += char(i * 7 % 256);
    writeFile(backupFile(), backup);
    status.setError(erWrite, "an earlier failure", 0);
    ASSERT_TRUE(restoreFile(status, warning)) << status.errorText();
    EXPECT_FALSE(status.hasError());
    EXPECT_STREQ(warning.text(), "");
    EXPECT_TRUE(readFile(dataFile()) == backup);
    EXPECT_TRUE(readFile(backupFile()) == backup);
    EXPECT_EQ(strayFiles(), std::vector<std::string>{"Data.set.bak"});
}

} // namespace
