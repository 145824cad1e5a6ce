// Hostile input at small sizes: each is refused (or read) within two seconds and an address
// space that a small multiple of its real size bounds, in a child process with those limits;
// bench/hostile_bench.cpp runs the same inputs at full size.
#include "tests/dataset/databytes.h"
#include "tests/support/gamefolder.h"
#include "tests/support/limitedchild.h"

#include "dataset/columncaptions.h"
#include "dataset/dataset.h"
#include "dataset/textimport.h"

#include "vLib/vsettings.h"

#include <functional>

namespace {

namespace fs = std::filesystem;

constexpr uint64_t MB = 1 << 20;

// The fixture holds a loaded game of one weapon and an empty folder to import from. Its helpers
// turn every outcome, success included, into a string, so that one table can compare loads and
// imports alike.
class HostileInput : public GameFolder {
protected:
    void SetUp() override
    {
        GameFolder::SetUp();
        writeFile(dataFile(), DataBytes().header(1).weapon(1, "Gun", 0).bytes());
        ASSERT_TRUE(data.loadFile()) << data.errorReason();
        importFolder = root / "import";
        fs::create_directory(importFolder);
    }
    // A file of bytes followed by a hole up to size bytes, which takes no room on the disk.
    static void writeSparse(const fs::path& path, const std::string& bytes, uint64_t size)
    {
        // The bytes come first, then the file is extended; the added part reads as zero bytes.
        writeFile(path, bytes);
        fs::resize_file(path, size);
    }
    std::string loadReason()
    {
        // A DataSet of its own keeps the fixture's loaded weapon out of the attempt. The reason is
        // copied into the returned string before loaded is destroyed.
        DataSet loaded;
        return loaded.loadFile() ? "loaded" : loaded.errorReason();
    }
    // Every problem, one per line; a line longer than a screen's width is reported as such.
    std::string importProblems()
    {
        // No settings are read into these captions, so messages name the columns by their
        // defaults, such as Parameter1.
        ColumnCaptions captions;
        TextImport import;
        if (import.read(importFolder.string().c_str(), data, captions))
            return "imported";
        std::string lines;
        // A message that repeated a field of 8 MB would thus show up as its length, not flood the
        // test's output.
        for (const std::string& problem : import.problems())
            lines += (problem.size() > 200 ? "a line of " + std::to_string(problem.size()) + " bytes" : problem) + "\n";
        return lines;
    }

