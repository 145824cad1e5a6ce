/*
 * Exercises reading INI-style settings files: which lines become sections and entries, how names
 * are matched, how text turns into integers and booleans, and what a caller gets from a file that
 * cannot be used. Typically a test writes a file into the fixture's temporary folder, constructs a
 * vSettingsFile by name, and asks for values by section and key with a default, or goes through a
 * section to its entries. The program directory is shared state that SetUp() must set before a
 * file is opened by a short name. Text comes out in code page 1251, so Cyrillic literals are
 * encoded before they are compared or looked up.
 */
#include "tests/vLib/cyrillictext.h"
#include "tests/support/fixturefile.h"
#include "tests/support/tempfolder.h"
#include "vLib/vprogdir.h"
#include "vLib/vsettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#ifdef __unix__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Settings files are looked for in the program's folder, which the fixture's folder
// stands for during each test.
class Settings : public testing::Test {
protected:
    void SetUp() override { setProgramDirectory(folder.path().string().c_str()); }
    // The directory is set for the whole process, so it is reset here lest later tests look in a
    // folder that is gone.
    void TearDown() override { setProgramDirectory(""); }

    std::unique_ptr<vSettingsFile> load(const std::string& content)
    {
        // A further call overwrites the same test.ini. Objects loaded earlier keep what they read,
        // which the encoding test relies on when it compares four of them at the end.
        writeFixture(folder / "test.ini", content);
        return std::make_unique<vSettingsFile>("test");
    }

    TempFolder folder;
};

TEST_F(Settings, CrLfFileFoundInAnyLetterCase)
{
    // The expected values carry no '\r' and no blanks around '=', so both are stripped. The
    // Cyrillic section shows that case folding goes beyond ASCII.
    const auto ini = load("[Parameter1]\r\nName = Speed\r\nWidth=120\r\nShow=no\r\n"
                          "[" + encode("Параметр", CodePage::win1251) + "]\r\nName=x\r\n");
    EXPECT_STREQ(ini->getString("Parameter1", "Name", "?").text(), "Speed");
    EXPECT_EQ(ini->getInt("Parameter1", "Width", -1), 120);
    EXPECT_FALSE(ini->getBool("Parameter1", "Show", true));
    EXPECT_STREQ(ini->getString("PARAMETER1", "NAME", "?").text(), "Speed");
    EXPECT_EQ(ini->getInt("parameter1", "width", -1), 120);
    EXPECT_FALSE(ini->getBool("Parameter1", "SHOW", true));
    EXPECT_STREQ(ini->getString(encode("ПАРАМЕТР", CodePage::win1251).c_str(), "name", "?").text(), "x");
    EXPECT_STREQ(ini->getString("Parameter2", "Name", "none").text(), "none");
    EXPECT_STREQ(ini->getString("Parameter1", "Caption", "none").text(), "none");
}

TEST_F(Settings, IntegersReadAsPercentLd)
{
    struct Case {
        const char* value;
        int32_t expected;
    };
    // Reading stops at the first character that does not fit a decimal number: "12abc" gives 12,
    // and "0x10" gives 0 because it ends at the 'x'. Text without a leading number, such as "abc",
    // "-" or nothing, gives the default 77. Numbers out of range are clamped, so 99999999999
    // becomes INT32_MAX.
    const Case cases[] = {
        {"120", 120}, {"12abc", 12},     {"abc", 77},        {"", 77},
        {"-5", -5},   {"0x10", 0},       {"+7", 7},          {"-", 77},
        {"0", 0},     {"-2147483648", INT32_MIN}, {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN},
    };
    std::string text = "[P]\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        text += std::string("K").append(std::to_string(i)) + "=" + cases[i].value + "\n";
    const auto ini = load(text);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ini->getInt("P", (std::string("K").append(std::to_string(i))).c_str(), 77), cases[i].expected)
            << cases[i].value;
    EXPECT_EQ(ini->getInt("P", "Missing", -3), -3);
}

