// Conditions on columns in the filter: each operator on numbers, hexadecimal columns and
// names, "and" binding before "or", find texts left to the find filter, and the faults.
#include "dataset/columncondition.h"
#include "dataset/recordfactory.h"
#include "dataset/rowfilter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stuff with parameter 0 "Damage" (decimal) and parameter 1 "Fire rate" (hexadecimal).
ColumnSet stuffColumns()
{
    ColumnSet columns;
    columns.kind = RecordKind::Stuff;
    // Captions and hexadecimal flags go by parameter here. Name and ID are not listed, yet
    // conditions can name them.
    columns.captions = {"Damage", "Fire rate"};
    columns.hex = {false, true};
    return columns;
}

// The record is in no list, so the unique_ptr is its owner and frees it at the end of the test.
std::unique_ptr<GameRecord> stuff(uint32_t id, const char* name, uint32_t damage, uint32_t fireRate)
{
    std::unique_ptr<GameRecord> record(createRecord(RecordKind::Stuff));
    record->id = id;
    record->name.assign(name);
    record->setParameter(0, damage);
    record->setParameter(1, fireRate);
    return record;
}

TEST(ColumnCondition, ConditionsAgainstRecords)
{
    const ColumnSet columns = stuffColumns();
    // The three records sit on the borders of the comparisons: the grenade's damage of exactly
    // 1000 tells > from >=, the pistol's 50 tells < from <=, and their fire rates 0x1F, 0x10 and 0
    // are told apart only if the text is read as hexadecimal.
    const auto sniper = stuff(4711, "Sniper rifle", 1500, 0x1F);
    const auto pistol = stuff(4712, "Pistol", 50, 0x10);
    // "Граната" in code page 1251.
    const auto grenade = stuff(7, "\xC3\xF0\xE0\xED\xE0\xF2\xE0", 1000, 0);
    // The grouping cases come out differently if "or" binds first. In "ID = 7 or Damage > 1000 and
    // Name ~ pistol" the grenade passes by its ID alone; read from left to right it would also
    // have to be named pistol, and no record would pass. In the last case the sniper rifle passes
    // by its ID in the same way.
    const struct {
        const char* text;
        bool sniper, pistol, grenade;
    } cases[] = {
        {"Damage > 1000", true, false, false},
        {"Damage >= 1000", true, false, true},
        {"Damage < 1000", false, true, false},
        {"Damage <= 50", false, true, false},
        {"Damage = 50", false, true, false},
        {"Damage == 50", false, true, false},
        {"Damage != 50", true, false, true},
        {"Damage <> 50", true, false, true},
        {"damage>1000", true, false, false},
        {"ID = 4711", true, false, false},
        {"id < 4712", true, false, true},
        {"Fire rate = 1F", true, false, false},
        {"[Fire rate] >= 0x10", true, true, false},
        {"\"Fire rate\" = 0", false, false, true},
        {"Name ~ sniper", true, false, false},
        {"Name ~ RIFLE", true, false, false},
        {"Name !~ sniper", false, true, true},
        {"Name = pistol", false, true, false},
        {"Name != pistol", true, false, true},
        {"Name ~ sniper rifle", true, false, false},
        {"Name ~ \"l\"", true, true, false},
        {"Name ~ \xE3\xF0\xE0\xED", false, false, true}, // "гран": the other case
        {"Damage > 100 and Damage < 1200", false, false, true},
        {"Damage < 100 or Name ~ sniper", true, true, false},
        // "and" binds before "or".
        {"ID = 7 or Damage > 1000 and Name ~ pistol", false, false, true},
        {"Name ~ pistol and Damage = 50 OR ID = 4711", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ColumnCondition condition;
        // The condition must be read before it is asked: a text taken for a find text or a fault
        // passes every record, and the comparisons below would then fail without telling why. The
        // reason is printed instead.
        ASSERT_EQ(condition.read(c.text, columns), ColumnCondition::Reading::Condition) << condition.reason();
        EXPECT_EQ(condition.matches(*sniper), c.sniper);
        EXPECT_EQ(condition.matches(*pistol), c.pistol);
        EXPECT_EQ(condition.matches(*grenade), c.grenade);
    }
}

// A text without an operator is no condition, even when it is a column's caption or opens a
// bracket it does not close. Reading::Text hands it on to the find filter, and the condition
// itself then holds back no record.
TEST(ColumnCondition, FindTextsAreNoConditions)
{
    const ColumnSet columns = stuffColumns();
    for (const char* text : {"", "sniper", "Sniper rifle", "4711", "Damage", "Fire rate", "[Damage"}) {
        SCOPED_TRACE(text);
        ColumnCondition condition;
        EXPECT_EQ(condition.read(text, columns), ColumnCondition::Reading::Text);
        // An empty find text, a plain word and a caption all pass this record, whose name matches
        // none of them. The temporary record lives until the end of the statement, so the
        // reference stays valid during the call.
        EXPECT_TRUE(condition.matches(*stuff(1, "Box", 0, 0)));
    }
}

// A condition that cannot be read filters nothing, so a user in the middle of typing one keeps
// seeing the rows, with the reason to go by.
TEST(ColumnCondition, FaultsAreReportedAndPassEveryRecord)
{
    const ColumnSet columns = stuffColumns();
    // Positions count from 1: in "Damage > 5 nor ID = 3" the n of "nor" is the 12th character.
    // Once a comparison has been read, a rest without an operator is a fault and no longer a find
    // text, as "Damage > 5 and Range" shows beside the plain "Damage" of the test above. The range
    // in a reason is worded in the column's own base, FFFFFFFF for a hexadecimal one.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"Dmage > 1000", "no column is named \"Dmage\""},
        {"[Fire] = 1", "no column is named \"Fire\""},
        {"Damage >", "a value is missing after Damage >"},
        {"Damage > abc", "Damage is compared with a whole number from 0 to 4294967295, not \"abc\""},
        {"Damage > 10.5", "Damage is compared with a whole number from 0 to 4294967295, not \"10.5\""},
        {"Fire rate = 1G", "Fire rate is compared with a hexadecimal number from 0 to FFFFFFFF, not \"1G\""},
        {"Damage ~ 10", "~ finds a text in Name; Damage holds numbers"},
        {"Name > a", "Name is compared with ~, !~, = or !="},
        {"Damage > 5 and", "a comparison is missing at the end"},
        {"Damage > 5 and Range", "an operator (= != < <= > >= ~) is missing after \"Range\""},
        {"Damage > 5 nor ID = 3", "\"and\" or \"or\" is expected at position 12"},
        {"Name ~ \"sniper", "the \" at position 8 is not closed"},
        {"= 5", "a column's caption is missing before ="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ColumnCondition condition;
        EXPECT_EQ(condition.read(c.text, columns), ColumnCondition::Reading::Wrong);
        EXPECT_EQ(condition.reason(), c.reason);
        // Checked after the failed read, since a half-read condition such as "Damage > 5 and" must
        // not apply its first part: this record has damage 0 and would be held back.
        EXPECT_TRUE(condition.matches(*stuff(1, "Box", 0, 0)));
    }
}

} // namespace

