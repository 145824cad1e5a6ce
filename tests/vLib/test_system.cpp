/*
 * Checks the removal of files and trees, the choice of the temporary folder and the life of a
 * process's scratch directory, all on the real file system inside a TempFolder. The removal tests
 * call the functions directly. The scratch directory appears and goes with a process, so its tests
 * start a separate program, SCRATCH_CHILD, and read the key=value report it leaves. Those tests
 * build on the fixture that saves and restores the environment, and point TMPDIR at a folder of
 * their own before the child starts, so its sweep works on that folder.
 */
#include "vLib/vsystem.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Spells a process identifier the way scratch directories are named: eight upper-case hexadecimal
// digits with leading zeros, so 4711 gives "00001267". The ninth character of the buffer is the
// terminator.
std::string hexId(uint32_t id)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", id);
    return text;
}

TEST(RemoveTree, MissingPathRemovesNothing)
{
    TempFolder folder;
    EXPECT_FALSE(removeTree((folder / "missing").c_str()));
    EXPECT_FALSE(removeTree((folder / "missing/").c_str()));
}

// The parameter is the text put after the path, so the same removal runs with and without a
// trailing separator.
class RemoveTreeCase : public testing::TestWithParam<const char*> {};

TEST_P(RemoveTreeCase, RemovesEveryLevel)
{
    TempFolder folder;
    // Nested folders, names with a leading dot and a name without an extension are all included,
    // so a removal that skips one of these kinds leaves the tree behind.
    folder.folder("tree/a/b/c");
    folder.folder("tree/.hidden");
    for (const char* name : {"tree/README", "tree/x.txt", "tree/a/.profile", "tree/a/b/c/deep.bin",
                             "tree/.hidden/y"})
        folder.file(name);
    EXPECT_TRUE(removeTree((folder / "tree" + GetParam()).c_str()));
    EXPECT_FALSE(fs::exists(folder.path() / "tree"));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutSeparator, RemoveTreeCase, testing::Values("", "/"));

TEST(RemoveTree, RemovesLinksAndNeverWhatTheyPointTo)
{
    TempFolder folder;
    folder.folder("tree/sub");
    folder.folder("outside/inner");
    folder.file("outside/inner/keep.txt");
    folder.file("outside.txt");
    // Three links lie inside the tree: one to a folder, one to a file and one to nothing. Each
    // must go as an entry of its own, whatever its target is.
    fs::create_directory_symlink(folder.path() / "outside", folder.path() / "tree/sub/todir");
    fs::create_symlink(folder.path() / "outside.txt", folder.path() / "tree/tofile");
    fs::create_symlink(folder.path() / "nowhere", folder.path() / "tree/dangling");

    EXPECT_TRUE(removeTree((folder / "tree").c_str()));
    // symlink_status looks at the entry itself, so even a link left under this name would count as
    // existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "tree")));
    EXPECT_TRUE(fs::exists(folder.path() / "outside/inner/keep.txt"));
    EXPECT_TRUE(fs::exists(folder.path() / "outside.txt"));
}

