// FlatRecord: a record kind whose parameters are 32-bit values held in order (Ammo, Stuff).
#pragma once

#include "dataset/gamerecord.h"

template <RecordKind Kind>
class FlatRecord : public GameRecord {
public:
    FlatRecord() : GameRecord(Kind) {}

    uint32_t getParameter(int32_t p) const override;
    void getParameters(uint32_t (&values)[maxParameterCount]) const override;
    void setParameter(int32_t p, uint32_t value) override;

    // Zero until read or set; index p is parameter p.
    uint32_t values[::parameterCount(Kind)] = {};

protected:
    // The whole array counts as the start, so it must stay within GameRecord's limit of 512 bytes,
    // which is 128 parameters.
    uint32_t bodyStart() const override { return sizeof values; }
    bool readBody(FieldReader& fields, RecordPool* pool) override;
    void writeBody(FieldWriter& fields) const override;
};

extern template class FlatRecord<RecordKind::Ammo>;
extern template class FlatRecord<RecordKind::Stuff>;
