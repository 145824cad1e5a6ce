// GameRecord: the fields every record kind shares (kind, id, four texts) and the
// operations each kind implements: its part of the Data.set layout and its numbered
// parameters. A record keeps what it read, so an unedited one is written back unchanged.
#pragma once

#include "dataset/furthertexts.h"
#include "dataset/recordkind.h"
#include "dataset/recordtext.h"

#include "vLib/vstream.h"

class FieldReader;
class FieldWriter;

// The most parameters a kind has.
constexpr int32_t maxParameterCount = [] {
    int32_t most = 0;
    for (const RecordKindFacts& facts : recordKinds)
        most = facts.parameterCount > most ? facts.parameterCount : most;
    return most;
}();

// The values a parameter cell can store exactly, as shown: every multiple of step from 0 to max.
struct ParameterRange {
    uint32_t max = 0xFFFFFFFFu;
    uint32_t step = 1;
};

class GameRecord : public vObject {
public:
    GameRecord(const GameRecord&) = delete;
    GameRecord& operator=(const GameRecord&) = delete;

    // Reads the record from its id onwards (the kind tag has been read already), into
    // storage of the record's own; false at the first read that fails, the fields then
    // hold what was read.
    bool read(vStream& stream) override;
    // The same from fields, with the texts and values in pool (that of the list the
    // record goes to).
    bool read(FieldReader& fields, RecordPool& pool);
    // Writes the whole record, kind tag first; false at the first write that fails.
    bool write(vStream& stream) override;
    // Writes the record's tab-separated line (name, id and every parameter, each followed
    // by a tab) without its line end; false when a write failed.
    virtual bool exportText(vStream& stream);
    // Parameter p as shown, or 0 for a number outside the kind's range.
    virtual uint32_t getParameter(int32_t p) const = 0;
    // Every parameter as shown into values[0] to values[parameterCount() - 1]: one call where
    // a pass over all of them would make one for each.
    virtual void getParameters(uint32_t (&values)[maxParameterCount]) const = 0;
    // Stores parameter p as the file holds it (narrowed to its width, weapon parameter 2
    // halved), so that getParameter shows what a save and the next load give; a number
    // outside the range is ignored.
    virtual void setParameter(int32_t p, uint32_t value) = 0;
    // Parameter p as the record holds it (weapon parameter 2 not doubled, its top bit kept),
    // and the way back: restoreParameter(p, heldParameter(p)) leaves the record as it was,
    // which setParameter(p, getParameter(p)) need not.
    virtual uint32_t heldParameter(int32_t p) const { return getParameter(p); }
    virtual void restoreParameter(int32_t p, uint32_t held) { setParameter(p, held); }
    // What setParameter(p, value) keeps exactly, so that getParameter(p) gives value back.
    virtual ParameterRange parameterRange(int32_t) const { return {}; }

    int32_t parameterCount() const { return ::parameterCount(kind); }
    // True for a record made in a list's pool: the list destroys it and the pool frees it.
    bool inPool() const { return inPool_; }

    const RecordKind kind;

private:
    // In the bytes between kind and id.
    bool inPool_ = false;

public:
    uint32_t id = 0;
    RecordText name;
    // text2, text3 and text4.
    FurtherTexts furtherTexts;

protected:
    explicit GameRecord(RecordKind k) : kind(k) {}

    // The number of the kind's first bytes after the texts (at most 512) that are read
    // together with the last text.
    virtual uint32_t bodyStart() const = 0;
    // Reads the kind's part after the texts; its first bodyStart() bytes are fetched.
    virtual bool readBody(FieldReader& fields, RecordPool* pool) = 0;
    // Writes the kind's part after the texts.
    virtual void writeBody(FieldWriter& fields) const = 0;

private:
    friend GameRecord* createRecord(RecordKind kind, RecordPool* pool);

    bool readFields(FieldReader& fields, RecordPool* pool);
};