TEST(RemoveTree, PathThatIsALinkIsNotFollowed)
{
    TempFolder folder;
    folder.file(folder.folder("target") + "/keep.txt");
    fs::create_directory_symlink(folder.path() / "target", folder.path() / "link");
    EXPECT_FALSE(removeTree((folder / "link").c_str()));
    // With a trailing separator, ordinary path lookup goes through the link to its target, so this
    // form needs its own check.
    EXPECT_FALSE(removeTree((folder / "link/").c_str()));
    EXPECT_TRUE(fs::exists(folder.path() / "target/keep.txt"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link"));
}

// While the tree is removed, a thread swaps its subdirectory "sub" with "link", a link to a
// folder outside, over and over (in one step, so that each name is always there), and puts
// the link back when the removal took it. Whatever the removal finds under either name at
// any moment, nothing outside may go.
TEST(RemoveTree, SubdirectorySwappedForALinkNeverLeadsOutside)
{
    TempFolder folder;
    const fs::path outside = folder.folder("outside");
    // The count taken after each attempt is compared with this number, so one lost file is enough
    // to fail.
    constexpr int outsideFiles = 20;
    for (int i = 0; i < outsideFiles; ++i)
        folder.file("outside/keep" + std::to_string(i));
    const fs::path tree = folder.path() / "tree";
    const fs::path sub = tree / "sub";
    const fs::path link = tree / "link";
    fs::create_directory(tree);
    fs::create_directory_symlink(outside, link);
    // Swaps the link with itself, which changes nothing but shows whether the file system knows
    // RENAME_EXCHANGE. EINVAL is the answer of one that does not.
    if (renameat2(AT_FDCWD, link.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) != 0 &&
        errno == EINVAL)
        GTEST_SKIP() << "this file system cannot swap two names in one step";

    // Whether the swap hits the critical moment is a matter of timing, hence the many attempts,
    // each on a newly built tree.
    for (int attempt = 0; attempt < 500; ++attempt) {
        std::error_code ignored;
        // Clears what the previous attempt left, since the race may end with part of the tree
        // still there. remove_all deletes links without following them.
        fs::remove_all(tree, ignored);
        fs::create_directories(sub);
        for (int i = 0; i < 20; ++i)
            std::ofstream(sub / ("file" + std::to_string(i))) << "inside";
        fs::create_directory_symlink(outside, link);
        // Written by this thread and read by the swapper, so it has to be atomic.
        std::atomic<bool> removed{false};
        std::thread swapper([&] {
            std::error_code raced; // the link may be back already
            // The swap fails as soon as one of the names is gone. If it is the link that is
            // missing, it is made again, so the removal keeps meeting one. The error code overload
            // is used because creation fails once the tree is gone, and an exception leaving the
            // thread would end the program.
            while (!removed)
                if (renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) != 0 &&
                    !fs::exists(fs::symlink_status(link)))
                    fs::create_directory_symlink(outside, link, raced);
        });
        // The result is ignored: with the swapper putting links back, both success and failure are
        // possible. Only the files outside matter.
        removeTree(tree.c_str());
        removed = true;
        // Joined before the count and before the ASSERT, which returns from the test on failure;
        // destroying a thread that is still joinable would end the program.
        swapper.join();
        int left = 0;
        for (const auto& entry : fs::directory_iterator(outside))
            left += entry.is_regular_file();
        ASSERT_EQ(left, outsideFiles) << "attempt " << attempt;
    }
}

// A tree with one file that cannot be deleted: a read-only folder stops a normal user; root,
// who deletes through permissions, is stopped by the immutable attribute instead.
class RemoveTreeLocked : public testing::Test {
protected:
    // The order matters: the files are created first, because the folder takes no new entries once
    // its write permission is gone.
    void SetUp() override
    {
        folder.folder("tree/a/locked");
        folder.folder("tree/b/c");
        for (const char* name : {"tree/a/locked/stays.txt", "tree/a/goes.txt", "tree/b/c/goes",
                                 "tree/goes.txt"})
            folder.file(name);
        locked = folder / "tree/a/locked/stays.txt";
        // Without write permission the folder can still be listed and entered, but its entries
        // cannot be deleted.
        fs::permissions(folder.path() / "tree/a/locked",
                        fs::perms::owner_read | fs::perms::owner_exec);
        // The immutable attribute is set only when permissions have no effect. If that fails as
        // well, nothing can hold the file and the test is skipped.
        if (!permissionsStopRemoval()) {
            immutable = std::system(("chattr +i '" + locked + "' 2>/dev/null").c_str()) == 0;
            if (!immutable)
                GTEST_SKIP() << "running as root, and this file system cannot make a file "
                                "immutable";
        }
    }
    // Takes the attribute off again while folder still exists. Otherwise the TempFolder could not
    // delete the file when it is destroyed after this.
    void TearDown() override
    {
        if (immutable) {
            EXPECT_EQ(std::system(("chattr -i '" + locked + "'").c_str()), 0) << locked << " stays immutable";
        }
    }

    // Finds out by trying: it puts a file into a folder, takes the write permission away and
    // attempts the deletion. fs::remove returns false on an error, so true here means that
    // permissions do hold.
    bool permissionsStopRemoval() const
    {
        folder.file(folder.folder("probe") + "/file");
        fs::permissions(folder.path() / "probe", fs::perms::owner_read | fs::perms::owner_exec);
        std::error_code error;
        return !fs::remove(folder.path() / "probe/file", error);
    }

    TempFolder folder;
    // Path of the file that must survive.
    std::string locked;
    // True only after chattr has succeeded, so TearDown undoes nothing that was not done.
    bool immutable = false;
};

TEST_F(RemoveTreeLocked, KeepsTheFileAndItsFoldersAndNothingElse)
{
    // One undeletable file makes the result false, yet the removal must carry on with everything
    // else, in the same branch and in the others.
    EXPECT_FALSE(removeTree((folder / "tree").c_str()));
    EXPECT_TRUE(fs::exists(locked));
    EXPECT_FALSE(fs::exists(folder.path() / "tree/a/goes.txt"));
    EXPECT_FALSE(fs::exists(folder.path() / "tree/b"));
    EXPECT_FALSE(fs::exists(folder.path() / "tree/goes.txt"));
}

TEST(RemoveFiles, RemovesMatchingFilesOnlyAndIsAlwaysTrue)
{
    TempFolder folder;
    // A folder whose name matches the pattern, to show that only files are removed.
    folder.folder("dir/sub.txt");
    for (const char* name : {"dir/a.txt", "dir/B.TXT", "dir/c.ini", "dir/README"})
        folder.file(name);
    EXPECT_TRUE(removeFiles((folder / "dir/*.txt").c_str()));
    EXPECT_FALSE(fs::exists(folder.path() / "dir/a.txt"));
    // Matching ignores case: "*.txt" also takes B.TXT.
    EXPECT_FALSE(fs::exists(folder.path() / "dir/B.TXT"));
    EXPECT_TRUE(fs::exists(folder.path() / "dir/c.ini"));
    EXPECT_TRUE(fs::exists(folder.path() / "dir/README"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "dir/sub.txt"));

    // No match and a missing folder both count as success, so the result does not tell whether
    // anything was removed.
    EXPECT_TRUE(removeFiles((folder / "dir/*.none").c_str()));
    EXPECT_TRUE(removeFiles((folder / "missing/*.*").c_str()));
}

// Keeps TMPDIR, TEMP and TMP, and puts them back after each test.
class Environment : public testing::Test {
protected:
    // A variable that is not set gets no entry in saved, which lets TearDown tell it from one that
    // is set but empty.
    void SetUp() override
    {
        for (const char* name : names)
            if (const char* value = std::getenv(name))
                saved[name] = value;
    }
    // Variables without an entry are unset again, so nothing a test has set reaches the next one.
    void TearDown() override
    {
        for (const char* name : names)
            if (saved.count(name))
                setenv(name, saved[name].c_str(), 1);
            else
                unsetenv(name);
    }
    // std::nullopt unsets the variable, while an empty string sets it to an empty value.
    static void set(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    static constexpr const char* names[] = {"TMPDIR", "TEMP", "TMP"};
    std::map<std::string, std::string> saved;
    TempFolder folder;
};

TEST_F(Environment, TempPathPrefersAnExistingTmpdirAndEndsWithASeparator)
{
    const std::string temp = folder.folder("temp");
    const std::string other = folder.folder("other");
    const std::string missing = folder / "missing";
    const std::string file = folder.file("file");
    struct Case {
        std::optional<std::string> tmpdir, temp, tmp;
        std::string expected;
    };
    // The system's folder (/tmp) exists, so TEMP and TMP are never needed.
    const Case cases[] = {
        {temp, std::nullopt, std::nullopt, temp + "/"},
        {temp + "/", std::nullopt, std::nullopt, temp + "/"},
        {temp, other, other, temp + "/"},
        {missing, other, other, "/tmp/"},
        {file, missing, other, "/tmp/"},
        {std::string(), other, std::nullopt, "/tmp/"},
        {std::nullopt, missing, missing, "/tmp/"},
    };
    // Each round sets or unsets all three variables, so no case inherits a value from the one
    // before. The table also shows that a separator already present is not doubled and that a
    // TMPDIR naming a file is passed over like a missing one.
    for (const Case& c : cases) {
        set("TMPDIR", c.tmpdir);
        set("TEMP", c.temp);
        set("TMP", c.tmp);
        EXPECT_EQ(std::string(tempPath().text()), c.expected) << c.tmpdir.value_or("(unset)");
    }
}

// Runs the scratch directory program with TMPDIR set to a folder of the test's own, and
// reads back what it saw.
class ScratchDirectory : public Environment {
protected:
    // The base class must save the environment first. The other way round, the test's own TMPDIR
    // would be saved and put back as if it were the original.
    void SetUp() override
    {
        Environment::SetUp();
        temp = folder.folder("temp");
        setenv("TMPDIR", temp.c_str(), 1);
    }

    // Runs the child to its end and returns its report by key. The child inherits TMPDIR from this
    // process. The arguments go to the shell as they are, so they can be several words, and a
    // caller quotes what needs quoting.
    std::map<std::string, std::string> runChild(const std::string& arguments)
    {
        const std::string report = folder / "report.txt";
        const std::string command = std::string("'") + SCRATCH_CHILD + "' '" + report + "' " +
                                    arguments;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::map<std::string, std::string> values;
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);) {
            // Splits at the first '=', so a value may itself contain one. Lines without '=' are
            // dropped.
            const size_t equals = line.find('=');
            if (equals != std::string::npos)
                values[line.substr(0, equals)] = line.substr(equals + 1);
        }
        return values;
    }

    bool exists(const std::string& name) const
    {
        // Looks at the entry itself, so a dangling link counts as existing too.
        return fs::exists(fs::symlink_status(fs::path(temp) / name));
    }

    // A directory of the temporary folder as this program makes one: with the marker in it.
    fs::path makeMarked(const std::string& name) const
    {
        const fs::path directory = fs::path(temp) / name;
        // Does not fail when the directory is already there, so a test can mark an existing folder
        // and keep its contents.
        fs::create_directories(directory);
        // The unnamed stream creates an empty file and closes it at once; the marker's presence is
        // all that is needed.
        std::ofstream(directory / vProcessTempDir::markerName);
        return directory;
    }

    std::string temp;
};

