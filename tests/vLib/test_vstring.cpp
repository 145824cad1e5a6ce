/*
 * Checks vString as a text buffer, as a path and as a subject for wildcard patterns, and then the
 * free functions for formatting and the module path. Each string carries its own path style,
 * backslash or slash, which copies, substrings and concatenations hand on and which decides how
 * the path methods split and join. Letters beyond ASCII are single bytes, with case pairs as in
 * code page 1251.
 */
#include "vLib/vstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets the style explicitly, so that path results are the same on each platform; a fresh string
// takes the platform's separator.
vString windows(const char* text)
{
    vString s(text);
    s.setUnixStyle(false);
    return s;
}

vString slash(const char* text)
{
    vString s(text);
    s.setUnixStyle(true);
    return s;
}

TEST(String, RepresentationAndGrowth)
{
    vString empty;
    // count() includes the terminator and length() does not, so an empty string counts 1.
    EXPECT_EQ(empty.count(), 1u);
    EXPECT_EQ(empty.limit(), 128u);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.separator(), vPlatform::separator);

    vString s(std::string(100, 'a').c_str());
    EXPECT_EQ(s.limit(), 128u);
    s.append(std::string(50, 'b').c_str());
    // 150 characters and the terminator need 151 bytes, more than 128, and the limit grows by 1024
    // to 1152.
    EXPECT_EQ(s.limit(), 1152u);
    EXPECT_EQ(s.length(), 150u);

    vString exact(300, 16);
    EXPECT_EQ(exact.limit(), 300u);
    EXPECT_EQ(vString(0u, 4).limit(), 1u);
    // Text that needs more than the initial 128 bytes gets exactly its length plus the terminator;
    // the 100 characters above got the full 128.
    EXPECT_EQ(vString(std::string(200, 'x').c_str()).limit(), 201u);
}

TEST(String, AppendAndAssign)
{
    vString s("ab");
    s.append('c').append("de").append(vString("f"));
    // Appending a zero character changes nothing; the terminator is not counted twice.
    s.append('\0');
    EXPECT_STREQ(s.text(), "abcdef");
    // Source and target are the same memory here. The length must be taken before copying, since
    // the copy overwrites the terminator that ends the source.
    s.append(s); // its own text
    EXPECT_STREQ(s.text(), "abcdefabcdef");
    s.assign(static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.isEmpty());

    vString w = windows("x");
    vString u("y");
    u.assign(w);
    // Assigning a vString takes over its style along with its text.
    EXPECT_FALSE(u.isUnixStyle());
    EXPECT_STREQ(u.text(), "x");
}

TEST(String, Concatenation)
{
    const vString w = windows("a");
    EXPECT_FALSE((w + "b").isUnixStyle());
    EXPECT_FALSE(("b" + w).isUnixStyle());
    EXPECT_FALSE(('c' + w).isUnixStyle());
    // With two strings the left one decides the style; a plain literal or character has none, so
    // the vString's style holds on either side of it.
    EXPECT_TRUE((slash("u") + w).isUnixStyle());
    EXPECT_STREQ(("x" + w + 'y' + vString("z")).text(), "xayz");
}

struct SubstringCase {
    int position;
    int n;
    const char* expected;
};

TEST(String, SubstringLeftRight)
{
    const vString s("abcdef");
    // A count of -1 means the rest, and one that is too large is cut at the end. A position before
    // the start or at the end gives an empty string, not an error.
    const SubstringCase cases[] = {{2, 100, "cdef"}, {6, 1, ""}, {0, 0, ""}, {1, -1, "bcdef"},
                                   {-1, 2, ""},      {5, 1, "f"}, {0, 6, "abcdef"}};
    for (const SubstringCase& c : cases)
        EXPECT_STREQ(s.substring(c.position, c.n).text(), c.expected) << c.position << "," << c.n;
    EXPECT_STREQ(s.left(0).text(), "");
    EXPECT_STREQ(s.left(2).text(), "ab");
    EXPECT_STREQ(s.right(2).text(), "ef");
    EXPECT_FALSE(windows("ab").substring(0, 1).isUnixStyle());
}

