// Game folders under any name: Cyrillic, Latin letters with marks, characters beyond the BMP,
// beside folders whose names look alike, and paths beyond the old limit of 260 characters.
// Every path of the library is UTF-8, on Windows too, where it becomes UTF-16 at each call.
#include "tests/support/gamefolder.h"

#include "dataset/dataset.h"
#include "tools/samplegame.h"

#include "vLib/vfilestrm.h"
#include "vLib/vplatform.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

class UnicodePaths : public GameFolder {
protected:
    // The fixture's removal does not reach below the old path limit on Windows; the library's does.
    void TearDown() override
    {
        vPlatform::removeTree(utf8(root / "long").c_str());
        GameFolder::TearDown();
    }
    // The folder of levels below root (UTF-8), every level made through the library.
    std::string makeFolders(const std::vector<std::string>& levels) const
    {
        std::string path = utf8(root);
        for (const std::string& level : levels) {
            path += vPlatform::separator + level;
            EXPECT_TRUE(vPlatform::makeDirectory(path.c_str()) || vPlatform::isRealDirectory(path.c_str())) << path;
        }
        return path;
    }
    // A sample game in folder: its Data.set's bytes.
    std::string makeGame(const std::string& folder, uint32_t seed) const
    {
        const std::string data = folder + vPlatform::separator + "data";
        const std::string gameData = data + vPlatform::separator + "GameData";
        EXPECT_TRUE(vPlatform::makeDirectory(data.c_str()));
        EXPECT_TRUE(vPlatform::makeDirectory(gameData.c_str()));
        vFileStream stream(-1, 0x10000);
        EXPECT_TRUE(stream.openWrite(dataSet(folder).c_str())) << dataSet(folder);
        EXPECT_TRUE(writeSampleData(stream, {seed, 40, true}));
        EXPECT_TRUE(stream.close());
        return bytesOf(dataSet(folder));
    }
    static std::string dataSet(const std::string& folder)
    {
        const char s = vPlatform::separator;
        return folder + s + "data" + s + "GameData" + s + "Data.set";
    }
    static std::string bytesOf(const std::string& path)
    {
        vFileStream stream(-1, 0x10000);
        std::string bytes;
        if (!stream.openRead(path.c_str()))
            return "(cannot be opened)";
        char buffer[4096];
        while (uint32_t n = stream.readSome(buffer, sizeof buffer))
            bytes.append(buffer, n);
        return bytes;
    }
    // The names in folder other than . and ..
    static std::vector<std::string> entries(const std::string& folder)
    {
        std::vector<std::string> names;
        vPlatform::DirectoryScan* scan = vPlatform::openDirectory(folder.c_str());
        vString name;
        bool isDirectory = false;
        while (vPlatform::nextDirectoryEntry(scan, name, isDirectory))
            if (std::strcmp(name.text(), ".") != 0 && std::strcmp(name.text(), "..") != 0)
                names.emplace_back(name.text());
        vPlatform::closeDirectory(scan);
        return names;
    }
    static std::string utf8(const std::filesystem::path& path)
    {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }
};

TEST_F(UnicodePaths, TheGameOfTheExactFolderIsOpenedAndSavedAndItsLookAlikeLeft)
{
    struct Case {
        const char* name;
        std::vector<std::string> levels; // the game's folder
        std::vector<std::string> lookAlike; // a sibling the ANSI code page would map it to
    };
    const std::string longLevel(120, 'x');
    const Case cases[] = {
        {"ASCII", {"Games", "Game"}, {}},
        {"Cyrillic", {"\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", "Game"}, {"Igry", "Game"}},                 // Игры
        {"u with diaeresis", {"Spiele-\xC3\xBC", "Game"}, {"Spiele-u", "Game"}},                       // Spiele-ü
        {"beyond the BMP", {"\xF0\x9F\x8E\xAE Games", "Game"}, {}},                                    // 🎮
        {"longer than 260", {"long", longLevel, longLevel, "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = makeFolders(c.levels);
        const std::string original = makeGame(folder, 7);
        std::string sibling;
        std::string siblingBytes;
        if (!c.lookAlike.empty()) {
            sibling = makeFolders(c.lookAlike);
            siblingBytes = makeGame(sibling, 8);
        }
        setProgramDirectory(folder.c_str());
        DataSet data;
        ASSERT_TRUE(data.loadFile()) << data.errorReason();
        EXPECT_STREQ(dataFilePath().text(), dataSet(folder).c_str());
        data.weapons.item(0)->name = "changed";
        ASSERT_TRUE(data.saveFile()) << data.errorReason();

        // The same change saved in a plain folder gives the bytes the save must have written.
        setProgramDirectory(utf8(root).c_str());
        writeFile(dataFile(), original);
        DataSet plain;
        ASSERT_TRUE(plain.loadFile()) << plain.errorReason();
        plain.weapons.item(0)->name = "changed";
        ASSERT_TRUE(plain.saveFile()) << plain.errorReason();
        EXPECT_TRUE(bytesOf(dataSet(folder)) == readFile(dataFile())) << "the game's own file, saved";
        EXPECT_EQ(entries(folder + vPlatform::separator + "data" + vPlatform::separator + "GameData"),
                  std::vector<std::string>{"Data.set"})
            << "no temporary file is left";
        if (!sibling.empty()) {
            EXPECT_TRUE(bytesOf(dataSet(sibling)) == siblingBytes) << "the look-alike is untouched";
        }
    }
}

TEST_F(UnicodePaths, NamesAreListedAsTheyAre)
{
    const std::vector<std::string> names = {"\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", "Spiele-\xC3\xBC", "Spiele-u",
                                            "\xF0\x9F\x8E\xAE"};
    for (const std::string& name : names)
        makeFolders({"listed", name});
    std::vector<std::string> listed = entries(utf8(root / "listed"));
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

#ifdef _WIN32
// Holds a file open against every other access, as a program that opened it without sharing.
class HeldFile {
public:
    explicit HeldFile(const std::filesystem::path& path)
        : handle_(::CreateFileW(path.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~HeldFile()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST_F(UnicodePaths, AFileHeldByAnotherProgramIsNamedAsInUse)
{
    const std::string folder = makeFolders({"\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B"});
    makeGame(folder, 7);
    setProgramDirectory(folder.c_str());
    DataSet data;
    ASSERT_TRUE(data.loadFile()) << data.errorReason();
    const std::string file = dataSet(folder);
    const std::string original = bytesOf(file);
    {
        HeldFile held(std::filesystem::path(std::u8string(file.begin(), file.end())));
        ASSERT_TRUE(held.held());
        DataSet other;
        EXPECT_FALSE(other.loadFile());
        EXPECT_EQ(std::string(other.errorReason()), file + ": is in use by another program");
        // The replace fails; its temporary file goes again.
        data.weapons.item(0)->name = "changed";
        EXPECT_FALSE(data.saveFile());
        EXPECT_EQ(std::string(data.errorReason()), file + ": is in use by another program");
        EXPECT_EQ(entries(folder + "\\data\\GameData"), std::vector<std::string>{"Data.set"});
    }
    EXPECT_TRUE(bytesOf(file) == original);
    EXPECT_TRUE(data.saveFile()) << data.errorReason();
}
#endif

} // namespace
