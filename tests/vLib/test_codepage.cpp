/*
 * Checks the conversion between code page 1251 and UTF-8, first as a round trip over the byte
 * values and then on chosen valid and malformed strings.
 */
#include "vLib/vcodepage.h"

#include <gtest/gtest.h>

#include <string>

TEST(CodePage, EveryByteGoesToUtf8AndBack)
{
    std::string all;
    // Zero is left out, so the string holds 255 different bytes.
    for (int b = 1; b < 256; ++b)
        all += char(b);
    std::string back;
    ASSERT_TRUE(utf8ToCp1251(cp1251ToUtf8(all), back).ok());
    EXPECT_EQ(back, all);
    // D0 B6 is also the UTF-8 form of ж, but the input must be taken as Р and ¶, two bytes for
    // each.
    EXPECT_EQ(cp1251ToUtf8("\xD0\xB6"), "\xD0\xA0\xC2\xB6") << "two code page characters, not one UTF-8 one";
}

TEST(CodePage, Utf8IsCheckedAndUnheldCharactersNamed)
{
    struct Case {
        const char* utf8;
        bool valid;
        char32_t unheld;
        const char* bytes;
    };
    const Case cases[] = {
        {"Box", true, 0, "Box"},
        {"\xD0\x96\xE2\x82\xAC", true, 0, "\xC6\x88"},   // Ж and the euro sign
        {"B\xC3\xBCx", true, 0xFC, "Bx"},                // ü is not in the code page
        {"\xF0\x9F\x98\x80", true, 0x1F600, ""},        // nor is an emoji
        {"\xC0\xAF", false, 0, ""},                      // an overlong form
        {"\xED\xA0\x80", false, 0, ""},                  // a surrogate
        {"\xD0", false, 0, ""},                          // a cut sequence
        {"\x80", false, 0, ""},                          // a continuation byte alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        std::string out;
        const Utf8Conversion result = utf8ToCp1251(c.utf8, out);
        EXPECT_EQ(result.valid, c.valid);
        EXPECT_EQ(result.unheld, c.unheld);
        // For malformed input the output is left unchecked; only the verdict and unheld count.
        if (c.valid) {
            EXPECT_EQ(out, c.bytes);
        }
        // Plain ASCII is valid UTF-8 but gives no sign of it, so Box must convert and still not
        // look like UTF-8.
        EXPECT_EQ(looksLikeUtf8(c.utf8), c.valid && std::string(c.utf8) != "Box");
    }
    // CF opens a two-byte sequence, but F3 is no continuation byte.
    EXPECT_FALSE(looksLikeUtf8("\xCF\xF3\xEB\xE5\xEC\xB8\xF2")) << "a Cyrillic word in the code page";
}