TEST_F(Settings, BooleansOfSixWords)
{
    struct Case {
        const char* value;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    };
    // A recognised word gives the same answer in both columns. Where the columns differ, the value
    // was not recognised and the default came back: "on", an empty value and "Yess" are such
    // cases.
    const Case cases[] = {
        {"True", true, true},    {"yes", true, true},     {"1", true, true},
        {"FALSE", false, false}, {"No", false, false},    {"0", false, false},
        {"on", false, true},     {"", false, true},       {"Yess", false, true},
    };
    std::string text = "[P]\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        text += std::string("K").append(std::to_string(i)) + "=" + cases[i].value + "\n";
    const auto ini = load(text);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = std::string("K").append(std::to_string(i));
        EXPECT_EQ(ini->getBool("P", key.c_str(), false), cases[i].whenDefaultFalse) << cases[i].value;
        EXPECT_EQ(ini->getBool("P", key.c_str(), true), cases[i].whenDefaultTrue) << cases[i].value;
    }
    EXPECT_TRUE(ini->getBool("P", "Missing", true));
    EXPECT_FALSE(ini->getBool("P", "Missing", false));
}

TEST_F(Settings, EntryLines)
{
    // Key and value are what remains after trimming. The flag tells whether a pair of quotes was
    // taken off, which is the only way to tell Name='' from a bare Name with no value.
    struct Case {
        const char* line;
        const char* key;
        const char* value;
        bool quoted;
    };
    // Quotes come off only as a matching pair, so a lone '"' and "a' keep theirs. Blanks outside
    // the quotes go and those inside stay. The first '=' splits the line, so a=b is a whole value;
    // a ';' later in the line is ordinary text; and a line without '=' is a key with an empty
    // value.
    const Case cases[] = {
        {"Name=\"Speed (m/s)\"", "Name", "Speed (m/s)", true},
        {"Name=''", "Name", "", true},
        {"Name=\"", "Name", "\"", false},
        {"Name=\"a'", "Name", "\"a'", false},
        {"Name = \" padded \" ", "Name", " padded ", true},
        {"Name=a=b", "Name", "a=b", false},
        {"Name=x ; note", "Name", "x ; note", false},
        {"Name ; c = 1", "Name ; c", "1", false},
        {"Flag", "Flag", "", false},
        {"= lone value", "", "lone value", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto ini = load(std::string("[S]\n") + c.line + "\n");
        ASSERT_EQ(ini->count(), 1u);
        // The section is written as [S] and looked up as "s", yet the key found below keeps the
        // spelling it has in the file.
        const vSettingsSection section = ini->findSection("s");
        ASSERT_TRUE(section);
        ASSERT_EQ(section.count(), 1u);
        const vSettingsEntry entry = section.findEntry(c.key);
        ASSERT_TRUE(entry);
        EXPECT_STREQ(entry.key, c.key);
        EXPECT_STREQ(entry.value, c.value);
        EXPECT_EQ(entry.quoted, c.quoted);
    }
}

TEST_F(Settings, FirstKeyAndFirstSectionWin)
{
    const auto ini = load("[Parameter1]\nName=first\nNAME=second\n"
                          "[Parameter1]\nName=other\nWidth=5\n");
    // Repeated keys are dropped within a section, but repeated sections both stay in the list.
    // Lookup stops at the first section of that name without merging, so Width, present only in
    // the second, gives the default -1.
    EXPECT_EQ(ini->count(), 2u);
    EXPECT_EQ(ini->section(0).count(), 1u);
    EXPECT_STREQ(ini->getString("Parameter1", "Name", "?").text(), "first");
    EXPECT_EQ(ini->getInt("Parameter1", "Width", -1), -1);
}

TEST_F(Settings, WhatIsNotAHeaderOrAnEntry)
{
    // "Name=before" stands ahead of any header and belongs to no section. "[B] ; note" does not
    // end in ']' and a lone '[' has no name, so both are read as keys of A. "[]" opens no listed
    // section but still ends A, which is why Y is not found there.
    const auto ini = load("Name=before\n; comment\n"
                          "[A]\n  ; comment=1\n\n   \t\n[B] ; note\n[\nX=1\n"
                          "[]\nY=2\n"
                          "[ C ]\nZ=3\n]\n");
    ASSERT_EQ(ini->count(), 2u);
    EXPECT_STREQ(ini->section(0).name(), "A");
    // Blanks inside the brackets are part of the name, so this section is found as " c " but not
    // as "C".
    EXPECT_STREQ(ini->section(1).name(), " C ");
    EXPECT_EQ(ini->section(0).count(), 3u); // [B] ; note, X and [
    EXPECT_TRUE(ini->section(0).findEntry("[B] ; note"));
    EXPECT_FALSE(ini->section(0).findEntry("; comment"));
    EXPECT_STREQ(ini->getString("A", "X", "?").text(), "1");
    EXPECT_STREQ(ini->getString("A", "Y", "none").text(), "none");
    EXPECT_FALSE(ini->findSection("B"));
    EXPECT_FALSE(ini->findSection("C"));
    EXPECT_STREQ(ini->getString(" c ", "Z", "?").text(), "3");
}

TEST_F(Settings, LastLineWithoutLineFeed)
{
    // Show stands on the unterminated line. Its default is true, so false can only come from the
    // file.
    const auto ini = load("[S]\r\nWidth=7\r\nShow=0");
    EXPECT_FALSE(ini->getBool("S", "Show", true));
    EXPECT_EQ(ini->getInt("S", "Width", -1), 7);
}

TEST_F(Settings, NamesResolveAgainstTheProgramsFolder)
{
    // An empty name stands for the running program's own name, so the expected file is built from
    // the test executable's stem.
    const std::string own = std::filesystem::path(modulePath().text()).stem().string();
    writeFixture(folder / (own + ".ini"), "[S]\nK=own\n");
    writeFixture(folder / "weapon.ini", "[S]\nK=weapon\n");
    writeFixture(folder / "x.cfg", "[S]\nK=cfg\n");
    struct Case {
        std::string name;
        std::string path;
        const char* value;
    };
    // A name without an extension gets ".ini", while "x.cfg" keeps its own. Relative names start
    // from the program's folder, a full path is taken as it is, and "sub/.." is folded away,
    // though no folder "sub" was made.
    const Case cases[] = {
        {"", folder / (own + ".ini"), "own"},
        {"weapon", folder / "weapon.ini", "weapon"},
        {"x.cfg", folder / "x.cfg", "cfg"},
        {std::string("sub") + vPlatform::separator + ".." + vPlatform::separator + "weapon.ini",
         folder / "weapon.ini", "weapon"},
        {folder / "weapon", folder / "weapon.ini", "weapon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vSettingsFile ini(c.name.c_str());
        EXPECT_STREQ(ini.filePath().text(), c.path.c_str());
        EXPECT_STREQ(ini.getString("S", "K", "?").text(), c.value);
    }
}

TEST_F(Settings, BadFilesGiveDefaults)
{
    std::string binary;
    // 7919 is odd, so each run of 256 steps goes through all 256 byte values once, zero and line
    // feeds included. The sequence starts 0, 239, 222.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) % 256);
    std::filesystem::create_directory(folder / "folder.ini");
    struct Case {
        const char* name;
        std::string content; // empty: the file is not written
        // The value uint32_t(-1) means that the count is not checked: whatever sections the binary
        // bytes happen to form are accepted.
        uint32_t sections;
        std::string reason;  // after "<path>: "; empty: no error
    };
    // A missing file is no error, unlike a folder of that name. In "long" the first line comes
    // before a header and is dropped, and Width=abc falls back to 42. "huge" is 20 bytes of good
    // text followed by sizeLimit semicolons, so it exceeds the limit by exactly those 20 bytes.
    const Case cases[] = {
        {"missing", "", 0, ""},
        {"folder", "", 0, "is not a regular file"},
        {"binary", binary, uint32_t(-1), ""},
        {"long", std::string(300000, 'x') + "\n[S]\nK=" + std::string(300000, 'v') + "\nWidth=abc", 1, ""},
        // Refused unread, however well-formed what it holds.
        {"huge", "[Parameter1]\nName=x\n" + std::string(vSettingsFile::sizeLimit, ';'), 0,
         "is larger than the limit of 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / (std::string(c.name) + ".ini");
        if (!c.content.empty())
            writeFixture(path, c.content);
        const vSettingsFile ini(c.name);
        if (c.sections != uint32_t(-1)) {
            EXPECT_EQ(ini.count(), c.sections);
        }
        EXPECT_STREQ(ini.getString("Parameter1", "Name", "dflt").text(), "dflt");
        EXPECT_EQ(ini.getInt("S", "Width", 42), 42);
        // errorText() may be null when there is no error, so it is turned into an empty string
        // before comparing.
        EXPECT_STREQ(ini.errorText() ? ini.errorText() : "",
                     c.reason.empty() ? "" : (path + ": " + c.reason).c_str());
    }
    // Reads the long.ini written in the loop above, so it has to come after it. The whole value
    // must survive, with no cut at a fixed line length.
    const vSettingsFile longLines("long");
    EXPECT_EQ(longLines.getString("S", "K", "").length(), 300000u);
}

TEST_F(Settings, TextOfEveryEncodingComesOutInCodePage1251)
{
    const std::string utf8 = "[Параметр1]\r\nИмя = Скорость\r\nЯ=1\r\nр=2\r\nР=3\r\n";
    const auto dos = load(encode(utf8, CodePage::dos866));
    const auto win = load(encode(utf8, CodePage::win1251));
    // As Notepad saves UTF-8, without and with a byte-order mark, which is no part of the header.
    const auto plain = load(utf8);
    const auto marked = load("\xEF\xBB\xBF" + utf8);
    for (const vSettingsFile* ini : {dos.get(), win.get(), plain.get(), marked.get()}) {
        const auto w = [](const char* text) { return encode(text, CodePage::win1251); };
        EXPECT_STREQ(ini->section(0).name(), w("Параметр1").c_str());
        EXPECT_STREQ(ini->getString(w("ПАРАМЕТР1").c_str(), w("имя").c_str(), "?").text(),
                     w("Скорость").c_str());
        // Keys are ordered and compared as the text they end up in: Я and р are both
        // found, and р and Р are one key, the first one.
        EXPECT_EQ(ini->getInt(w("Параметр1").c_str(), w("Я").c_str(), -1), 1);
        EXPECT_EQ(ini->getInt(w("Параметр1").c_str(), w("р").c_str(), -1), 2);
        EXPECT_EQ(ini->getInt(w("Параметр1").c_str(), w("Р").c_str(), -1), 2);
        // The file has four entry lines, but the last two differ only in letter case and count as
        // one key.
        EXPECT_EQ(ini->section(0).count(), 3u);
    }
    // A character the code page lacks is a question mark; an ASCII file's mark goes as well.
    EXPECT_STREQ(load("[S]\nK=Spiele-\xC3\xBC \xD0\x96\n")->getString("S", "K", "").text(), "Spiele-? \xC6");
    EXPECT_STREQ(load("\xEF\xBB\xBF[S]\nK=1\n")->getString("S", "K", "").text(), "1");
}

// A file of one section whose keys come in reverse order: each is read once and sorted once.
TEST_F(Settings, MillionKeysInReverseOrder)
{
    constexpr uint32_t keys = 1000000;
    std::string text = "[S]\n";
    // The longest line, "k0999999=999999\n", is 16 bytes, so 20 per key is enough to avoid
    // regrowing. The finished text is 15888912 bytes, under the size limit of 16777216.
    text.reserve(keys * 20);
    char line[32];
    // The test comes before the decrement, so the body sees 999999 down to 0 and the unsigned
    // counter does not wrap within it.
    for (uint32_t i = keys; i-- > 0;)
        text.append(line, size_t(std::snprintf(line, sizeof line, "k%07u=%u\n", i, i)));
    text += "K0000000=repeated\n";
    const auto ini = load(text);
    ASSERT_FALSE(ini->hasError()) << ini->errorText();
    const vSettingsSection section = ini->findSection("S");
    ASSERT_EQ(section.count(), keys);
    // Entries come out sorted by key: this one was the last of the numbered keys in the file, yet
    // it is the first here.
    EXPECT_STREQ(section.entry(0).key, "k0000000");
    EXPECT_STREQ(section.entry(keys - 1).key, "k0999999");
    // "K0000000=repeated" came later in the file. Had it won, its text would have given the
    // default -1, so sorting must keep the first of equal keys.
    EXPECT_EQ(ini->getInt("S", "K0000000", -1), 0);
    EXPECT_EQ(ini->getInt("S", "k0500000", -1), 500000);
}

#if defined(__unix__) && !defined(__SANITIZE_ADDRESS__)
// The process's address space in bytes, as the kernel counts it for RLIMIT_AS.
rlim_t addressSpace()
{
    // The first field of statm is the total size of the process in pages, hence the multiplication
    // by the page size.
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * rlim_t(sysconf(_SC_PAGESIZE));
}
#endif

// A file within the size limit that does not fit in the memory left is refused, with no
// exception and no crash, whichever allocation fails.
TEST_F(Settings, FileBeyondTheMemoryLeftIsRefused)
{
#if !defined(__unix__)
    GTEST_SKIP() << "the address space of a process is limited only on POSIX systems";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than a limit would leave";
#else
    std::string text = "[S]\n";
    char line[32];
    // The text stops growing at 12 MiB, below the 16 MiB size limit, so a refusal must come from
    // memory and not from the size check.
    for (uint32_t i = 0; text.size() < 12u << 20; ++i)
        text.append(line, size_t(std::snprintf(line, sizeof line, "k%u=%u\n", i, i)));
    writeFixture(folder / "big.ini", text);
    // The child runs this test in a fresh process, so that nothing earlier tests freed is
    // left to be reused within the limit.
    const std::string savedStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Room for less than the text, and room for the text but not its entries.
    for (const rlim_t headroom : {rlim_t(6) << 20, rlim_t(14) << 20}) {
        SCOPED_TRACE(headroom);
        // Only the soft limit is lowered, so the child may raise it again before remove_all(),
        // which needs memory itself. std::_Exit() runs no destructors, hence the removal by hand,
        // and the exit code carries the result to the parent.
        EXPECT_EXIT(
            {
                rlimit limit{};
                getrlimit(RLIMIT_AS, &limit);
                const rlimit unlimited = limit;
                limit.rlim_cur = addressSpace() + headroom;
                setrlimit(RLIMIT_AS, &limit);
                const vSettingsFile ini("big");
                const bool refused = ini.count() == 0 && ini.errorCode() == erInsufMemory &&
                                     std::string(ini.errorText()) == (folder / "big.ini") + ": out of memory";
                // The child's own folder, made when it ran the test up to here, which its
                // exit would leave behind.
                setrlimit(RLIMIT_AS, &unlimited);
                std::error_code ignored;
                std::filesystem::remove_all(folder.path(), ignored);
                std::_Exit(refused ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
    // The style is a global flag, so it is put back for the tests that follow.
    GTEST_FLAG_SET(death_test_style, savedStyle.c_str());
#endif
}

} // namespace
