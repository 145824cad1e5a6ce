// The operating-system layer, the same cases on every platform it is built for.
#include "vLib/vplatform.h"

#include "tests/support/fixturefile.h"
#include "tests/support/tempfolder.h"
#include "vLib/vstring.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// GoogleTest makes a new fixture object for each test, and with it a new temporary folder, so
// tests can reuse names such as "file" and "link" without meeting one another's leftovers.
class Platform : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder / name; }

    TempFolder folder;
};

TEST_F(Platform, DirectoryScanReportsEveryEntryAndItsKind)
{
    folder.folder("sub");
    folder.file("file.txt");
    folder.file("README");
    // The directory is given both without and with a trailing separator; the two forms must list
    // the same entries.
    for (const std::string& directory : {folder.path().string(), folder.path().string() + vPlatform::separator}) {
        vPlatform::DirectoryScan* scan = vPlatform::openDirectory(directory.c_str());
        ASSERT_NE(scan, nullptr) << directory;
        // Collected by name, because the system gives directory entries in no promised order. "."
        // and ".." are reported too, so a caller that walks down a tree has to skip them itself.
        std::map<std::string, bool> entries;
        vString name;
        bool isDirectory = false;
        while (vPlatform::nextDirectoryEntry(scan, name, isDirectory))
            entries[name.text()] = isDirectory;
        vPlatform::closeDirectory(scan);
        const std::map<std::string, bool> expected{
            {".", true}, {"..", true}, {"sub", true}, {"file.txt", false}, {"README", false}};
        EXPECT_EQ(entries, expected) << directory;
    }
    EXPECT_EQ(vPlatform::openDirectory(path("missing").c_str()), nullptr);
    vString name;
    bool isDirectory = false;
    // A null scan is an ended listing. A caller whose openDirectory() failed can therefore run the
    // same loop without testing the pointer first.
    EXPECT_FALSE(vPlatform::nextDirectoryEntry(nullptr, name, isDirectory));
}

TEST_F(Platform, LinkToADirectoryIsNoDirectory)
{
    const std::string target = folder.folder("target");
    std::error_code error;
    fs::create_directory_symlink(target, folder.path() / "link", error);
    // Making links can be refused, for instance on Windows without the needed privilege, so the
    // case is skipped there instead of failing.
    if (error)
        GTEST_SKIP() << "this system makes no directory links here: " << error.message();
    EXPECT_TRUE(vPlatform::isRealDirectory(target.c_str()));
    EXPECT_FALSE(vPlatform::isRealDirectory(path("link").c_str()));
    EXPECT_FALSE(vPlatform::isOwnDirectory(path("link").c_str()));
    vPlatform::DirectoryScan* scan = vPlatform::openDirectory(folder.path().string().c_str());
    ASSERT_NE(scan, nullptr);
    vString name;
    // Starts as true, so the false expected for the link has to come from the scan and cannot be
    // left over from this line.
    bool isDirectory = true;
    bool seen = false;
    while (vPlatform::nextDirectoryEntry(scan, name, isDirectory))
        if (std::string(name.text()) == "link") {
            seen = true;
            EXPECT_FALSE(isDirectory);
        }
    vPlatform::closeDirectory(scan);
    // Without this check, a scan that left the link out would pass, since the expectation in the
    // loop would never run.
    EXPECT_TRUE(seen);
}

