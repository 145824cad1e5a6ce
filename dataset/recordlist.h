// RecordList: the records of one kind in load order; the list owns them.
#pragma once

#include "gamerecord.h"

#include "varray.h"

class RecordList : public vObjectArray {
public:
    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;

    // Writes every record in list order, stopping at the first that fails; no count is
    // written. True when the stream holds no error.
    bool write(vStream& stream) override;
    // Appends record and takes ownership; false (the caller still owns it) when memory runs
    // out. A full list grows by its delta or by its count, whichever is larger.
    bool add(vObject* const& record) override;
    // The record at index (below count); the list holds only GameRecords.
    GameRecord* item(uint32_t index) const override;
    // The record's id.
    virtual uint32_t keyOf(const GameRecord* record) const;
    // Negative when key a orders before key b, 0 when they are equal, positive after.
    virtual int32_t keyCompare(uint32_t a, uint32_t b) const;
    // Writes every record's line, each followed by CR LF, while the stream holds no error.
    // True when the stream holds no error at the end.
    virtual bool exportText(vStream& stream);
};
