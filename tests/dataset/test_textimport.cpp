// The import of the export files: spreadsheet forms of them, the cells they change, and every
// refusal, which changes nothing.
#include "tests/dataset/databytes.h"
#include "tests/support/gamefolder.h"

#include "dataset/dataset.h"
#include "dataset/messagetext.h"
#include "dataset/textimport.h"

#include "vLib/vcodepage.h"

#include <functional>
#include <regex>

namespace {

// "Пулемёт" in code page 1251 and in UTF-8.
const std::string gunName = "\xCF\xF3\xEB\xE5\xEC\xB8\xF2";
const std::string gunNameUtf8 = "\xD0\x9F\xD1\x83\xD0\xBB\xD0\xB5\xD0\xBC\xD1\x91\xD1\x82";

class Import : public GameFolder {
protected:
    void SetUp() override
    {
        GameFolder::SetUp();
        writeFile(dataFile(), DataBytes()
                                  .header(5)
                                  .weapon(4711, gunName, 3)
                                  .ammo(5, "Shell", 0)
                                  .unit(6, "Tank\tT", 1, 65535)
                                  .stuff(7, "Box", 1, 2)
                                  .stuff(8, "Crate", 3, 4)
                                  .bytes());
        ASSERT_TRUE(data.loadFile()) << data.errorReason();
        out = root / "out";
        std::filesystem::create_directory(out);
        std::filesystem::current_path(out);
        ASSERT_TRUE(data.exportFiles()) << data.errorReason();
    }

    std::string file(const char* name) const { return readFile(out / name); }
    void rewrite(const char* name, const std::function<std::string(std::string)>& change) const
    {
        writeFile(out / name, change(file(name)));
    }
    bool import() { return importer.read(out.string().c_str(), data, captions); }
    // The game of stuff records named names (IDs from 1, parameters 1 and 2), exported.
    void useStuff(const std::vector<std::string>& names)
    {
        DataBytes bytes;
        bytes.header(uint32_t(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            bytes.stuff(uint32_t(i + 1), names[i], 1, 2);
        writeFile(dataFile(), bytes.bytes());
        ASSERT_TRUE(data.loadFile()) << data.errorReason();
        for (const char* name : {"weapon.txt", "ammo.txt", "unit.txt"})
            std::filesystem::remove(out / name);
        ASSERT_TRUE(data.exportFiles()) << data.errorReason();
    }
    // The one change the import found, as a line.
    std::string onlyChange()
    {
        if (importer.changes().size() != 1)
            return std::to_string(importer.changes().size()) + " changes";
        return describeChange(importer.changes().front(), data, captions);
    }

    DataSet data;
    ColumnCaptions captions;
    TextImport importer;
    std::filesystem::path out;
};

// Each byte of text followed by zero bytes, as UTF-16 or UTF-32 (little-endian) hold ASCII.
std::string widened(const std::string& text, size_t width)
{
    std::string wide;
    for (const char c : text) {
        wide += c;
        wide.append(width - 1, '\0');
    }
    return wide;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    return at == std::string::npos ? "(" + from + " not found)" : text.replace(at, from.size(), to);
}

// Every field in double quotes, quotes inside doubled, as a spreadsheet writes text fields.
std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"')
            result += "\"\"";
        else if (c == '\t')
            result += "\"\t\"";
        else if (c == '\r')
            result += "\"\r";
        else
            result += c;
    }
    return result;
}

} // namespace

TEST_F(Import, AnUnchangedExportChangesNothing)
{
    EXPECT_TRUE(import());
    EXPECT_TRUE(importer.problems().empty());
    EXPECT_TRUE(importer.changes().empty());
}