TEST_F(Platform, FilesAndDirectoriesAreMadeTestedAndRemoved)
{
    const std::string directory = path("made");
    EXPECT_FALSE(vPlatform::pathExists(directory.c_str()));
    ASSERT_TRUE(vPlatform::makeDirectory(directory.c_str()));
    // Making a directory that is already there is a failure, so a true result tells the caller
    // that this very call made it.
    EXPECT_FALSE(vPlatform::makeDirectory(directory.c_str()));
    EXPECT_TRUE(vPlatform::pathExists(directory.c_str()));
    EXPECT_TRUE(vPlatform::isRealDirectory(directory.c_str()));
    EXPECT_TRUE(vPlatform::isOwnDirectory(directory.c_str()));

    const std::string file = writeFixture(directory + vPlatform::separator + "f", "x");
    EXPECT_FALSE(vPlatform::isRealDirectory(file.c_str()));
    EXPECT_FALSE(vPlatform::isOwnDirectory(file.c_str()));
    // Only an empty directory can be removed this way: the file inside has to go first, and then
    // the same call succeeds further down.
    EXPECT_FALSE(vPlatform::removeDirectory(directory.c_str())) << "it is not empty";
    EXPECT_TRUE(vPlatform::removeFile(file.c_str()));
    EXPECT_FALSE(vPlatform::removeFile(file.c_str()));
    // The error is read straight after the failed call, before another system call can overwrite
    // it.
    EXPECT_EQ(vPlatform::lastError(), ENOENT);
    EXPECT_TRUE(vPlatform::removeDirectory(directory.c_str()));
    EXPECT_FALSE(vPlatform::pathExists(directory.c_str()));
    EXPECT_FALSE(vPlatform::isRealDirectory(directory.c_str()));
}

TEST_F(Platform, TreeIsRemovedWithEveryLevel)
{
    folder.folder("tree/a/b/c");
    folder.folder("tree/empty");
    for (const char* name : {"tree/top.txt", "tree/a/.hidden", "tree/a/b/c/deep.bin"})
        folder.file(name);
    const std::string tree = path("tree");
    // The root may be named with a trailing separator. The tree holds an empty folder, a dot file
    // and a file four levels down, so the removal has to reach hidden names and work from the
    // leaves upwards.
    EXPECT_TRUE(vPlatform::removeTree((tree + vPlatform::separator).c_str()));
    EXPECT_FALSE(vPlatform::pathExists(tree.c_str()));
    EXPECT_FALSE(vPlatform::removeTree(tree.c_str())) << "it is gone";
    // A plain file is refused and left in place, which the next line confirms; a false result here
    // does not mean that the path is gone.
    EXPECT_FALSE(vPlatform::removeTree(folder.file("file").c_str())) << "a file is no tree";
    EXPECT_TRUE(vPlatform::pathExists(path("file").c_str()));
}

