/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions and the rewriting of full
 * Windows paths to the `\\?\` form. Valid text must survive a round trip, while malformed input
 * must return false and leave the output empty, even if it held text before.
 */
#include "vLib/vutf16.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf16, PathsConvertBothWaysAndUnpairedSurrogatesAreRefused)
{
    const std::string longPath = "C:\\" + std::string(300, 'a') + "\\Data.set";
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"ASCII", "C:\\Games\\Data.set", u"C:\\Games\\Data.set"},
        {"Cyrillic", "C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", u"C:\\\u0418\u0433\u0440\u044B"},
        {"u with diaeresis", "Spiele-\xC3\xBC", u"Spiele-\u00FC"},
        {"emoji beyond the BMP", "\xF0\x9F\x8E\xAE", u"\xD83C\xDFAE"},
        {"long path", longPath, std::u16string(longPath.begin(), longPath.end())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string wide;
        ASSERT_TRUE(utf8ToUtf16(c.utf8, wide));
        EXPECT_TRUE(wide == c.utf16);
        std::string back;
        ASSERT_TRUE(utf16ToUtf8(wide, back));
        EXPECT_EQ(back, c.utf8);
    }
    // A high surrogate at the end, a lone low one, and a high one followed by a complete pair. The
    // second literal is split because a hex escape would otherwise take the `b` as another digit.
    const std::u16string unpaired[] = {u"a\xD83C", u"\xDFAE" u"b", u"\xD83C\xD83C\xDFAE"};
    for (const std::u16string& text : unpaired) {
        std::string out = "kept?";
        EXPECT_FALSE(utf16ToUtf8(text, out));
        EXPECT_EQ(out, "");
    }
    // Bytes of code page 1251 are no UTF-8: such a path is refused, never guessed at.
    std::u16string out = u"kept?";
    // 0xC8 opens a two-byte UTF-8 sequence, but 0xE3 is no continuation byte (0x80 to 0xBF).
    EXPECT_FALSE(utf8ToUtf16("C:\\\xC8\xE3\xF0\xFB", out));
    EXPECT_TRUE(out.empty());
}

TEST(Utf16, FullPathsTakeTheExtendedLengthForm)
{
    // A share swaps its two leading backslashes for `\\?\UNC\`; prefixed, device and relative
    // paths come back unchanged.
    const struct {
        std::u16string full;
        std::u16string extended;
    } cases[] = {
        {u"C:\\Games\\Data.set", u"\\\\?\\C:\\Games\\Data.set"},
        {u"z:\\tmp", u"\\\\?\\z:\\tmp"},
        {u"\\\\server\\share\\Game", u"\\\\?\\UNC\\server\\share\\Game"},
        {u"\\\\?\\C:\\already", u"\\\\?\\C:\\already"},
        {u"\\\\.\\COM1", u"\\\\.\\COM1"},
        {u"relative\\path", u"relative\\path"},
        {u"C:relative", u"C:relative"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(extendedLengthPath(c.full) == c.extended) << std::string(c.full.begin(), c.full.end());
}