// Ammo parameter 3 changed from 3 to 42 in each form a spreadsheet may save the file in.
TEST_F(Import, SpreadsheetFormsOfTheFileAreRead)
{
    const std::string changed = replaced(file("ammo.txt"), "\t2\t3\t4\t", "\t2\t42\t4\t");
    struct Case {
        const char* form;
        std::string ammo;
    };
    const Case cases[] = {
        {"as exported", changed},
        {"LF line ends", std::regex_replace(changed, std::regex("\r\n"), "\n")},
        {"no trailing tab", std::regex_replace(changed, std::regex("\t\r\n"), "\r\n")},
        {"no last line break", changed.substr(0, changed.size() - 2)},
        {"fields quoted", quoted(changed)},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + changed},
        {"leading zeros", replaced(changed, "\t42\t", "\t000000000042\t")},
        {"hexadecimal", replaced(changed, "\t42\t", "\t0X00000000002a\t")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        writeFile(out / "ammo.txt", c.ammo);
        ASSERT_TRUE(import()) << importer.problems().front();
        EXPECT_EQ(onlyChange(), "ammo 1 (ID 5 \"Shell\"): Parameter4 3 -> 42");
    }
}

TEST_F(Import, NamesComeBackInTheCodePage)
{
    rewrite("weapon.txt", [](std::string text) { return replaced(text, gunName, "\xD0\x93\xD0\xB0\xD1\x83\xD1\x81\xD1\x81"); });
    ASSERT_TRUE(import()) << importer.problems().front();
    ASSERT_EQ(importer.changes().size(), 1u);
    EXPECT_EQ(importer.changes().front().nameAfter, "\xC3\xE0\xF3\xF1\xF1");
    EXPECT_EQ(onlyChange(), "weapon 1 (ID 4711 \"" + gunNameUtf8 + "\"): Name \"" + gunNameUtf8 +
                                "\" -> \"\xD0\x93\xD0\xB0\xD1\x83\xD1\x81\xD1\x81\"");

    // The name that holds a tab is found whole, quoted or not.
    rewrite("weapon.txt", [](std::string text) { return replaced(text, "\xD0\x93", "\xD0\x9F"); });
    rewrite("unit.txt", [](std::string text) { return replaced(text, "Tank\tT\t", "\"Tank\tT2\"\t"); });
    ASSERT_TRUE(import()) << importer.problems().front();
    ASSERT_EQ(importer.changes().size(), 2u);
    EXPECT_EQ(importer.changes().back().nameAfter, "Tank\tT2");
}

// A quoted name's doubled quotes are one quote each wherever they are, and its length counts
// them so, beyond the bytes of it that are kept too.
TEST_F(Import, QuotedNamesTakeDoubledQuotesAsOne)
{
    const std::string tooLong = "\"" + std::string(800, 'x') + "\"\"" + std::string(10, 'y') + "\"";
    struct Case {
        std::string field;
        std::string name;
    };
    const Case cases[] = {
        {"\"Big \"\"Tank\"\" 2\"", "Big \"Tank\" 2"},
        {"\"\"\"Tank\"\"\"", "\"Tank\""},
        {"\"\"\"\"", "\""},
        {tooLong, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        rewrite("unit.txt", [&](std::string text) { return replaced(text, "Tank\tT\t", c.field + "\t"); });
        if (c.name.empty()) {
            EXPECT_FALSE(import());
            EXPECT_EQ(importer.problems().front(), "unit.txt:1: field 1 (Name): a name of 811 bytes is longer than 255");
        } else {
            ASSERT_TRUE(import()) << importer.problems().front();
            ASSERT_EQ(importer.changes().size(), 1u);
            EXPECT_EQ(importer.changes().front().nameAfter, c.name);
        }
        ASSERT_TRUE(data.exportFiles());
    }
}

// A field as the export writes it is the record's, before quotes, line breaks or UTF-8 are
// looked for: a change elsewhere on its line is the only one.
TEST_F(Import, AFieldAsExportedIsTakenAsItIs)
{
    const std::vector<std::string> names = {"\"Big\"", "A\"\"B", "A\nB", "X\r\n", "\xD0\x81", "\"Tab\t\"", "\n"};
    useStuff(names);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string line = names[i] + "\t" + std::to_string(i + 1) + "\t1\t";
        rewrite("stuff.txt", [&](std::string text) { return replaced(text, line, names[i] + "\t" + std::to_string(i + 1) + "\t5\t"); });
        ASSERT_TRUE(import()) << importer.problems().front();
        ASSERT_EQ(importer.changes().size(), 1u);
        EXPECT_EQ(importer.changes().front().record, i);
        EXPECT_EQ(importer.changes().front().cell, RecordCell::parameter(0));
        ASSERT_TRUE(data.exportFiles());
    }
}

