#include "vLib/vfindfile.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using Names = std::set<std::string>;

#ifdef _WIN32
// The library's names are UTF-8 on Windows: the Cyrillic name is one there ("\u0410\u0411\u0432.txt"),
// and the case folding of code page 1251 letters does not apply to it.
const std::string cyrillicName = "\xD0\x90\xD0\x91\xD0\xB2.txt";
const std::set<std::string> foldedCyrillic{};
#else
const std::string cyrillicName = "\xC0\xC1\xE2.txt";
const std::set<std::string> foldedCyrillic{cyrillicName};
#endif

// The cases are written with '/'; these turn them into the platform's separator and back.
std::string native(std::string path)
{
    std::replace(path.begin(), path.end(), '/', vPlatform::separator);
    return path;
}

std::string slashed(std::string path)
{
    std::replace(path.begin(), path.end(), vPlatform::separator, '/');
    return path;
}

Names listAll(vFileFinder& finder)
{
    Names names;
    while (finder.findNext())
        names.insert(slashed(finder.name().text()));
    return names;
}

// A folder of directories, files with and without extensions, and links.
class FinderTree : public testing::Test {
protected:
    void SetUp() override
    {
        tree.folder("sub1/deeper");
        tree.folder("sub2");
        for (const char* name : {"README", "notes.txt", "data.TXT", ".profile", "archive.tar.gz",
                                 "7days.log", "sub1/inner.txt"})
            tree.file(name);
        std::ofstream(tree.path() / std::u8string(cyrillicName.begin(), cyrillicName.end())) << "Cyrillic";
        // The runtime library of the Windows build makes no links; there the link cases are
        // left out.
        std::error_code error;
        std::filesystem::create_directory_symlink(tree.path() / "sub2", tree.path() / "linkdir", error);
#ifndef _WIN32
        ASSERT_FALSE(error) << error.message();
#endif
        linked = !error;
    }

    // Joined as bytes: the Windows runtime library would recode the Cyrillic names to UTF-8.
    std::string pattern(const std::string& names) const
    {
        return tree.path().string() + vPlatform::separator + native(names);
    }
    // The expected names, without the link where none could be made.
    Names expected(Names names) const
    {
        if (!linked)
            names.erase("linkdir");
        return names;
    }

    TempFolder tree;
    bool linked = false;
};

TEST_F(FinderTree, ListsDirectoriesWithSeparatorAndParentButNeverDot)
{
    vFileFinder finder(pattern("*.*").c_str(), findDirectories);
    Names names;
    while (finder.findNext()) {
        names.insert(slashed(finder.name().text()));
        EXPECT_EQ(finder.kind(), uint32_t(findDirectories));
        EXPECT_EQ(std::string(finder.fullPath().text()), tree / finder.name().text());
    }
    // A link to a directory is not a directory of this tree.
    EXPECT_EQ(names, (Names{"../", "sub1/", "sub2/"}));
    EXPECT_EQ(std::string(finder.directory().text()), tree.path().string());
}

struct AcceptCase {
    const char* pattern;
    uint32_t flags;
    Names names;
};

void PrintTo(const AcceptCase& c, std::ostream* os)
{
    *os << testing::PrintToString(std::string(c.pattern)) << " flags " << c.flags;
}

class FinderAccepts : public FinderTree, public testing::WithParamInterface<AcceptCase> {};

TEST_P(FinderAccepts, NamesOfThePattern)
{
    vFileFinder finder(pattern(GetParam().pattern).c_str(), GetParam().flags);
    EXPECT_EQ(listAll(finder), expected(GetParam().names));
}

const Names allFiles{"README", "notes.txt", "data.TXT", ".profile", "archive.tar.gz",
                     "7days.log", cyrillicName, "linkdir"};

INSTANTIATE_TEST_SUITE_P(
    Cases, FinderAccepts,
    testing::Values(
        // Names without extension are tested with a final '.', so *.* takes every file.
        AcceptCase{"*.*", findFiles, allFiles},
        AcceptCase{"*.", findFiles, {"README", ".profile", "linkdir"}},
        // Case is folded, Cyrillic letters of code page 1251 included.
        AcceptCase{"*.txt", findFiles, {"notes.txt", "data.TXT", cyrillicName}},
        AcceptCase{"\xE0\xE1\xC2*", findFiles, foldedCyrillic},
        AcceptCase{"*.txt", findFiles | findExclude,
                   {"README", ".profile", "archive.tar.gz", "7days.log", "linkdir"}},
        AcceptCase{"*.txt;*.gz", findFiles, {"notes.txt", "data.TXT", cyrillicName, "archive.tar.gz"}},
        AcceptCase{"#*", findFiles, {"7days.log"}},
        // A name whose only '.' comes first keeps its text when it is tested.
        AcceptCase{".prof*", findFiles, {".profile"}},
        AcceptCase{"?", findFiles, {}},
        // Without wildcards the name is tested as it is.
        AcceptCase{"readme", findFiles | findDirectories, {"README"}},
        AcceptCase{"sub*", findFiles | findDirectories, {"sub1/", "sub2/"}},
        AcceptCase{"*.*", 0, {}},
        AcceptCase{"*.*", findExclude, {}}));

