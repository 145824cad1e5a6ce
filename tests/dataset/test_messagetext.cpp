// A value in a message: escaped, cut, in UTF-8, whatever it holds.
#include "dataset/messagetext.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageValue, EveryFormInOneTable)
{
    // "П" in code page 1251 and in UTF-8.
    const std::string pe = "\xCF";
    const std::string peUtf8 = "\xD0\x9F";
    struct Case {
        std::string value;
        bool utf8;
        size_t length;
        std::string shown;
    };
    const Case cases[] = {
        {"", false, 0, "an empty field"},
        {"12a", false, 3, "12a"},
        {std::string("a\tb\r\n\0c", 7), false, 7, "a\\tb\\r\\n\\0c"},
        {"\x01\x1F\x7F", false, 3, "\\x01\\x1F\\x7F"},
        {std::string(40, 'x'), false, 40, std::string(40, 'x')},
        {std::string(41, 'x'), false, 41, std::string(40, 'x') + "... (41 bytes)"},
        // Only the beginning of a long value is given, with the whole length.
        {std::string(766, '7'), false, 200000000, std::string(40, '7') + "... (200,000,000 bytes)"},
        {pe + "x", false, 2, peUtf8 + "x"},
        {peUtf8 + "x", true, 3, peUtf8 + "x"},
        // 41 two-byte characters: cut after the 40th, never inside one.
        [&] {
            std::string utf8;
            for (int i = 0; i < 41; ++i)
                utf8 += peUtf8;
            std::string shown;
            for (int i = 0; i < 40; ++i)
                shown += peUtf8;
            return Case{utf8, true, utf8.size(), shown + "... (82 bytes)"};
        }(),
        // An escape counts as one character.
        {std::string(45, '\t'), false, 45, [] {
             std::string shown;
             for (int i = 0; i < 40; ++i)
                 shown += "\\t";
             return shown + "... (45 bytes)";
         }()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageValue(c.value, c.utf8, c.length), c.shown) << c.shown;
}

// A name is quoted whole, however long, and stays on its line.
TEST(MessageValue, QuotedTextIsWholeWithItsControlCharactersEscaped)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Rate of fire", "\"Rate of fire\""},
        {"", "\"\""},
        {std::string("Two\nlines\r\t\0", 12), "\"Two\\nlines\\r\\t\\0\""},
        {"\xCF\x01", "\"\xD0\x9F\\x01\""},
        {std::string(255, 'x'), "\"" + std::string(255, 'x') + "\""},
    };
    for (const auto& [name, quoted] : cases)
        EXPECT_EQ(quotedText(name), quoted);
}

TEST(MessageValue, NumbersAreGroupedByThousands)
{
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {18446744073709551615ull, "18,446,744,073,709,551,615"},
    };
    for (const auto& [n, grouped] : cases)
        EXPECT_EQ(groupedNumber(n), grouped);
}

} // namespace