TEST(String, Search)
{
    const vString s("a/b/c");
    EXPECT_EQ(s.indexOf('/'), 1);
    EXPECT_EQ(s.indexOf('/', 2), 3);
    EXPECT_EQ(s.indexOf('/', 9), -1);
    EXPECT_EQ(s.lastIndexOf('/'), 3);
    // The backward search starts at position 2 and so passes over the separator at 3.
    EXPECT_EQ(s.lastIndexOf('/', 2), 1);
    EXPECT_EQ(s.lastIndexOf('x'), -1);
}

TEST(String, CompareNoCase)
{
    // 0xA8 and 0xB8 are a case pair 0x10 apart, outside the block from 0xC0 to 0xFF, where the
    // distance is 0x20. One fixed offset for all letters would miss them.
    EXPECT_EQ(vString("\xA8\xCB").compareNoCase("\xB8\xEB"), 0);
    EXPECT_EQ(vString("abc").compareNoCase("ABC"), 0);
    EXPECT_EQ(vString("ab").compareNoCase("abc"), -1);
    EXPECT_EQ(vString("abd").compareNoCase("ABC"), 1);
    EXPECT_EQ(vString("\xC0").compareNoCase("\xE0"), 0); // Cyrillic A
    EXPECT_EQ(vString("").compareNoCase(nullptr), 0);
}

TEST(String, TrimCaseAndPad)
{
    vString blank(" \t\r\n ");
    EXPECT_TRUE(blank.trim().isEmpty());
    // The no-break space 0xA0 is not trimmed, though the ordinary space at the other end is.
    vString nbsp("\xA0x ");
    EXPECT_STREQ(nbsp.trim().text(), "\xA0x");
    vString letters("ab\xE0\xB8z1");
    EXPECT_STREQ(letters.toUpperCase().text(), "AB\xC0\xA8Z1");

    vString number("255");
    EXPECT_STREQ(number.padLeft(32, '0').text(), "00000000000000000000000000000255");
    vString wide(std::string(40, '7').c_str());
    // The width is a minimum: longer text is neither cut nor padded.
    EXPECT_EQ(wide.padLeft(32, '0').length(), 40u);
    vString grows(std::string(3, '1').c_str());
    // 500 characters exceed the initial storage, so padding has to grow it.
    EXPECT_EQ(grows.padLeft(500, ' ').length(), 500u);
}

struct PathCase {
    const char* path;
    const char* directory;
    const char* name;
    const char* extension;
};

TEST(Path, PartsInBackslashStyle)
{
    // The directory keeps its closing separator or drive colon, so directory and name joined give
    // the path again. The extension comes without its dot and is looked for in the name alone: the
    // dot in `a.b` does not count, nor does one that opens the name.
    const PathCase cases[] = {
        {"C:\\game\\x.exe", "C:\\game\\", "x.exe", "exe"},
        {"x.exe", "", "x.exe", "exe"},
        {"C:name", "C:", "name", ""},
        {"C:\\a.b\\file", "C:\\a.b\\", "file", ""},
        {".profile", "", ".profile", ""},
        {"x.tar.gz", "", "x.tar.gz", "gz"},
    };
    for (const PathCase& c : cases) {
        const vString path = windows(c.path);
        vString out;
        EXPECT_STREQ(path.directoryPart(out).text(), c.directory) << c.path;
        EXPECT_FALSE(out.isUnixStyle());
        EXPECT_STREQ(path.namePart(out).text(), c.name) << c.path;
        EXPECT_STREQ(path.extension(out).text(), c.extension) << c.path;
    }
}

TEST(Path, PartsInSlashStyle)
{
    const vString path = slash("/usr/games/x.ini");
    vString out;
    EXPECT_STREQ(path.directoryPart(out).text(), "/usr/games/");
    EXPECT_STREQ(path.namePart(out).text(), "x.ini");
    EXPECT_STREQ(slash("C:name").directoryPart(out).text(), ""); // no drives here
}

