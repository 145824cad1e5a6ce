#include "dataset/recordfactory.h"
#include "dataset/recordfilter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
// A stuff record: parameter 0 decimal, parameter 1 hexadecimal.
std::unique_ptr<GameRecord> stuff(uint32_t id, const char* name, uint32_t p0, uint32_t p1)
{
    std::unique_ptr<GameRecord> record(createRecord(RecordKind::Stuff));
    record->id = id;
    record->name.assign(name);
    record->setParameter(0, p0);
    record->setParameter(1, p1);
    return record;
}
}

TEST(RecordFilter, TextsAgainstRecords)
{
    const auto grenade = stuff(4711, "Hand grenade", 12, 0xFF);
    // "Граната" in code page 1251.
    const auto cyrillic = stuff(7, "\xC3\xF0\xE0\xED\xE0\xF2\xE0", 4711, 0x4711);
    const auto box = stuff(12, "Box 4711", 3, 0);
    struct Case {
        const char* text;
        bool grenade, cyrillic, box;
    };
    const Case cases[] = {
        {"", true, true, true},
        {"gren", true, false, false},
        {"GRENADE", true, false, false},
        {"\xE3\xF0\xE0\xED", false, true, false},   // "гран": Cyrillic in the other case
        {"4711", true, true, true},                  // the ID, a decimal cell, a name
        {"12", true, false, true},                   // a decimal cell, the ID
        {"000000FF", true, false, false},            // a hexadecimal cell as shown
        {"ff", true, false, false},                  // its digits without the leading zeros
        {"0FF", false, false, false},                // but not with some of them
        {"00000000", false, false, true},
        {"012", false, false, false},                // no cell shows a decimal number so
        {"tank", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RecordFilter filter(c.text, {false, true}, {true, true});
        EXPECT_EQ(filter.matches(*grenade), c.grenade);
        EXPECT_EQ(filter.matches(*cyrillic), c.cyrillic);
        EXPECT_EQ(filter.matches(*box), c.box);
    }
}

TEST(RecordFilter, HiddenColumnsAreNotSearched)
{
    const auto record = stuff(1, "Crate", 555, 0);
    EXPECT_TRUE(RecordFilter("555", {false, true}, {true, true}).matches(*record));
    EXPECT_FALSE(RecordFilter("555", {false, true}, {false, true}).matches(*record));
}