TEST_F(Platform, TreeRemovalRemovesLinksAndNeverWhatTheyLeadTo)
{
    folder.folder("tree/sub");
    folder.file(folder.folder("outside") + vPlatform::separator + "keep.txt");
    const fs::path outside = folder.path() / "outside";
    // One error code serves all three links: a later link is tried only if the earlier ones were
    // made, so a single test afterwards is enough. Two links lie inside the tree, one to a
    // directory and one to a file, and the third stands beside it to be tried as the root.
    std::error_code error;
    fs::create_directory_symlink(outside, folder.path() / "tree/sub/todir", error);
    if (!error)
        fs::create_symlink(outside / "keep.txt", folder.path() / "tree/tofile", error);
    if (!error)
        fs::create_directory_symlink(outside, folder.path() / "link", error);
    if (error)
        GTEST_SKIP() << "this system makes no links here: " << error.message();
    EXPECT_TRUE(vPlatform::removeTree(path("tree").c_str()));
    // symlink_status() looks at the path itself without following links, so even a dangling link
    // left in its place would be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "tree")));
    EXPECT_FALSE(vPlatform::removeTree(path("link").c_str())) << "a link is no tree";
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link"));
    // The file was reachable through both links in the tree and through the link tried as the
    // root. Following any of them would have deleted it.
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST_F(Platform, MarkedDirectoryHoldsTheMarkerAsAFileOfItsOwn)
{
    const std::string marked = folder.folder("marked");
    folder.file(std::string("marked") + vPlatform::separator + "mark");
    // Here "mark" is itself a directory, so a check that merely asked whether the path exists
    // would wrongly accept this folder.
    folder.folder(std::string("folder") + vPlatform::separator + "mark");
    const std::string file = folder.file("file");
    EXPECT_TRUE(vPlatform::isMarkedDirectory(marked.c_str(), "mark"));
    EXPECT_FALSE(vPlatform::isMarkedDirectory(marked.c_str(), "other"));
    EXPECT_FALSE(vPlatform::isMarkedDirectory(path("folder").c_str(), "mark")) << "the mark is a folder";
    EXPECT_FALSE(vPlatform::isMarkedDirectory(file.c_str(), "mark"));
    EXPECT_FALSE(vPlatform::isMarkedDirectory(path("missing").c_str(), "mark"));
    std::error_code error;
    fs::create_directory_symlink(marked, folder.path() / "link", error);
    if (error)
        GTEST_SKIP() << "this system makes no links here: " << error.message();
    EXPECT_FALSE(vPlatform::isMarkedDirectory(path("link").c_str(), "mark")) << "a link to a marked directory";
}

TEST_F(Platform, OpenModesAreTheRuntimeLibrarysAndFilesAreBinary)
{
    using namespace vPlatform;
    const std::string file = path("data");
    // Create together with exclusive means the open succeeds only if the file did not exist. The
    // same call is repeated below and then fails with EEXIST.
    int descriptor = openFile(file.c_str(), modeWriteOnly | modeCreate | modeExclusive, 0666);
    ASSERT_GE(descriptor, 0);
    // No newline translation: a line feed stays one byte.
    EXPECT_EQ(writeFile(descriptor, "a\nb\r\n", 5), 5);
    EXPECT_TRUE(syncFile(descriptor));
    EXPECT_TRUE(closeFile(descriptor));
    EXPECT_EQ(readFixture(file), "a\nb\r\n");

    EXPECT_LT(openFile(file.c_str(), modeWriteOnly | modeCreate | modeExclusive, 0666), 0);
    EXPECT_EQ(lastError(), EEXIST);

    // Append mode puts the byte at the end without a seek, so the file grows from 5 to 6 bytes.
    descriptor = openFile(file.c_str(), modeWriteOnly | modeAppend, 0);
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(writeFile(descriptor, "+", 1), 1);
    EXPECT_TRUE(closeFile(descriptor));
    EXPECT_EQ(readFixture(file), "a\nb\r\n+");

    // Mode 0 opens for reading only; the refused write below depends on it.
    descriptor = openFile(file.c_str(), 0, 0);
    ASSERT_GE(descriptor, 0);
    char buffer[16] = {};
    // Sixteen bytes are asked for and six come, so a short count is no error. The next read
    // returns 0, which marks the end of the file.
    EXPECT_EQ(readFile(descriptor, buffer, sizeof buffer), 6);
    EXPECT_EQ(std::string(buffer, 6), "a\nb\r\n+");
    EXPECT_EQ(readFile(descriptor, buffer, sizeof buffer), 0);
    // Offsets beyond 32 bits; nothing is written there.
    const int64_t far = int64_t(5) << 30;
    // The offset is 5 * 2^30 = 5368709120, above the 32-bit limit of 4294967296. The last argument
    // picks the origin: 0 the start, 1 the current position, 2 the end. So -2 from the end of six
    // bytes gives 4, and a target before the start gives a negative result.
    EXPECT_EQ(seekFile(descriptor, far, 0), far);
    EXPECT_EQ(seekFile(descriptor, 1, 1), far + 1);
    EXPECT_EQ(seekFile(descriptor, -2, 2), 4);
    EXPECT_LT(seekFile(descriptor, -10, 0), 0);
    EXPECT_LT(writeFile(descriptor, "x", 1), 1) << "opened for reading only";
    EXPECT_TRUE(closeFile(descriptor));

    // Truncation happens on opening: the file is empty after the close although nothing was
    // written.
    descriptor = openFile(file.c_str(), modeReadWrite | modeCreate | modeTruncate, 0666);
    ASSERT_GE(descriptor, 0);
    EXPECT_TRUE(closeFile(descriptor));
    EXPECT_EQ(readFixture(file), "");

    EXPECT_LT(openFile(path("missing/file").c_str(), 0, 0), 0);
    EXPECT_EQ(lastError(), ENOENT);
    vString message;
    errorMessage(ENOENT, message);
    EXPECT_STREQ(message.text(), "No such file or directory");
}

TEST_F(Platform, OwnerWriteIsAddedToAReadOnlyFile)
{
    const std::string file = writeFixture(path("readonly"), "x");
    ASSERT_TRUE(vPlatform::setFileMode(file.c_str(), 0444));
    uint32_t mode = 0;
    ASSERT_TRUE(vPlatform::fileMode(file.c_str(), mode));
    // All three write bits are off before the call, so the owner's bit seen afterwards must come
    // from addOwnerWrite().
    EXPECT_EQ(mode & 0222, 0u);
    EXPECT_TRUE(vPlatform::addOwnerWrite(file.c_str()));
    ASSERT_TRUE(vPlatform::fileMode(file.c_str(), mode));
    EXPECT_EQ(mode & 0200, 0200u);
    EXPECT_TRUE(vPlatform::addOwnerWrite(file.c_str())) << "already writable";
    EXPECT_FALSE(vPlatform::fileMode(path("missing").c_str(), mode));
    EXPECT_FALSE(vPlatform::addOwnerWrite(path("missing").c_str()));
}

TEST_F(Platform, ReplaceFileTakesTheNewContentEvenOverAReadOnlyFile)
{
    const std::string target = writeFixture(path("target"), "old");
    writeFixture(path("new"), "new");
    // The source is moved, not copied: its own name is gone afterwards.
    ASSERT_TRUE(vPlatform::replaceFile(path("new").c_str(), target.c_str()));
    EXPECT_EQ(readFixture(target), "new");
    EXPECT_FALSE(vPlatform::pathExists(path("new").c_str()));

    // On Windows a plain move refuses to overwrite a read-only target, so this case needs more
    // than a rename there.
    ASSERT_TRUE(vPlatform::setFileMode(target.c_str(), 0444));
    writeFixture(path("newer"), "newer");
    EXPECT_TRUE(vPlatform::replaceFile(path("newer").c_str(), target.c_str()));
    EXPECT_EQ(readFixture(target), "newer");

    EXPECT_FALSE(vPlatform::replaceFile(path("missing").c_str(), target.c_str()));
    EXPECT_EQ(vPlatform::lastError(), ENOENT);
    // A failed replacement must leave the target as it was, not remove it first.
    EXPECT_EQ(readFixture(target), "newer");
}

TEST(PlatformProcess, RunningAndEndedProcessesAreTold)
{
    EXPECT_TRUE(vPlatform::processRuns(vPlatform::processId()));
    // No system hands out identifiers this high.
    EXPECT_FALSE(vPlatform::processRuns(0x7FFFFFF0u));
}

TEST(PlatformPaths, SystemPathsAreAbsoluteAndExist)
{
    vString temp, program, current;
    ASSERT_TRUE(vPlatform::temporaryDirectory(temp));
    // The separator is taken off before the test, as the directory may come with one at its end.
    EXPECT_TRUE(vPlatform::isRealDirectory(vString(temp).removeTrailingSeparator().text())) << temp.text();
    ASSERT_TRUE(vPlatform::modulePath(program));
    EXPECT_TRUE(vPlatform::pathExists(program.text()));
    ASSERT_TRUE(vPlatform::currentDirectory(current));
    // What makes a path absolute differs: on Windows a drive letter is followed by ':', elsewhere
    // the path begins with '/'.
    for (const vString* p : {&temp, &program, &current}) {
#ifdef _WIN32
        EXPECT_EQ(p->text()[1], ':') << p->text();
#else
        EXPECT_EQ(p->text()[0], '/') << p->text();
#endif
    }
}

} // namespace