// A name's line break that a spreadsheet did not quote is joined back where the fields and the
// ID say so; the name changed in UTF-8 around it is read as UTF-8.
TEST_F(Import, ALineBrokenInANameIsJoinedBack)
{
    useStuff({"A\nB", "C"});
    rewrite("stuff.txt", [](std::string) { return std::string("A\nB\xD0\x96\t1\t1\t2\nC\t2\t1\t9\n"); });
    ASSERT_TRUE(import()) << importer.problems().front();
    ASSERT_EQ(importer.changes().size(), 2u);
    EXPECT_EQ(importer.changes()[0].nameAfter, "A\nB\xC6");
    EXPECT_EQ(importer.changes()[1].after, 9u);

    // The ID does not fit: the lines are not joined.
    rewrite("stuff.txt", [](std::string) { return std::string("A\nBx\t3\t1\t2\nC\t2\t1\t2\n"); });
    EXPECT_FALSE(import());
    EXPECT_EQ(importer.problems().front(), "stuff.txt:1: 1 fields, 4 expected");
}

// Without a byte-order mark a file is code page 1251 unless what differs from the export is
// UTF-8; UTF-8 but for a stray byte is refused at that byte's line.
TEST_F(Import, TheEncodingIsToldByWhatDiffers)
{
    const std::string utf8 = cp1251ToUtf8(file("weapon.txt"));
    writeFile(out / "weapon.txt", utf8);
    ASSERT_TRUE(import()) << importer.problems().front();
    EXPECT_TRUE(importer.changes().empty());

    useStuff({gunName, gunName + "2", "Box"});
    const std::string converted = cp1251ToUtf8(file("stuff.txt"));
    writeFile(out / "stuff.txt", replaced(converted, "Box", "B\x96x"));
    EXPECT_FALSE(import());
    EXPECT_EQ(importer.problems().front(), "stuff.txt:3: byte 0x96 is not UTF-8, in a file that is UTF-8 elsewhere; "
                                           "save it whole as UTF-8 or as the Cyrillic Windows code page");

    // Code page text that happens to be UTF-8 where it is as exported stays code page text.
    useStuff({"\xD0\x81", "\xCD\xEE\xE6"});
    rewrite("stuff.txt", [](std::string text) { return replaced(text, "\xCD\xEE\xE6", "\xCD\xEE\xE6\xE8"); });
    ASSERT_TRUE(import()) << importer.problems().front();
    EXPECT_EQ(onlyChange(), "stuff 2 (ID 2 \"\xD0\x9D\xD0\xBE\xD0\xB6\"): Name \"\xD0\x9D\xD0\xBE\xD0\xB6\" -> "
                            "\"\xD0\x9D\xD0\xBE\xD0\xB6\xD0\xB8\"");
}

