// UnitRecord: a unit record with 25 parameters; parameter 11 is 16 bits wide.
#pragma once

#include "dataset/gamerecord.h"

class UnitRecord : public GameRecord {
public:
    UnitRecord() : GameRecord(RecordKind::Unit) {}

    uint32_t getParameter(int32_t p) const override;
    void getParameters(uint32_t (&values)[maxParameterCount]) const override;
    void setParameter(int32_t p, uint32_t value) override;
    ParameterRange parameterRange(int32_t p) const override;

    uint32_t leading[11] = {}; // parameters 0 to 10
    uint16_t narrow = 0;       // parameter 11
    uint32_t trailing[13] = {}; // parameters 12 to 24

protected:
    uint32_t bodyStart() const override;
    bool readBody(FieldReader& fields, RecordPool* pool) override;
    void writeBody(FieldWriter& fields) const override;
};