TEST_F(FinderTree, CloseStartsTheListingAgain)
{
    vFileFinder finder(pattern("*.*").c_str(), findFiles | findDirectories);
    const Names first = listAll(finder);
    EXPECT_FALSE(finder.findNext()) << "an ended listing stays ended";
    finder.close();
    EXPECT_EQ(listAll(finder), first);
    EXPECT_EQ(first.size(), expected(allFiles).size() + 3);
}

TEST_F(FinderTree, MissingDirectoryListsNothing)
{
    vFileFinder finder(pattern("missing/*.*").c_str(), findFiles | findDirectories);
    EXPECT_FALSE(finder.findNext());
    EXPECT_FALSE(finder.findNext());
    EXPECT_FALSE(finder.hasError());
}

TEST_F(FinderTree, FullPathOfAFileInASubdirectory)
{
    vFileFinder finder(pattern("sub1/*.txt").c_str(), findFiles);
    ASSERT_TRUE(finder.findNext());
    EXPECT_EQ(std::string(finder.fullPath().text()), tree / native("sub1/inner.txt"));
    EXPECT_FALSE(finder.findNext());
}

// Relative patterns and changes of directory go through the process's current directory,
// which the tear-down puts back.
class FinderInDirectory : public FinderTree {
protected:
    void SetUp() override
    {
        FinderTree::SetUp();
        ASSERT_TRUE(vPlatform::currentDirectory(saved));
    }
    void TearDown() override { vPlatform::changeDirectory(saved.text()); }

    vString saved;
};

TEST_F(FinderInDirectory, RelativePatternIsTakenWhenTheFinderIsMade)
{
    vDiskFileSystem disk;
    ASSERT_TRUE(disk.changeDirectory((tree / native("sub1/")).c_str()));
    vFileFinder finder(native("../sub1/./*.txt").c_str(), findFiles);
    ASSERT_TRUE(disk.changeDirectory(tree.path().string().c_str()));
    // The current directory comes from the system in its own, resolved form.
    const std::filesystem::path real = std::filesystem::canonical(tree.path());
    EXPECT_EQ(std::string(finder.directory().text()), (real / "sub1").string());
    EXPECT_EQ(listAll(finder), (Names{"inner.txt"}));
    EXPECT_EQ(std::string(disk.currentDirectory().text()), real.string());
}

// A file system of fixed entries in backslash style that compares names exactly; the
// second entry is a directory.
class FixedFileSystem : public vFileSystem {
public:
    FixedFileSystem() : vFileSystem(caseSensitive) {}

    struct State : vFindState {
        uint32_t next = 0;
    };

    vFindState* open(const vString& directory) override
    {
        opened = directory.text();
        return new State;
    }
    void close(vFindState*& state) override
    {
        delete state;
        state = nullptr;
    }
    bool next(vFindState* state, vFileEntry& entry) override
    {
        entry.clear();
        State* fixed = static_cast<State*>(state);
        if (fixed->next >= 3)
            return false;
        entry.name = names[fixed->next++];
        return true;
    }
    bool fillEntry(const vString&, vFindState* state, vFileEntry& entry) override
    {
        entry.kind = static_cast<State*>(state)->next == 2 ? findDirectories : findFiles;
        return true;
    }
    vString currentDirectory() override
    {
        vString directory("C:\\work");
        return directory.setUnixStyle(false);
    }
    bool changeDirectory(const char*) override { return false; }

    const char* const names[3] = {"a.txt", "Dir.TXT", "B.TXT"};
    std::string opened;
};

TEST(FinderOverFileSystem, UsesItsSeparatorCaseAndCurrentDirectory)
{
    FixedFileSystem fileSystem;
    {
        vFileFinder finder("sub\\*.TXT", findFiles | findDirectories, &fileSystem);
        Names names;
        Names paths;
        while (finder.findNext()) {
            names.insert(finder.name().text());
            paths.insert(finder.fullPath().text());
        }
        EXPECT_EQ(names, (Names{"Dir.TXT\\", "B.TXT"}));
        EXPECT_EQ(paths, (Names{"C:\\work\\sub\\Dir.TXT\\", "C:\\work\\sub\\B.TXT"}));
    }
    EXPECT_EQ(fileSystem.opened, "C:\\work\\sub");
}

} // namespace