TEST_F(ScratchDirectory, ExistsWhileTheProgramRunsAndGoesAtNormalExit)
{
    // Not const, because operator[] adds missing keys. A key absent from the report therefore
    // reads as an empty string and fails the comparison.
    auto seen = runChild("run");
    const std::string path = seen["scratch"];
    ASSERT_NE(path, "none");
    EXPECT_EQ(path, seen["expected"]);
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(temp));
    EXPECT_EQ(fs::path(path).filename().string().size(), 8u);
    EXPECT_EQ(seen["scratch.own"], "1");
    // The mode is reported as a decimal number: octal 0700 is 448, access for the owner alone.
    EXPECT_EQ(seen["scratch.mode"], std::to_string(0700));
    EXPECT_EQ(seen["scratch.marked"], "1");
    EXPECT_FALSE(fs::exists(path));
    // Nothing else may be left either, such as a marker outside the directory.
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(ScratchDirectory, SweepRemovesOnlyOwnDirectoriesOfEndedProcesses)
{
    // 7FFFFFxx lies above every process identifier the system hands out.
    fs::create_directories(makeMarked("7FFFFFF0") / "sub/deeper");
    std::ofstream(fs::path(temp) / "7FFFFFF0/sub/file.txt") << "stale";
    folder.file(folder.folder("outside") + "/keep.txt");
    // The outside folder gets a marker too, so a link to it is spared for being a link and not for
    // lacking the marker.
    folder.file(std::string("outside/") + vProcessTempDir::markerName);
    fs::create_directory_symlink(folder.path() / "outside", fs::path(temp) / "7FFFFFF0/sub/link");
    // Only the canonical name of the number is removed, never the name listed.
    makeMarked("7ffffff4");
    makeMarked("7ffffff5.old");
    // The canonical neighbour of "7ffffff5.old". This one must go while the longer name stays,
    // though both begin with the same number.
    makeMarked("7FFFFFF5");
    fs::create_directory_symlink(folder.path() / "outside", fs::path(temp) / "7FFFFFF6");
    std::ofstream(fs::path(temp) / "7FFFFFF7") << "a file";
    // This test's own process is alive during the child's sweep, so a marked directory with its
    // number must stay, as must those named 1, 0 and a word that is no number.
    const std::string running = hexId(processId());
    for (const std::string& name : {running, std::string("00000001"), std::string("00000000"),
                                    std::string("log")})
        makeMarked(name);

    // The child makes one more directory during its run, after the point where a sweep at its
    // start could have seen it.
    runChild("run make:" + temp + "/7FFFFFF8");

    EXPECT_FALSE(exists("7FFFFFF0"));
    EXPECT_TRUE(fs::exists(folder.path() / "outside/keep.txt"));
    EXPECT_TRUE(exists("7ffffff4"));
    EXPECT_TRUE(exists("7ffffff5.old"));
    EXPECT_FALSE(exists("7FFFFFF5"));
    EXPECT_TRUE(fs::is_symlink(fs::path(temp) / "7FFFFFF6"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(temp) / "7FFFFFF7"));
    for (const std::string& name : {running, std::string("00000001"), std::string("00000000"),
                                    std::string("log")})
        EXPECT_TRUE(exists(name)) << name;
    // Made while the program ran: only the sweep at exit can have removed it.
    EXPECT_FALSE(exists("7FFFFFF8"));
}

