// The one applier of cell changes, as the undo stack uses it: apply, revert and apply again
// over a small data set, each revert giving back exactly what the records held.
#include "dataset/cellchange.h"
#include "dataset/dataset.h"
#include "dataset/recordfactory.h"
#include "dataset/unitrecord.h"
#include "dataset/weaponrecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// What a record holds, byte for byte where it matters: every byte of the name (those after a
// zero byte too), the ID and each parameter as held.
struct Held {
    std::string name;
    uint32_t id;
    std::vector<uint32_t> parameters;
    bool operator==(const Held&) const = default;
};

Held heldBy(const GameRecord& r)
{
    Held held{std::string(r.name.text(), r.name.storedLength()), r.id, {}};
    for (int32_t p = 0; p < r.parameterCount(); ++p)
        held.parameters.push_back(r.heldParameter(p));
    return held;
}

class Applier : public testing::Test {
public:
    void SetUp() override
    {
        // A name with bytes after a zero byte, as a file may hold them, and weapon parameter 2
        // with its top bit, which the cell does not show.
        auto* gun = static_cast<WeaponRecord*>(createRecord(RecordKind::Weapon));
        gun->id = 10;
        const unsigned char name[] = {'G', 'u', 'n', 0, 'o', 'l', 'd'};
        gun->name.load(name, sizeof name, nullptr);
        gun->leading[2] = 0x80000003;
        gun->leading[0] = 5;
        data.weapons.add(gun);
        auto* tank = static_cast<UnitRecord*>(createRecord(RecordKind::Unit));
        tank->id = 20;
        tank->name = "Tank";
        tank->narrow = 0x1234;
        data.units.add(tank);
    }

    GameRecord& gun() { return *data.weapons.item(0); }
    GameRecord& tank() { return *data.units.item(0); }

    DataSet data;
};
}

TEST_F(Applier, RevertGivesBackWhatTheRecordsHeldAndApplyRepeats)
{
    const Held gunBefore = heldBy(gun());
    const Held tankBefore = heldBy(tank());
    const std::vector<CellChange> changes = {
        nameChange(RecordKind::Weapon, 0, gun(), "Rifle"),
        parameterChange(RecordKind::Weapon, 0, gun(), 2, 10),
        parameterChange(RecordKind::Weapon, 0, gun(), 0, 7),
        // Parameter 11 of a unit is 16 bits wide: the value is narrowed as it is stored.
        parameterChange(RecordKind::Unit, 0, tank(), 11, 0x12345),
    };
    EXPECT_EQ(changes[0].nameBefore, gunBefore.name);
    EXPECT_EQ(changes[1].before, 0x80000003u);

    applyChanges(changes, data);
    EXPECT_STREQ(gun().name.text(), "Rifle");
    EXPECT_EQ(gun().getParameter(2), 10u);
    EXPECT_EQ(gun().getParameter(0), 7u);
    EXPECT_EQ(tank().getParameter(11), 0x2345u);
    const Held gunAfter = heldBy(gun());
    const Held tankAfter = heldBy(tank());

    revertChanges(changes, data);
    EXPECT_EQ(heldBy(gun()), gunBefore);
    EXPECT_EQ(heldBy(tank()), tankBefore);

    applyChanges(changes, data);
    EXPECT_EQ(heldBy(gun()), gunAfter);
    EXPECT_EQ(heldBy(tank()), tankAfter);
    revertChanges(changes, data);
    EXPECT_EQ(heldBy(gun()), gunBefore);
}

TEST_F(Applier, ChangesOfOneCellRevertInTheReverseOrder)
{
    const Held before = heldBy(gun());
    std::vector<CellChange> changes = {parameterChange(RecordKind::Weapon, 0, gun(), 2, 10)};
    applyChanges(changes, data);
    changes.push_back(parameterChange(RecordKind::Weapon, 0, gun(), 2, 20));
    applyChanges({changes.back()}, data);
    EXPECT_EQ(gun().getParameter(2), 20u);
    revertChanges(changes, data);
    EXPECT_EQ(heldBy(gun()), before);
}
