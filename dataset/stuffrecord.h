// StuffRecord: an item record with two 32-bit parameters.
#pragma once

#include "gamerecord.h"

class StuffRecord : public GameRecord {
public:
    StuffRecord() : GameRecord(RecordKind::Stuff) {}

    bool read(vStream& stream) override;
    bool write(vStream& stream) override;
    bool exportText(vStream& stream) override;
    uint32_t getParameter(int32_t p) const override;
    void setParameter(int32_t p, uint32_t value) override;

    uint32_t values[2] = {};
};