namespace {

// The filter line: a find text as the find filter takes it, a condition, or a faulty
// condition that shows every record.
TEST(RowFilter, TextConditionOrFault)
{
    const ColumnSet columns = stuffColumns();
    const auto sniper = stuff(4711, "Sniper rifle", 1500, 0x1F);
    const auto pistol = stuff(4712, "Pistol", 50, 0x10);
    // Expected for each line: whether the filter counts as empty, which records pass, and the
    // fault. "1F" finds the rifle by its fire rate 0x1F as it is shown, and "1500" by its damage
    // in decimal.
    const struct {
        const char* text;
        bool empty, sniper, pistol;
        const char* fault;
    } cases[] = {
        {"", true, true, true, ""},
        {"pist", false, false, true, ""},
        {"1F", false, true, false, ""},      // a hexadecimal cell as the find filter finds it
        {"1500", false, true, false, ""},
        {"Damage > 100", false, true, false, ""},
        {"Dmage > 100", true, true, true, "no column is named \"Dmage\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RowFilter filter(c.text, columns, {true, true});
        // A faulty condition counts as empty, just like an empty line, because both show every
        // record. Only fault() tells the two apart.
        EXPECT_EQ(filter.isEmpty(), c.empty);
        EXPECT_EQ(filter.matches(*sniper), c.sniper);
        EXPECT_EQ(filter.matches(*pistol), c.pistol);
        EXPECT_EQ(filter.fault(), c.fault);
    }
}

} // namespace
