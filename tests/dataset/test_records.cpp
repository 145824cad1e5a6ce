// Parameter numbering of the four kinds, the further texts and the record list.
#include "dataset/ammorecord.h"
#include "dataset/recordfactory.h"
#include "dataset/recordlabel.h"
#include "dataset/recordlist.h"
#include "dataset/stuffrecord.h"
#include "dataset/unitrecord.h"
#include "dataset/weaponrecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class EveryKind : public ::testing::TestWithParam<RecordKind> {};

// Each valid number holds its own value; numbers outside give 0 and change nothing.
TEST_P(EveryKind, ParametersAreDistinctAndBounded)
{
    const std::unique_ptr<GameRecord> record(createRecord(GetParam()));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, GetParam());
    const int32_t n = record->parameterCount();
    for (int32_t p = 0; p < n; ++p)
        record->setParameter(p, uint32_t(1000 + p));
    for (const int32_t outside : {-1, n, n + 1, INT32_MIN, INT32_MAX})
        record->setParameter(outside, 77);
    for (int32_t p = 0; p < n; ++p)
        EXPECT_EQ(record->getParameter(p), uint32_t(1000 + p)) << "parameter " << p;
    for (const int32_t outside : {-1, n, INT32_MIN, INT32_MAX})
        EXPECT_EQ(record->getParameter(outside), 0u) << "parameter " << outside;
}

// What a record holds goes back exactly, also where setParameter would narrow or halve it.
TEST_P(EveryKind, HeldParametersGoBackExactly)
{
    const std::unique_ptr<GameRecord> record(createRecord(GetParam()));
    const int32_t n = record->parameterCount();
    for (int32_t p = 0; p < n; ++p)
        record->restoreParameter(p, 0x80000001u + uint32_t(p));
    std::vector<uint32_t> held;
    for (int32_t p = 0; p < n; ++p)
        held.push_back(record->heldParameter(p));
    for (int32_t p = 0; p < n; ++p)
        record->setParameter(p, 12);
    for (int32_t p = 0; p < n; ++p)
        record->restoreParameter(p, held[std::size_t(p)]);
    for (int32_t p = 0; p < n; ++p)
        EXPECT_EQ(record->heldParameter(p), held[std::size_t(p)]) << "parameter " << p;
}

// All parameters at once are what each shows alone, with the narrow and doubled ones as they
// show and a top bit the shown value drops.
TEST_P(EveryKind, AllParametersAtOnceAreEachAsShown)
{
    const std::unique_ptr<GameRecord> record(createRecord(GetParam()));
    ASSERT_NE(record, nullptr);
    const int32_t n = record->parameterCount();
    for (int32_t p = 0; p < n; ++p)
        record->restoreParameter(p, 0x80000000u | uint32_t(0x10001 * (p + 1)));
    uint32_t values[maxParameterCount] = {};
    record->getParameters(values);
    for (int32_t p = 0; p < n; ++p)
        EXPECT_EQ(values[p], record->getParameter(p)) << "parameter " << p;
}

TEST(Records, WeaponParameter2HeldIsHalfOfTheShownValue)
{
    WeaponRecord weapon;
    weapon.restoreParameter(2, 0x80000003u);
    EXPECT_EQ(weapon.getParameter(2), 6u);
    EXPECT_EQ(weapon.heldParameter(2), 0x80000003u);
    weapon.setParameter(2, weapon.getParameter(2));
    EXPECT_EQ(weapon.heldParameter(2), 3u) << "setParameter of the shown value loses the top bit";
}

INSTANTIATE_TEST_SUITE_P(Records, EveryKind,
                         ::testing::Values(RecordKind::Stuff, RecordKind::Ammo, RecordKind::Weapon,
                                           RecordKind::Unit));

// A record named in a message stays on its line, whatever its name holds.
TEST(Records, LabelQuotesTheNameWithItsControlCharactersEscaped)
{
    WeaponRecord weapon;
    weapon.id = 1159;
    weapon.name = "\r 159\t";
    EXPECT_EQ(recordLabel(RecordKind::Weapon, 33, weapon), "weapon 34 (ID 1159 \"\\r 159\\t\")");
}

TEST(Records, ParameterCountsFollowTheKind)
{
    EXPECT_EQ(StuffRecord().parameterCount(), 2);
    EXPECT_EQ(AmmoRecord().parameterCount(), 16);
    EXPECT_EQ(WeaponRecord().parameterCount(), 19);
    EXPECT_EQ(UnitRecord().parameterCount(), 25);
}