TEST(Path, TrailingSeparators)
{
    // The separator of a root stays, because `C:` without it means the current directory of that
    // drive. An empty path gets none added, as that would turn it into the root.
    const struct {
        const char* in;
        const char* removed;
        const char* added;
    } cases[] = {
        {"C:\\", "C:\\", "C:\\"},         {"\\", "\\", "\\"},
        {"C:\\dir\\", "C:\\dir", "C:\\dir\\"}, {"C:", "C:", "C:\\"},
        {"", "", ""},                     {"dir", "dir", "dir\\"},
    };
    for (const auto& c : cases) {
        vString a = windows(c.in), b = windows(c.in);
        EXPECT_STREQ(a.removeTrailingSeparator().text(), c.removed) << c.in;
        EXPECT_STREQ(b.addTrailingSeparator().text(), c.added) << c.in;
    }
    vString unix = slash("/dir/");
    EXPECT_STREQ(unix.removeTrailingSeparator().text(), "/dir");
    vString root = slash("/");
    EXPECT_STREQ(root.removeTrailingSeparator().text(), "/");
}

TEST(Path, Extensions)
{
    // Dots in a directory are ignored by both methods. They differ on ".profile": setExtension
    // replaces everything from the leading dot on, while defaultExtension leaves the name alone.
    const struct {
        const char* in;
        const char* set;
        const char* byDefault;
    } cases[] = {
        {"C:\\game\\x.exe", "C:\\game\\x.ini", "C:\\game\\x.exe"},
        {"C:\\a.b\\file", "C:\\a.b\\file.ini", "C:\\a.b\\file.ini"},
        {"weapon.ini", "weapon.ini", "weapon.ini"},
        {"weapon", "weapon.ini", "weapon.ini"},
        {".profile", ".ini", ".profile"},
    };
    for (const auto& c : cases) {
        vString a = windows(c.in), b = windows(c.in);
        EXPECT_STREQ(a.setExtension("ini").text(), c.set) << c.in;
        EXPECT_STREQ(b.defaultExtension("ini").text(), c.byDefault) << c.in;
    }
    vString readme("README");
    // An empty extension still leaves the dot, which tells this result from the bare name.
    EXPECT_STREQ(readme.setExtension("").text(), "README.");
}

TEST(Path, MakeAbsoluteAgainstABase)
{
    // The base is used for plain relative paths. Those that begin with a drive or a separator,
    // such as `C:drive` and `\rooted`, come back without it. In `sub\..\y` the element before the
    // dots is dropped, leaving `C:\game\y`.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"data\\GameData\\Data.set", "C:\\game\\data\\GameData\\Data.set"},
        {"..\\x", "C:\\x"},
        {"a.\\b", "C:\\game\\ab"},
        {".\\x", "C:\\game\\x"},
        {"sub\\..\\y", "C:\\game\\y"},
        {"D:\\other\\file", "D:\\other\\file"},
        {"\\rooted", "\\rooted"},
        {"C:drive", "C:drive"},
        {"..\\..\\..\\..\\z", "C:\\..\\..\\z"}, // stops once no element is left to drop
        {"dir\\.", "C:\\game\\dir\\"},
    };
    for (const auto& c : cases) {
        vString path = windows(c.path);
        EXPECT_STREQ(path.makeAbsolute("C:\\game\\").text(), c.expected) << c.path;
    }
    vString unix = slash("data/./x/../Data.set");
    // The base has no trailing separator, so one is put in when joining. The single dot vanishes
    // and `x/..` cancels out, which leaves data/Data.set.
    EXPECT_STREQ(unix.makeAbsolute("/opt/game").text(), "/opt/game/data/Data.set");
}

