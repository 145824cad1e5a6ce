// WeaponRecord: a weapon record with 19 parameters and a list of further values that is
// carried through unchanged. Parameter 2 is held as twice its stored value.
#pragma once

#include "gamerecord.h"

class WeaponRecord : public GameRecord {
public:
    WeaponRecord() : GameRecord(RecordKind::Weapon) {}

    bool read(vStream& stream) override;
    bool write(vStream& stream) override;
    bool exportText(vStream& stream) override;
    uint32_t getParameter(int32_t p) const override;
    void setParameter(int32_t p, uint32_t value) override;

    uint32_t leading[17] = {}; // parameters 0 to 16
    vArray<uint32_t> valueList;
    uint32_t trailing[2] = {}; // parameters 17 and 18
};