TEST(Records, UnitParameter11KeepsSixteenBits)
{
    UnitRecord unit;
    unit.setParameter(11, 65536 + 1);
    EXPECT_EQ(unit.getParameter(11), 1u);
    unit.setParameter(11, 0xFFFFFFFF);
    EXPECT_EQ(unit.getParameter(11), 65535u);
    EXPECT_EQ(unit.getParameter(10), 0u);
    EXPECT_EQ(unit.getParameter(12), 0u);
}

// A further text set by itself leaves the other two as they were loaded, bytes after a zero
// included, and is held as the file holds it, cut to 255 bytes.
TEST(Records, EachFurtherTextIsSetAlone)
{
    const std::string loaded("\x03two\x06th\0ree\x00", 12);
    const std::string longText(300, 'x');
    struct Case {
        uint32_t n;
        std::string value;
        std::string held;
    };
    const Case cases[] = {
        {2, "model.dat", std::string("\x09model.dat\x06th\0ree\x00", 18)},
        {3, "", std::string("\x03two\x00\x00", 6)},
        {4, "end", std::string("\x03two\x06th\0ree\x03""end", 15)},
        {4, longText, std::string("\x03two\x06th\0ree\xff", 12) + std::string(255, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        StuffRecord record;
        ASSERT_TRUE(record.furtherTexts.load(reinterpret_cast<const unsigned char*>(loaded.data()),
                                             uint32_t(loaded.size()), nullptr));
        EXPECT_EQ(record.furtherTexts.text(3), "th");
        ASSERT_TRUE(record.furtherTexts.assign(c.n, c.value));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.furtherTexts.bytes()), record.furtherTexts.size()),
                  c.held);
        EXPECT_EQ(record.furtherTexts.text(c.n), c.value.substr(0, 255));
    }
}

TEST(Records, WeaponParameters17And18FollowTheValueList)
{
    WeaponRecord weapon;
    for (uint32_t i = 0; i < 25; ++i)
        weapon.valueList.add(i);
    weapon.setParameter(17, 5);
    weapon.setParameter(18, 6);
    EXPECT_EQ(weapon.getParameter(17), 5u);
    EXPECT_EQ(weapon.getParameter(18), 6u);
    EXPECT_EQ(weapon.valueList.count(), 25u);
    EXPECT_EQ(weapon.valueList.items()[24], 24u);
}

class RecordListTest : public ::testing::Test {
protected:
    GameRecord* addStuff(RecordList& list, uint32_t id)
    {
        GameRecord* record = createRecord(RecordKind::Stuff);
        record->id = id;
        EXPECT_TRUE(list.add(record));
        return record;
    }
    RecordList list;
    RecordList other;
};

TEST_F(RecordListTest, KeepsLoadOrderAndFindsOnlyItsOwnRecords)
{
    GameRecord* a = addStuff(list, 9);
    GameRecord* b = addStuff(list, 3);
    GameRecord* foreign = addStuff(other, 9);
    EXPECT_EQ(list.item(0), a);
    EXPECT_EQ(list.item(1), b);
    EXPECT_EQ(list.indexOf(b), 1);
    EXPECT_EQ(list.indexOf(foreign), -1);
    EXPECT_EQ(list.keyOf(b), 3u);
}

// The comparison orders keys as unsigned numbers, also where their difference does not fit
// 32 bits.
TEST_F(RecordListTest, KeyCompareOrdersUnsignedKeys)
{
    struct Case {
        uint32_t a;
        uint32_t b;
        int order;
    };
    const Case cases[] = {
        {3, 5, -1}, {5, 3, 1}, {7, 7, 0}, {0, 0xFFFFFFFF, -1}, {0xFFFFFFFF, 0, 1},
        {0x7FFFFFFF, 0x80000000, -1}, {0x80000000, 0x7FFFFFFF, 1}, {0xFFFFFFFF, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) {
        const int32_t result = list.keyCompare(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.order) << c.a << " against " << c.b;
    }
}

TEST_F(RecordListTest, GrowsByTenAndClearDestroysItsRecords)
{
    EXPECT_EQ(list.limit(), 10u);
    for (uint32_t i = 0; i < 11; ++i)
        addStuff(list, i);
    EXPECT_EQ(list.limit(), 20u);
    list.clear(); // the sanitizer build shows a record that is not destroyed
    EXPECT_EQ(list.count(), 0u);
}

} // namespace
