// GameRecord: the fields every record kind shares (kind, id, four texts) and the
// operations each kind implements: its part of the Data.set layout, its export line and
// its numbered parameters.
#pragma once

#include "vstream.h"

class FieldReader;
class FieldWriter;

// The kind tag of a record, as stored in Data.set.
enum class RecordKind : uint32_t {
    Stuff = 0,
    Ammo = 1,
    Weapon = 2,
    Unit = 3,
};

// Number of parameters of a kind: 2 for Stuff, 16 for Ammo, 19 for Weapon, 25 for Unit.
constexpr int32_t parameterCount(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Stuff:
        return 2;
    case RecordKind::Ammo:
        return 16;
    case RecordKind::Weapon:
        return 19;
    case RecordKind::Unit:
        return 25;
    }
    return 0;
}

class GameRecord : public vObject {
public:
    GameRecord(const GameRecord&) = delete;
    GameRecord& operator=(const GameRecord&) = delete;

    // Reads the record from its id onwards (the kind tag has been read already); false at
    // the first read that fails, the fields then hold what was read.
    bool read(vStream& stream) override = 0;
    // Writes the whole record, kind tag first; false at the first write that fails.
    bool write(vStream& stream) override = 0;
    // Writes the record's tab-separated line without its line end; false when a write failed.
    virtual bool exportText(vStream& stream) = 0;
    // Parameter p, or 0 for a number outside the kind's range.
    virtual uint32_t getParameter(int32_t p) const = 0;
    // Stores parameter p (narrowed to the parameter's width); a number outside the range
    // is ignored.
    virtual void setParameter(int32_t p, uint32_t value) = 0;

    int32_t parameterCount() const { return ::parameterCount(kind); }

    const RecordKind kind;
    uint32_t id = 0;
    vString name;
    vString text2;
    vString text3;
    vString text4;

protected:
    explicit GameRecord(RecordKind k);

    // The shared part of read: id and the four texts, each cut at its first zero byte;
    // the first bodySize bytes (at most 512) after them are fetched with the last text.
    bool readCommon(FieldReader& fields, uint32_t bodySize);
    // The shared part of write: kind, id and the four texts, each at most 255 bytes.
    void writeCommon(FieldWriter& fields) const;
    // Appends each of the n values in decimal, each followed by a tab.
    static void appendValues(vString& part, const uint32_t* values, int n);
    // Writes "name<TAB>id<TAB>" and then kindPart; false when either write failed.
    bool exportLine(vStream& stream, const vString& kindPart) const;
};