    DataSet data;
    fs::path importFolder;
};

// A weapon.txt line of the fixture's weapon with field 3 (parameter 0) replaced.
[[maybe_unused]] std::string weaponLine(const std::string& parameter0)
{
    std::string line = "Gun\t1\t" + parameter0 + "\t";
    // Name, ID, parameter 0 and these 18 zeros make the 21 fields of a weapon line; a tab follows
    // the last one too.
    for (int p = 1; p < 19; ++p)
        line += "0\t";
    return line + "\n";
}

// The parent makes each input and a limited child reads it. The child is a fork: it has the
// fixture's loaded data, but nothing it stores in memory comes back, so its answer travels through
// a file.
TEST_F(HostileInput, EachIsDealtWithInBoundedTimeAndMemory)
{
#ifdef _WIN32
    GTEST_SKIP() << "a child process with limits is made with fork, which Windows lacks";
#else
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<std::string()> run;
        uint64_t headroom; // address space the child may take
        std::string expected;
    };
    // Four times the 16 MB of headroom in the cases that use it, so reading the whole file into
    // memory or reserving room for the claimed count breaks the limit.
    const uint64_t hole = 64 * MB;
    // The text cases get 3 * 8 + 16 = 40 MB: enough for a few copies of the text, but not for a
    // table of its parts. Even 8 bytes for each of 8,388,608 tabs would take 64 MB.
    const uint64_t text = 8 * MB;
    const fs::path weaponTxt = importFolder / "weapon.txt";
    const std::string loadedFile = dataFile().string() + ": ";
    // A record that is whole up to its value count. The header takes 8 bytes, the common part 12,
    // the 17 numbers 68 and the count 4, together 92; 67108864 - 92 gives the 67108772 bytes left
    // in the expected reason.
    const std::string weaponHead = DataBytes().header(1).common(2, 1).u32s(17, 0).u32(0xFFFFFFFF).bytes();
    // The expected texts are exact, so a changed message has to be changed here too. In the case
    // of double quotes the extra one makes their number odd: one opens the field, the others form
    // pairs, and the field never closes, which leaves a single field.
    const Case cases[] = {
        {"a record count of all ones before a hole",
         [&] { writeSparse(dataFile(), DataBytes().header(0xFFFFFFFF).bytes(), hole); }, [&] { return loadReason(); },
         16 * MB, loadedFile + "the header's record count 4294967295 does not fit in the 67108856 bytes left"},
        {"a value count of all ones before a hole", [&] { writeSparse(dataFile(), weaponHead, hole); },
         [&] { return loadReason(); }, 16 * MB,
         loadedFile + "record 1 of 1: value count 4294967295 does not fit in the 67108772 bytes left"},
        {"a number of 8 MB digits", [&] { writeFile(weaponTxt, weaponLine(std::string(text, '7'))); },
         [&] { return importProblems(); }, 3 * text + 16 * MB,
         "weapon.txt:1: field 3 (Parameter1): a number of 8,388,608 characters is out of range\n"},
        {"8 MB of tabs", [&] { writeFile(weaponTxt, std::string(text, '\t')); }, [&] { return importProblems(); },
         3 * text + 16 * MB, "weapon.txt:1: 8,388,609 fields, 21 expected\n"},
        {"a name of 8 MB", [&] { writeFile(weaponTxt, std::string(text, 'n') + weaponLine("0").substr(3)); },
         [&] { return importProblems(); }, 3 * text + 16 * MB,
         "weapon.txt:1: field 1 (Name): a name of 8,388,608 bytes is longer than 255\n"},
        {"8 MB of double quotes", [&] { writeFile(weaponTxt, std::string(text + 1, '"')); },
         [&] { return importProblems(); }, 3 * text + 16 * MB, "weapon.txt:1: 1 fields, 21 expected\n"},
        {"8 MB of line ends", [&] { writeFile(weaponTxt, std::string(text, '\n')); },
         [&] { return importProblems(); }, 3 * text + 16 * MB,
         "weapon.txt:1: 1 fields, 21 expected\nweapon.txt: 8388608 lines for 1 weapon records\n"},
        {"a file over the import's limit", [&] { writeSparse(weaponTxt, weaponLine("0"), (uint64_t(1) << 30) + 10); },
         [&] { return importProblems(); }, 16 * MB,
         weaponTxt.string() + ": is larger than the import's limit of 1,073,741,824 bytes\n"},
        {"a settings file of 8 MB of zero bytes", [&] { writeFile(root / "weapon.ini", std::string(text, '\0')); },
         [] {
             // Zero bytes form no section and are no error either, hence "read" with a count of 0.
             const vSettingsFile settings("weapon");
             return std::to_string(settings.count()) + " sections, " + (settings.hasError() ? "refused" : "read");
         },
         3 * text + 16 * MB, "0 sections, read"},
        {"a caption of 8 MB", [&] { writeFile(root / "weapon.ini", "[Parameter1]\nName=" + std::string(text, 'c')); },
         [] {
             // Gives the caption's length and then each warning, so the case checks both that the
             // caption is cut to 255 bytes and that the user is told.
             ColumnCaptions captions;
             captions.readSettings();
             std::string seen = std::to_string(captions.caption(RecordKind::Weapon, RecordCell::parameter(0)).size());
             for (const std::string& warning : captions.warnings())
                 seen += "; " + warning;
             return seen;
         },
         3 * text + 16 * MB, "255; " + (root / "weapon.ini").string() + ": the caption of Parameter1 is cut to its first 255 bytes"},
    };
    const fs::path result = root / "result.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs outside the limits, so building the input does not count against the child's two
        // seconds.
        c.make();
        // An empty string means that the child ended within its limits. The true returned inside
        // only says that it got to the end; whether the answer is right is decided by the
        // comparison below.
        EXPECT_EQ(runLimited(
                      [&] {
                          writeFile(result, c.run());
                          return true;
                      },
                      c.headroom),
                  "");
        EXPECT_EQ(readFile(result), c.expected);
        // Without this, a child that died early would seem to give the previous case's answer. The
        // inputs go as well, so that no case reads another's; removing a file that is not there is
        // no error. The overwritten data file may stay, because imports use the data loaded in
        // SetUp.
        fs::remove(result);
        fs::remove(weaponTxt);
        fs::remove(root / "weapon.ini");
    }
#endif
}

} // namespace
