#include "dataset/parametertext.h"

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

// What a typed cell text gives: the number stored and the text the cell then shows. A text
// that is not wholly a number in range is refused, never taken in part.
const Case cases[] = {
    {"0", false, true, 0, "0"},
    {"4294967295", false, true, 4294967295u, "4294967295"},
    {"4294967296", false, false, 0, ""},
    {"99999999999999999999", false, false, 0, ""},
    {"  42", false, true, 42, "42"},
    {"42 \t", false, true, 42, "42"},
    {"007", false, true, 7, "7"},
    {"+7", false, true, 7, "7"},
    {"-1", false, false, 0, ""},
    {"-0", false, false, 0, ""},
    {"12abc", false, false, 0, ""},
    {"1 2", false, false, 0, ""},
    {"abc", false, false, 0, ""},
    {"", false, false, 0, ""},
    {"   ", false, false, 0, ""},
    {"+", false, false, 0, ""},
    {"0x1F", false, false, 0, ""},
    {"ff", true, true, 0xFF, "000000FF"},
    {"0x1F", true, true, 0x1F, "0000001F"},
    {"0XfF", true, true, 0xFF, "000000FF"},
    {"0xFFFFFFFF", true, true, 0xFFFFFFFFu, "FFFFFFFF"},
    {"0x", true, false, 0, ""},
    {"0x 1", true, false, 0, ""},
    {"100000000", true, false, 0, ""},
    {"DeadBeef", true, true, 0xDEADBEEFu, "DEADBEEF"},
    {"-ff", true, false, 0, ""},
    {"ffz", true, false, 0, ""},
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
