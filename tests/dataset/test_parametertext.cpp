#include "parametertext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
struct Case {
    const char* text;
    bool hex;
    bool accepted;
    uint32_t value;     // the number read, when accepted
    const char* shown;  // the cell's text for that number
};

// What a typed cell text gives: the number stored and the text the cell then shows.
const Case cases[] = {
    {"0", false, true, 0, "0"},
    {"4294967295", false, true, 4294967295u, "4294967295"},
    {"4294967296", false, false, 0, ""},
    {"  42", false, true, 42, "42"},
    {"+7", false, true, 7, "7"},
    {"-1", false, true, 4294967295u, "4294967295"},
    {"12abc", false, true, 12, "12"},
    {"abc", false, false, 0, ""},
    {"", false, false, 0, ""},
    {"0x1F", false, true, 0, "0"},
    {"ff", true, true, 0xFF, "000000FF"},
    {"0xFFFFFFFF", true, true, 0xFFFFFFFFu, "FFFFFFFF"},
    {"0x", true, true, 0, "00000000"},
    {"100000000", true, false, 0, ""},
    {"DeadBeef", true, true, 0xDEADBEEFu, "DEADBEEF"},
    {"g1", true, false, 0, ""},
};
}

TEST(ParameterText, TypedTextGivesValueAndShownText)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + (c.hex ? "\" hex" : "\" decimal"));
        uint32_t value = 0x5A5A5A5Au;
        ASSERT_EQ(scanParameter(c.text, c.hex, value), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(value, 0x5A5A5A5Au) << "a refused text leaves the value alone";
            continue;
        }
        EXPECT_EQ(value, c.value);
        char text[parameterTextSize];
        EXPECT_STREQ(formatParameter(value, c.hex, text), c.shown);
    }
}