TEST_F(ScratchDirectory, FolderWithAScratchNameStaysUnlessThisProgramMarkedIt)
{
    // DEADBEEF is no process's number: only the marker tells the user's folder from a
    // scratch directory.
    const fs::path notes = fs::path(temp) / "DEADBEEF";
    fs::create_directory(notes);
    // The folder has the right form of name and no running process, but no marker, so the first
    // run must leave it alone.
    std::ofstream(notes / "notes.txt") << "the user's own";
    runChild("run");
    EXPECT_TRUE(fs::exists(notes / "notes.txt"));

    // Now the same folder gets the marker, and the second run removes it together with the notes.
    // The marker is thus the only thing that changed between the two results.
    makeMarked("DEADBEEF");
    runChild("run");
    EXPECT_FALSE(exists("DEADBEEF"));
}

TEST_F(ScratchDirectory, MarkerCountsOnlyAsARegularFileOfItsOwn)
{
    const std::string target = folder.file("target");
    struct Case {
        const char* name;
        const char* marker;
    };
    // The marker text is more than a failure message: the loop below compares it to decide what to
    // create, so both places must change together.
    const Case cases[] = {
        {"DEADBEE0", "a link to a file"},
        {"DEADBEE1", "a dangling link"},
        {"DEADBEE2", "a folder"},
    };
    for (const Case& c : cases) {
        const fs::path directory = fs::path(temp) / c.name;
        fs::create_directory(directory);
        const fs::path marker = directory / vProcessTempDir::markerName;
        if (std::string(c.marker) == "a folder")
            fs::create_directory(marker);
        else
            fs::create_symlink(std::string(c.marker) == "a dangling link" ? folder / "nowhere" : target, marker);
    }
    runChild("run");
    // All three names belong to no process, so only the wrong kind of marker can have saved these
    // directories.
    for (const Case& c : cases)
        EXPECT_TRUE(exists(c.name)) << c.marker;
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(ScratchDirectory, SweepLeavesDirectoriesOfOtherUsers)
{
    const std::string other = makeMarked("7FFFFFF9").string();
    // The shell stops at the id check unless it runs as root, and the non-zero result leads to the
    // skip. A failing chown does the same.
    if (std::system(("[ \"$(id -u)\" = 0 ] && chown 65534 '" + other + "'").c_str()) != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    runChild("run");
    // Name and marker would allow the removal; the owner is the only difference.
    EXPECT_TRUE(fs::is_directory(other));
}

// A directory of the name that was there already is never used: a second instance takes the
// next name and leaves the first one's directory and what it holds.
TEST_F(ScratchDirectory, DirectoryOfTheSameNameIsNeverUsed)
{
    auto seen = runChild("reuse");
    ASSERT_NE(seen["scratch"], "none");
    EXPECT_EQ(seen["second.current"], "1");
    EXPECT_EQ(seen["second.same"], "0");
    EXPECT_EQ(seen["second.kept"], "1");
    EXPECT_EQ(seen["after.current"], "none");
    EXPECT_EQ(seen["after.exists"], "1");
    // Both instances' directories are gone once the child has ended.
    EXPECT_TRUE(fs::is_empty(temp));
}

// A folder of the user's with the very name the process would make, there before it starts
// (planted between its fork and its exec, which keep the process identifier): the process
// takes the next name, and the folder stays with what it holds.
TEST_F(ScratchDirectory, FolderOfTheProcessesOwnNameIsNeverAdopted)
{
    const std::string report = folder / "report.txt";
    // Works as a gate: the forked child waits in read until the parent has planted the folder,
    // whose name needs the child's identifier and so cannot be known before the fork.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char go = 0;
        // The child gives up its copy of the write end. If the parent goes away without writing,
        // read then returns 0 instead of waiting forever.
        close(ready[1]);
        // Only the byte from the parent lets the child go on. execl keeps the process identifier,
        // so the program starts under the number the folder was named after.
        if (read(ready[0], &go, 1) == 1)
            execl(SCRATCH_CHILD, SCRATCH_CHILD, report.c_str(), "run", static_cast<char*>(nullptr));
        // Reached when no byte came or execl failed. _exit skips the exit handlers and stream
        // buffers copied from the test program, which must not run a second time here.
        _exit(127);
    }
    close(ready[0]);
    const fs::path planted = fs::path(temp) / hexId(uint32_t(child));
    fs::create_directory(planted);
    // The folder has no marker, only the user's file, and it is complete before the child is
    // released.
    std::ofstream(planted / "notes.txt") << "the user's own";
    ASSERT_EQ(write(ready[1], "g", 1), 1);
    close(ready[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Requires a normal end with status 0, so a failed execl shows up here as 127.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    std::map<std::string, std::string> seen;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);)
        if (const size_t equals = line.find('='); equals != std::string::npos)
            seen[line.substr(0, equals)] = line.substr(equals + 1);
    // The name is taken, so the process appends "-1" to it, and marks that directory instead of
    // the planted one.
    EXPECT_EQ(seen["scratch"], planted.string() + "-1");
    EXPECT_EQ(seen["scratch.marked"], "1");
    EXPECT_TRUE(fs::exists(planted / "notes.txt"));
    EXPECT_FALSE(fs::exists(planted / vProcessTempDir::markerName));
    // The substitute directory goes at exit just like one with the plain name.
    EXPECT_FALSE(exists(hexId(uint32_t(child)) + "-1"));
}

TEST_F(ScratchDirectory, ModulePathOfAnyLength)
{
    // Eight levels of 200 characters: the program's path is far over 1024 characters.
    fs::path deep = folder.path();
    // The levels are named with the letters 'a' to 'h'. Each takes 200 characters and a separator,
    // 1608 in all, while each single name stays below the usual limit of 255.
    for (char level = 'a'; level < 'i'; ++level)
        deep /= std::string(200, level);
    fs::create_directories(deep);
    const fs::path program = deep / "scratchchild";
    // The program has to run from the deep folder itself, as it is its own path that it reports.
    fs::copy_file(SCRATCH_CHILD, program);
    fs::permissions(program, fs::perms::owner_all);
    const std::string report = folder / "report.txt";
    ASSERT_EQ(std::system(("'" + program.string() + "' '" + report + "' module").c_str()), 0);
    std::ifstream in(report);
    std::string line;
    // Stops at the first line starting with "module=". If there is none, the comparison below
    // fails.
    while (std::getline(in, line) && line.rfind("module=", 0) != 0) {
    }
    EXPECT_EQ(line, "module=" + program.string());
    // Guards the test itself: should the path ever become short, the comparison above would prove
    // little.
    EXPECT_GT(program.string().size(), 1600u);
}

TEST_F(ScratchDirectory, LinkOfTheSameNameIsNeverUsed)
{
    const std::string target = folder.folder("target");
    folder.file("target/keep.txt");
    // The target is quoted here because runChild passes the arguments to the shell unchanged.
    auto seen = runChild("link '" + target + "'");
    ASSERT_NE(seen["scratch"], "none");
    // The second instance steps aside to the first one's name with "-1", and the link stays in
    // place along with the folder it points to.
    EXPECT_EQ(seen["second.text"], seen["scratch"] + "-1");
    EXPECT_EQ(seen["second.current"], seen["second.text"]);
    EXPECT_EQ(seen["link.exists"], "1");
    EXPECT_TRUE(fs::exists(folder.path() / "target/keep.txt"));
}

} // namespace