TEST_F(Import, AnyRefusedFieldRefusesTheWholeImport)
{
    struct Case {
        const char* file;
        std::function<std::string(std::string)> edit;
        const char* problem;
    };
    const Case cases[] = {
        {"stuff.txt", [](std::string t) { return replaced(t, "Box\t7\t", "Box\t9\t"); },
         "stuff.txt:1: field 2 (ID): 9 is not the record's ID 7"},
        {"stuff.txt", [](std::string t) { return t.substr(0, t.find("Crate")); },
         "stuff.txt: 1 lines for 2 stuff records"},
        {"stuff.txt", [](std::string t) { return t + "Bag\t9\t1\t1\t\r\n"; },
         "stuff.txt: 3 lines for 2 stuff records"},
        {"stuff.txt", [](std::string t) { return replaced(t, "Box\t7\t1\t", "Box\t7\t1x\t"); },
         "stuff.txt:1: field 3 (Parameter1): 1x is not a number"},
        {"stuff.txt", [](std::string t) { return replaced(t, "Box\t7\t1\t", "Box\t7\t-1\t"); },
         "stuff.txt:1: field 3 (Parameter1): -1 is not a number"},
        {"stuff.txt", [](std::string t) { return replaced(t, "Box\t7\t1\t", "Box\t7\t\t"); },
         "stuff.txt:1: field 3 (Parameter1): an empty field is not a number"},
        {"stuff.txt", [](std::string t) { return replaced(t, "Box\t7\t1\t", "Box\t7\t4294967296\t"); },
         "stuff.txt:1: field 3 (Parameter1): 4294967296 is out of range"},
        {"unit.txt", [](std::string t) { return replaced(t, "\t65535\t", "\t70000\t"); },
         "unit.txt:1: field 14: Parameter12 takes a whole number from 0 to 65535: 70000 would be saved as 4464"},
        {"stuff.txt", [](std::string t) { return replaced(t, "Box\t7\t1\t2\t", "Box\t7\t1\t"); },
         "stuff.txt:1: 3 fields, 4 expected"},
        {"stuff.txt", [](std::string t) { return replaced(t, "Box", "B\xC3\xBCx"); },
         "stuff.txt:1: field 1 (Name): U+00FC is not in the Cyrillic Windows code page"},
        {"stuff.txt", [](std::string t) { return replaced(t, "Box", std::string(256, 'x')); },
         "stuff.txt:1: field 1 (Name): a name of 256 bytes is longer than 255"},
        {"stuff.txt", [](std::string t) { return replaced(t, "Box", "B\x01x"); },
         "stuff.txt:1: field 1 (Name): a name cannot take the control character 1"},
        // A value in a message is cut and its control characters escaped.
        {"stuff.txt", [](std::string t) { return replaced(t, "Box\t7\t1\t", "Box\t7\t" + std::string(50, 'x') + "\t"); },
         "stuff.txt:1: field 3 (Parameter1): xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (50 bytes) is not a number"},
        {"stuff.txt", [](std::string t) { return replaced(t, "Box\t7\t1\t", std::string("Box\t7\t1\0\r\t", 10)); },
         "stuff.txt:1: field 3 (Parameter1): 1\\0\\r is not a number"},
        {"stuff.txt", [](std::string t) { return replaced(t, "Box\t7\t1\t", "Box\t7\t" + std::string(30, '9') + "\t"); },
         "stuff.txt:1: field 3 (Parameter1): 999999999999999999999999999999 is out of range"},
        // Text of two or four bytes a character is named, not read as fields.
        {"stuff.txt", [](std::string t) { return "\xFF\xFE" + widened(t, 2); },
         "stuff.txt: is UTF-16 text; save it as UTF-8 or as the Cyrillic Windows code page"},
        {"stuff.txt", [](std::string t) { return widened(t, 2); },
         "stuff.txt: is UTF-16 text; save it as UTF-8 or as the Cyrillic Windows code page"},
        {"stuff.txt", [](std::string t) { return widened(t, 4); },
         "stuff.txt: is UTF-32 text; save it as UTF-8 or as the Cyrillic Windows code page"},
    };
    const std::string before = readFile(dataFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const std::string original = file(c.file);
        // A valid change beside the bad one shows that nothing at all is taken.
        rewrite("ammo.txt", [](std::string t) { return replaced(t, "\t2\t3\t4\t", "\t2\t42\t4\t"); });
        writeFile(out / c.file, c.edit(original));
        EXPECT_FALSE(import());
        ASSERT_FALSE(importer.problems().empty());
        EXPECT_EQ(importer.problems().front(), c.problem);
        EXPECT_TRUE(importer.changes().empty());
        writeFile(out / c.file, original);
        rewrite("ammo.txt", [](std::string t) { return replaced(t, "\t2\t42\t4\t", "\t2\t3\t4\t"); });
    }
    EXPECT_EQ(data.ammo.item(0)->getParameter(3), 3u);
    EXPECT_EQ(readFile(dataFile()), before);
}

