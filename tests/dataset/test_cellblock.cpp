/*
 * Checks how tab-separated clipboard text is cut into rows and cells, and how the text of a single
 * cell is then accepted or refused. Two tables of cases drive most of it: a loop runs each entry
 * and puts its name or text in the trace, so a failure tells which entry it was. Boundary values
 * that don't fit a table follow each loop. The last test compares the messages made from a refusal
 * word for word. The tests share no changing state and can run in any order.
 */
#include "dataset/cellblock.h"
#include "dataset/parametertext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Rows = std::vector<std::vector<std::string>>;

// Copies each cell into a string of its own, so the rows compare directly with a BlockCase and no
// longer depend on text.
Rows parsed(std::string_view text)
{
    Rows rows;
    for (const CellRow& row : parseCellBlock(text))
        rows.emplace_back(row.begin(), row.end());
    return rows;
}

struct BlockCase {
    const char* name;
    const char* text;
    Rows rows;
};

// Tab-separated text as a spreadsheet or the editor's copy puts it on the clipboard.
const BlockCase blocks[] = {
    {"empty", "", {}},
    {"one value", "42", {{"42"}}},
    {"trailing line feed ignored", "42\n", {{"42"}}},
    {"trailing CR LF ignored", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
    {"LF line ends", "1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
    {"empty cells kept", "\t\n\t5", {{"", ""}, {"", "5"}}},
    {"an empty line is one empty cell", "1\n\n2\n", {{"1"}, {""}, {"2"}}},
    {"a line break alone is no row", "\n", {}},
    {"two line breaks are two empty rows", "\n\n", {{""}, {""}}},
    {"ragged rows", "1\t2\t3\n4", {{"1", "2", "3"}, {"4"}}},
    {"a lone CR stays in its cell", "a\rb\tc", {{"a\rb", "c"}}},
};
}

TEST(CellBlock, RowsAndCellsOfTabSeparatedText)
{
    for (const BlockCase& c : blocks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parsed(c.text), c.rows);
    }
    // The width is that of the longest row: 3 here, though the second row has one cell. Text
    // without rows has width 0.
    EXPECT_EQ(blockWidth(parseCellBlock("1\t2\t3\n4")), 3u);
    EXPECT_EQ(blockWidth(parseCellBlock("")), 0u);
}

namespace {
// hex and value count only when name is false, since checkNameText gives a refusal and no number.
struct CheckCase {
    const char* text;
    bool name; // a Name cell, else a parameter cell
    bool hex;
    CellRefusal refusal;
    uint32_t value; // the number taken, for a parameter that is not refused
};

// 4294967295 is the largest 32-bit number; one more is refused instead of wrapping to 0. An empty
// text is a valid name but no number. The literal "a\x01" "b" is in two pieces because the b would
// otherwise be read as a further digit of the hexadecimal escape.
const CheckCase checks[] = {
    {"4294967295", false, false, CellRefusal::None, 4294967295u},
    {"4294967296", false, false, CellRefusal::NotANumber, 0},
    {"", false, false, CellRefusal::NotANumber, 0},
    {"abc", false, false, CellRefusal::NotANumber, 0},
    {"12abc", false, false, CellRefusal::NotANumber, 0},
    {"000000FF", false, true, CellRefusal::None, 255},
    {"G", false, true, CellRefusal::NotANumber, 0},
    {"                                                                 1", false, false, CellRefusal::NotANumber, 0},
    {"\xcf\xe8\xf1\xf2\xee\xeb\xe5\xf2", true, false, CellRefusal::None, 0},
    {"", true, false, CellRefusal::None, 0},
    {"a\x01" "b", true, false, CellRefusal::ControlCharacter, 0},
    {"a\x7f", true, false, CellRefusal::ControlCharacter, 0},
};
}

TEST(CellText, PastedValuesAreCheckedAsTyped)
{
    for (const CheckCase& c : checks) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        if (c.name) {
            EXPECT_EQ(checkNameText(c.text), c.refusal);
            continue;
        }
        uint32_t value = 7;
        EXPECT_EQ(checkParameterText(c.text, c.hex, value), c.refusal);
        // A refused text must leave value as it was, at 7, a number that no case expects.
        EXPECT_EQ(value, c.refusal == CellRefusal::None ? c.value : 7u);
    }
    EXPECT_EQ(checkNameText(std::string(255, 'a')), CellRefusal::None);
    EXPECT_EQ(checkNameText(std::string(256, 'a')), CellRefusal::NameTooLong);
    // A cell text is a view into the block: the number ends with the view, not at a zero.
    uint32_t value = 0;
    // The view covers only "12" of "123", so reading on to the terminating zero would give 123.
    EXPECT_EQ(checkParameterText(std::string_view("123", 2), false, value), CellRefusal::None);
    EXPECT_EQ(value, 12u);
}

TEST(CellText, RefusalSaysWhatTheColumnTakes)
{
    EXPECT_EQ(refusalText(CellRefusal::NotANumber, "Damage", false), "Damage takes a whole number from 0 to 4294967295");
    EXPECT_EQ(refusalText(CellRefusal::NotANumber, "Flags", true),
              "Flags takes a hexadecimal number from 0 to FFFFFFFF");
    EXPECT_EQ(refusalText(CellRefusal::NameTooLong, "Name", false),
              "Name takes a name of at most 255 characters of the Cyrillic Windows code page");
    EXPECT_EQ(refusalText(CellRefusal::ControlCharacter, "Name", false), "Name takes no control characters");
    EXPECT_EQ(refusalText(CellRefusal::None, "Name", false), "");
    // A cell narrower than 32 bits says how far it goes, and what a number beyond would become.
    const CellNarrowing rank{70000, 4464, 0xFFFF};
    EXPECT_EQ(refusalText(CellRefusal::NotANumber, "Rank", false, rank), "Rank takes a whole number from 0 to 65535");
    // 70000 is 0x11170; its low 16 bits are 0x1170, which is 4464, the second number of rank.
    EXPECT_EQ(refusalText(CellRefusal::AboveRange, "Rank", true, rank),
              "Rank takes a hexadecimal number from 0 to FFFF: 00011170 would be saved as 00001170");
    EXPECT_EQ(refusalText(CellRefusal::OddNumber, "Rate", false, {13, 12, 0xFFFFFFFE}),
              "Rate stores even numbers only: 13 would be saved as 12");
}