TEST(Path, MakeAbsoluteAgainstTheCurrentDirectory)
{
    vString cwd;
    ASSERT_TRUE(vPlatform::currentDirectory(cwd));
    // Strings are in the platform's style, as the current directory is.
    const std::string separator(1, vPlatform::separator);
    vString path(("a" + separator + "b").c_str());
    EXPECT_EQ(std::string(path.makeAbsolute().text()),
              std::string(cwd.text()) + separator + "a" + separator + "b");
#ifdef _WIN32
    vString absolute("C:\\etc\\x\\..\\passwd");
    // A path that is absolute already still has its dots resolved.
    EXPECT_STREQ(absolute.makeAbsolute().text(), "C:\\etc\\passwd");
#else
    vString absolute("/etc/x/../passwd");
    EXPECT_STREQ(absolute.makeAbsolute().text(), "/etc/passwd");
#endif
}

TEST(Pattern, Matches)
{
    // A star takes any run, even an empty one, '?' exactly one character and '#' exactly one
    // digit. `*.*` needs a real dot, so "README" fails. For `*#x` on "a12x" the star must give up
    // its first try at the digit 1, where '2' is not 'x', and take "a1" instead.
    const struct {
        const char* pattern;
        const char* text;
        bool caseSensitive;
        bool expected;
    } cases[] = {
        {"*.*", "README.", false, true},  {"*.*", "x.txt", false, true},
        {"*.*", "README", false, false},  {"*.TXT", "a.txt", false, true},
        {"*.TXT", "a.txt", true, false},  {"#?", "7a", false, true},
        {"#?", "a7", false, false},       {"a*b", "ab", false, true},
        {"a*b", "a123b", false, true},    {"a*b", "a123c", false, false},
        {"*", "", false, true},           {"", "", false, true},
        {"?", "", false, false},          {"a**", "abc", false, true},
        {"*?x", "abx", false, true},      {"\xC0*", "\xE0\xE1", false, true},
        {"\xC0*", "\xE0\xE1", true, false},
        // After a star, '#' still stands for a digit, and a rest of stars matches nothing.
        {"*#", "a1", false, true},        {"a*#", "a1", false, true},
        {"*#", "ab", false, false},       {"*#x", "a12x", false, true},
        {"**", "", false, true},          {"a**", "a", false, true},
        {"*#*", "", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vString::matchesPattern(c.pattern, c.text, c.caseSensitive), c.expected)
            << c.pattern << " " << c.text;
}

TEST(Pattern, MatchesAny)
{
    const vString name("x.ini");
    EXPECT_TRUE(name.matchesAny("*.txt;*.ini", false, false));
    // The last argument inverts the answer: true then means that none of the alternatives matched.
    EXPECT_FALSE(name.matchesAny("*.txt;*.ini", false, true));
    EXPECT_FALSE(name.matchesAny("*.txt", false, false));
    EXPECT_TRUE(name.matchesAny("*.txt", false, true));
    EXPECT_FALSE(name.matchesAny("*.txt; *.ini", false, false)); // alternatives are not trimmed
}

TEST(Format, AnyLength)
{
    vString out("old");
    format(out, "%s-%u", "a", 7u);
    EXPECT_STREQ(out.text(), "a-7");
    const std::string big(10000, 'q');
    format(out, "<%s>", big.c_str());
    // 10000 characters and the two brackets: the output is neither cut nor bound to a fixed
    // buffer.
    EXPECT_EQ(out.length(), 10002u);
    EXPECT_EQ(std::string(out.text()), "<" + big + ">");
}

TEST(Format, ResourceNumbers)
{
    vString out;
    EXPECT_FALSE(out.loadResource(10009));
    EXPECT_TRUE(out.isEmpty());
}

TEST(ModulePath, IsThisTestProgram)
{
    const vString path = modulePath();
    vString name;
#ifdef _WIN32
    // The expected name is that of the built test program, so renaming the build target means
    // changing it here for both platforms.
    EXPECT_STREQ(path.namePart(name).text(), "tests_vLib.exe");
    EXPECT_EQ(path.text()[1], ':');
#else
    EXPECT_STREQ(path.namePart(name).text(), "tests_vLib");
    EXPECT_EQ(path.text()[0], '/');
#endif
}

} // namespace