TEST_F(Import, ProblemsBeyondTwentyAreCounted)
{
    // 20 numbers of the weapon and 6 of the two stuff records.
    for (const char* name : {"weapon.txt", "stuff.txt"})
        rewrite(name, [](std::string t) { return std::regex_replace(t, std::regex("\t([0-9])"), "\tx$1"); });
    EXPECT_FALSE(import());
    ASSERT_EQ(importer.problems().size(), TextImport::problemsListed + 1);
    EXPECT_EQ(importer.problems().back(), "... and 6 more");
}

TEST_F(Import, AFolderWithoutExportFilesIsRefused)
{
    for (const char* name : {"weapon.txt", "ammo.txt", "unit.txt", "stuff.txt"})
        std::filesystem::remove(out / name);
    EXPECT_FALSE(import());
    ASSERT_EQ(importer.problems().size(), 1u);
    EXPECT_EQ(importer.problems().front(), out.string() + ": holds none of weapon.txt, ammo.txt, unit.txt and stuff.txt");

    // One file is enough.
    ASSERT_TRUE(data.exportFiles());
    std::filesystem::remove(out / "weapon.txt");
    std::filesystem::remove(out / "unit.txt");
    EXPECT_TRUE(import());
}

// The export for spreadsheets comes back with no change: its header row, hex after "0x" and
// byte-order mark are read; a hex value changed in it is one change; with the plain export's
// file of the same kind beside it, the import is refused.
TEST_F(Import, TheExportForSpreadsheetsReadsBack)
{
    writeFile(root / "weapon.ini", "[Parameter2]\nName=Flags\nHex=Yes\n");
    const std::filesystem::path sheet = root / "sheet";
    std::filesystem::create_directory(sheet);
    ASSERT_TRUE(data.exportSpreadsheetFiles(sheet.string().c_str())) << data.errorReason();
    ASSERT_TRUE(importer.read(sheet.string().c_str(), data, captions)) << importer.problems().front();
    EXPECT_TRUE(importer.changes().empty());

    const std::string weapon = readFile(sheet / "weapon.tsv");
    writeFile(sheet / "weapon.tsv", replaced(weapon, "\t0x00000004\t", "\t0x0000002a\t"));
    ASSERT_TRUE(importer.read(sheet.string().c_str(), data, captions)) << importer.problems().front();
    ASSERT_EQ(importer.changes().size(), 1u);
    EXPECT_EQ(describeChange(importer.changes().front(), data, captions),
              "weapon 1 (ID 4711 \"" + gunNameUtf8 + "\"): Parameter2 4 -> 42");

    writeFile(sheet / "weapon.tsv", replaced(weapon, "\t0x00000004\t", "\t0x100000000\t"));
    EXPECT_FALSE(importer.read(sheet.string().c_str(), data, captions));
    EXPECT_EQ(importer.problems().front(), "weapon.tsv:2: field 4 (Parameter2): 0x100000000 is out of range");

    writeFile(sheet / "weapon.tsv", weapon);
    writeFile(sheet / "weapon.txt", file("weapon.txt"));
    EXPECT_FALSE(importer.read(sheet.string().c_str(), data, captions));
    EXPECT_EQ(importer.problems().front(), (sheet / "weapon.txt").string() + ": and weapon.tsv are both there; move one away");
}

TEST_F(Import, AppliedChangesAreSaved)
{
    rewrite("stuff.txt", [](std::string t) { return replaced(replaced(t, "Crate\t8\t3\t", "Bin\t8\t30\t"), "\t1\t2\t", "\t1\t20\t"); });
    ASSERT_TRUE(import()) << importer.problems().front();
    EXPECT_EQ(importer.changes().size(), 3u);
    applyChanges(importer.changes(), data);
    ASSERT_TRUE(data.saveFile()) << data.errorReason();
    DataSet saved;
    ASSERT_TRUE(saved.loadFile());
    EXPECT_EQ(saved.stuff.item(0)->getParameter(1), 20u);
    EXPECT_STREQ(saved.stuff.item(1)->name.text(), "Bin");
    EXPECT_EQ(saved.stuff.item(1)->getParameter(0), 30u);
    EXPECT_TRUE(import()) << "the saved data set matches the files";
    EXPECT_TRUE(importer.changes().empty());
}

