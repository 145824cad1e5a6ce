// WeaponRecord: a weapon record with 19 parameters and a list of further values that is
// carried through unchanged. Parameter 2 is shown as twice the value the file holds.
#pragma once

#include "dataset/gamerecord.h"
#include "dataset/recordvalues.h"

class WeaponRecord : public GameRecord {
public:
    WeaponRecord() : GameRecord(RecordKind::Weapon) {}

    uint32_t getParameter(int32_t p) const override;
    void getParameters(uint32_t (&values)[maxParameterCount]) const override;
    void setParameter(int32_t p, uint32_t value) override;
    uint32_t heldParameter(int32_t p) const override;
    void restoreParameter(int32_t p, uint32_t held) override;
    ParameterRange parameterRange(int32_t p) const override;

    uint32_t leading[17] = {}; // parameters 0 to 16, as stored
    RecordValues valueList;
    uint32_t trailing[2] = {}; // parameters 17 and 18

protected:
    uint32_t bodyStart() const override;
    bool readBody(FieldReader& fields, RecordPool* pool) override;
    void writeBody(FieldWriter& fields) const override;
};
