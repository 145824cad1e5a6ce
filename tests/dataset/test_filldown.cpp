// Fill Down: the top selected row's cells into the rows below, only where they differ, the ID
// never, and weapon parameter 2 stored as the top record stores it.
#include "dataset/filldown.h"
#include "dataset/recordfactory.h"
#include "dataset/recordlist.h"

#include <gtest/gtest.h>

namespace {

TEST(FillDown, TopCellsIntoTheRowsBelow)
{
    RecordList weapons;
    const struct {
        uint32_t id;
        const char* name;
        uint32_t damage, fireRate;
    } rows[] = {{1, "Rifle", 100, 8}, {2, "Pistol", 100, 4}, {3, "Rifle", 7, 6}, {4, "Knife", 0, 0}};
    for (const auto& row : rows) {
        GameRecord* weapon = createRecord(RecordKind::Weapon);
        weapon->id = row.id;
        weapon->name.assign(row.name);
        weapon->setParameter(0, row.damage);
        weapon->setParameter(2, row.fireRate);
        weapons.add(weapon);
    }
    // Rows 3, 2 and 1 selected in that order (as sorted in the grid): record 3 is the top one.
    const std::vector<CellChange> changes =
        fillDown(RecordKind::Weapon, weapons, {2, 1, 0},
                 {RecordCell::name(), RecordCell::id(), RecordCell::parameter(0), RecordCell::parameter(2)});
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[0].record, 1u);
    EXPECT_TRUE(changes[0].cell.isName());
    EXPECT_EQ(changes[0].nameAfter, "Rifle");
    EXPECT_EQ(changes[1].cell, RecordCell::parameter(0));
    EXPECT_EQ(changes[1].after, 7u);
    EXPECT_EQ(changes[2].cell, RecordCell::parameter(2));
    EXPECT_EQ(changes[2].after, 6u);
    // Record 0's name is already "Rifle".
    EXPECT_EQ(changes[3].record, 0u);
    EXPECT_EQ(changes[3].cell, RecordCell::parameter(0));
    EXPECT_EQ(changes[4].cell, RecordCell::parameter(2));
    // Its parameter 2 before is as the record holds it: halved.
    EXPECT_EQ(changes[4].before, 4u);
    EXPECT_TRUE(fillDown(RecordKind::Weapon, weapons, {3}, {RecordCell::parameter(0)}).empty());
}

} // namespace