// A file far larger than what is held of it at once reads as a small one does: lines read
// field by field anywhere in it, a refusal's line near its end, UTF-8 told only by its last
// line, and a quote at its start that closes nowhere, which is text.
TEST_F(Import, AFileLargerThanItsWindowReadsAsAWhole)
{
    constexpr size_t records = 120000;
    std::vector<std::string> names;
    for (size_t i = 0; i < records; ++i)
        names.push_back("Stuff " + std::to_string(i + 1));
    useStuff(names);
    const std::string exported = file("stuff.txt");
    ASSERT_GT(exported.size(), size_t(2) << 20);
    std::vector<std::string> lines;
    for (size_t at = 0; at < exported.size();) {
        const size_t end = exported.find("\r\n", at) + 2;
        lines.push_back(exported.substr(at, end - at));
        at = end;
    }
    ASSERT_EQ(lines.size(), records);
    const auto joined = [&] {
        std::string text;
        for (const std::string& line : lines)
            text += line;
        return text;
    };

    // Every 997th name quoted, a doubled quote added; every 1009th first parameter changed.
    std::vector<std::string> edited = lines;
    size_t nameChanges = 0;
    size_t parameterChanges = 0;
    for (size_t i = 0; i < records; ++i) {
        std::string& line = edited[i];
        if (i % 997 == 0) {
            line = "\"" + names[i] + "\"\"\"" + line.substr(names[i].size());
            ++nameChanges;
        }
        if (i % 1009 == 0) {
            line = replaced(line, "\t1\t2\t", "\t5\t2\t");
            ++parameterChanges;
        }
    }
    std::swap(lines, edited);
    writeFile(out / "stuff.txt", joined());
    ASSERT_TRUE(import()) << importer.problems().front();
    ASSERT_EQ(importer.changes().size(), nameChanges + parameterChanges);
    for (const CellChange& change : importer.changes()) {
        if (change.cell.isName())
            EXPECT_EQ(change.nameAfter, names[change.record] + "\"");
        else
            EXPECT_EQ(change.after, 5u);
    }
    std::swap(lines, edited);

    const std::string last = lines.back();
    lines[records - 2] = replaced(lines[records - 2], "\t1\t2\t", "\t1x\t2\t");
    writeFile(out / "stuff.txt", joined());
    ASSERT_FALSE(import());
    EXPECT_EQ(importer.problems().front(), "stuff.txt:119999: field 3 (Parameter1): 1x is not a number");

    lines[records - 2] = edited[records - 2];
    lines.back() = replaced(last, "Stuff", "Stuff \xD0\x96");
    writeFile(out / "stuff.txt", joined());
    ASSERT_TRUE(import()) << importer.problems().front();
    ASSERT_EQ(importer.changes().size(), 1u);
    EXPECT_EQ(importer.changes().front().nameAfter, "Stuff \xC6 120000");

    lines.back() = last;
    lines.front() = "\"" + lines.front();
    writeFile(out / "stuff.txt", joined());
    ASSERT_TRUE(import()) << importer.problems().front();
    ASSERT_EQ(importer.changes().size(), 1u);
    EXPECT_EQ(importer.changes().front().nameAfter, "\"Stuff 1");

    // Closed by the last line's quote, the quoted name is all the file before it.
    lines.back() = replaced(last, "\t", "\"\t");
    const std::string text = joined();
    writeFile(out / "stuff.txt", text);
    ASSERT_FALSE(import());
    EXPECT_EQ(importer.problems().front(), "stuff.txt:1: field 1 (Name): a name of " +
                                               groupedNumber(text.find("\"\t") - 1) + " bytes is longer than 255");
}
