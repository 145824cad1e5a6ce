// The text export: one tab-separated file per kind in the current directory.
#include "tests/dataset/databytes.h"
#include "tests/support/filemode.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/gamefolder.h"
#include "tests/support/injectedfailure.h"

#include "dataset/dataset.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include <sys/stat.h>

namespace {

class Export : public GameFolder {
protected:
    void SetUp() override
    {
        GameFolder::SetUp();
        const std::string bytes = DataBytes()
                                      .header(5)
                                      .weapon(4294967295u, "Gun", 3, 2)
                                      .stuff(7, "Box", 1, 2)
                                      .ammo(5, "Shell", 0)
                                      .unit(6, "Tank\tT", 1, 65535)
                                      .stuff(8, "\xDF\xF9\xE8\xEA", 4294967295u, 0)
                                      .bytes();
        writeFile(dataFile(), bytes);
        ASSERT_TRUE(data.loadFile()) << data.errorReason();
        // The export goes to the current directory, not to the program's folder.
        out = root / "out";
        std::filesystem::create_directory(out);
        std::filesystem::current_path(out);
    }

    // The names in folder, sorted: the four files and no temporary file left behind.
    static std::vector<std::string> filesIn(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    DataSet data;
    std::filesystem::path out;
};

const char weaponLine[] =
    "Gun\t4294967295\t3\t4\t10\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\t21\t\r\n";
const char ammoLine[] = "Shell\t5\t0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t\r\n";
const char unitLine[] = "Tank\tT\t6\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t65535\t13\t14\t15\t16\t17\t"
                        "18\t19\t20\t21\t22\t23\t24\t25\t\r\n";
const char stuffLines[] = "Box\t7\t1\t2\t\r\n\xDF\xF9\xE8\xEA\t8\t4294967295\t0\t\r\n";

TEST_F(Export, WritesEachKindIntoTheCurrentDirectory)
{
    EXPECT_TRUE(data.exportFiles()) << data.errorReason();
    EXPECT_EQ(readFile(out / "weapon.txt"), weaponLine);
    EXPECT_EQ(readFile(out / "ammo.txt"), ammoLine);
    EXPECT_EQ(readFile(out / "unit.txt"), unitLine);
    EXPECT_EQ(readFile(out / "stuff.txt"), stuffLines);
    EXPECT_FALSE(std::filesystem::exists(root / "weapon.txt"));
}

// A header row of the captions, names in UTF-8 (a name with a tab quoted), hex columns with
// their prefix, after a byte-order mark; the plain export's files are not touched.
TEST_F(Export, ForSpreadsheetsHasCaptionsHexAndUtf8)
{
    writeFile(root / "stuff.ini", "[Parameter1]\nName=Cost\n[Parameter2]\nName=Flags\nHex=Yes\nShow=No\n");
    const std::filesystem::path sheet = root / "sheet";
    std::filesystem::create_directory(sheet);
    ASSERT_TRUE(data.exportSpreadsheetFiles(sheet.string().c_str())) << data.errorReason();
    EXPECT_EQ(filesIn(sheet), (std::vector<std::string>{"ammo.tsv", "stuff.tsv", "unit.tsv", "weapon.tsv"}));
    EXPECT_EQ(readFile(sheet / "stuff.tsv"), "\xEF\xBB\xBFName\tID\tCost\tFlags\r\n"
                                             "Box\t7\t1\t0x00000002\r\n"
                                             "\xD0\xAF\xD1\x89\xD0\xB8\xD0\xBA\t8\t4294967295\t0x00000000\r\n");
    const std::string unit = readFile(sheet / "unit.tsv");
    EXPECT_EQ(unit.substr(unit.find('\n') + 1, 13), "\"Tank\tT\"\t6\t1\t");
    EXPECT_TRUE(filesIn(out).empty());
}

TEST_F(Export, EmptyListReplacesAnEarlierFileWithAnEmptyOne)
{
    writeFile(out / "ammo.txt", "earlier content\r\n");
    data.ammo.clear();
    EXPECT_TRUE(data.exportFiles()) << data.errorReason();
    EXPECT_TRUE(std::filesystem::exists(out / "ammo.txt"));
    EXPECT_EQ(std::filesystem::file_size(out / "ammo.txt"), 0u);
}

TEST_F(Export, ReadOnlyFileIsMadeWritableForItsOwnerAndOverwritten)
{
    writeFile(out / "weapon.txt", "old\r\n");
    ASSERT_EQ(chmod((out / "weapon.txt").string().c_str(), 0444), 0);
    EXPECT_TRUE(data.exportFiles()) << data.errorReason();
    EXPECT_EQ(readFile(out / "weapon.txt"), weaponLine);
    EXPECT_EQ(permissionBits((out / "weapon.txt").string()), readOnlyMadeOwnerWritable);
}

// Only a failed rename can leave a mix of new and old files, and the reason says which is which.
TEST_F(Export, FailedRenameSaysWhichFilesAreNewAndWhichAsBefore)
{
    struct Case {
        const char* blocked;
        const char* told;
        std::vector<std::string> replaced;
    };
    const Case cases[] = {
        {"weapon.txt", "as before: weapon.txt, ammo.txt, unit.txt and stuff.txt", {}},
        {"unit.txt", "new: weapon.txt and ammo.txt; as before: unit.txt and stuff.txt", {"weapon.txt", "ammo.txt"}},
        {"stuff.txt", "new: weapon.txt, ammo.txt and unit.txt; as before: stuff.txt",
         {"weapon.txt", "ammo.txt", "unit.txt"}},
    };
    const std::map<std::string, std::string> exported = {
        {"weapon.txt", weaponLine}, {"ammo.txt", ammoLine}, {"unit.txt", unitLine}, {"stuff.txt", stuffLines}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        for (const auto& [name, line] : exported)
            writeFile(out / name, "earlier\r\n");
        // A folder of that name cannot be replaced by a file, for root as well.
        std::filesystem::remove(out / c.blocked);
        std::filesystem::create_directories(out / c.blocked / "inside");
        EXPECT_FALSE(data.exportFiles());
        EXPECT_EQ(std::string(data.errorReason()), (out / c.blocked).string() +
                                                       ": cannot be replaced with the new content: " +
                                                       folderAsFileReason + "; " + c.told);
        for (const auto& [name, line] : exported) {
            if (name == c.blocked)
                continue;
            const bool replaced = std::find(c.replaced.begin(), c.replaced.end(), name) != c.replaced.end();
            EXPECT_EQ(readFile(out / name), replaced ? line : "earlier\r\n") << name;
        }
        EXPECT_TRUE(std::filesystem::is_directory(out / c.blocked / "inside"));
        EXPECT_EQ(filesIn(out), (std::vector<std::string>{"ammo.txt", "stuff.txt", "unit.txt", "weapon.txt"}));
        std::filesystem::remove_all(out / c.blocked);
    }
}

// A failure before the renames replaces no file: the four are written and synced first.
TEST_F(Export, WriteFailingHalfwayReplacesNoFile)
{
    // Weapons and units are exported in more than one buffer of the stream, ammo and stuff
    // in less than one.
    const uint32_t many = 3000;
    DataBytes bytes;
    bytes.header(2 * many + 2);
    for (uint32_t i = 0; i < many; ++i)
        bytes.weapon(i, "Gun", i).unit(i, "Tank", i, 7);
    bytes.ammo(5, "Shell", 0).stuff(7, "Box", 1, 2);
    writeFile(dataFile(), bytes.bytes());
    ASSERT_TRUE(data.loadFile()) << data.errorReason();
    for (const char* name : {"weapon.txt", "ammo.txt", "unit.txt", "stuff.txt"})
        writeFile(out / name, std::string("earlier ") + name + "\r\n");

    FileSizeLimit limit;
    limit.set(0x10000 + 100); // the second write-out of a stream's buffer fails
    if (IsSkipped())
        return;
    EXPECT_FALSE(data.exportFiles());
    limit.lift();

    EXPECT_EQ(std::string(data.errorReason()),
              (out / "weapon.txt").string() + ": cannot write the new content: File too large; no file was replaced");
    for (const char* name : {"weapon.txt", "ammo.txt", "unit.txt", "stuff.txt"})
        EXPECT_EQ(readFile(out / name), std::string("earlier ") + name + "\r\n");
    EXPECT_EQ(filesIn(out), (std::vector<std::string>{"ammo.txt", "stuff.txt", "unit.txt", "weapon.txt"}));
}

// The last file's temporary file cannot be made: the three before it are not put in place.
TEST_F(Export, LastFileUncreatableReplacesNoFile)
{
    for (const char* name : {"weapon.txt", "ammo.txt", "unit.txt"})
        writeFile(out / name, "earlier\r\n");
    const InjectedFailure refused(vPlatform::Operation::createFile, EACCES, 3);
    EXPECT_FALSE(data.exportFiles());
    EXPECT_EQ(std::string(data.errorReason()), (out / "stuff.txt").string() +
                                                   ": cannot create a temporary file beside it: " +
                                                   std::strerror(EACCES) + "; no file was replaced");
    for (const char* name : {"weapon.txt", "ammo.txt", "unit.txt"})
        EXPECT_EQ(readFile(out / name), "earlier\r\n");
    EXPECT_EQ(filesIn(out), (std::vector<std::string>{"ammo.txt", "unit.txt", "weapon.txt"}));
}

} // namespace
