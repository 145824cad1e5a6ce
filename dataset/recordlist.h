// RecordList: the records of one kind in load order; the list owns them. Records it loads
// live in its pool, so emptying the list frees their storage all at once.
#pragma once

#include "dataset/gamerecord.h"
#include "dataset/recordpool.h"

#include "vLib/varray.h"

class RecordList : public vObjectArray {
public:
    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;
    ~RecordList() override;

    // Writes every record in list order, stopping at the first that fails; no count is
    // written. True when the stream holds no error.
    bool write(vStream& stream) override;
    // Appends record (one on the heap, or one made in this list's pool) and takes
    // ownership; false (the caller still owns it) when memory runs out. A full list grows
    // by its delta or by its count, whichever is larger.
    bool add(vObject* const& record) override;
    // Destroys record; its pool storage is freed when the list is emptied.
    void deleteItem(vObject* record) override;
    // The record at index (below count); the list holds only GameRecords.
    GameRecord* item(uint32_t index) const override;
    // The record's id.
    virtual uint32_t keyOf(const GameRecord* record) const;
    // Negative when key a orders before key b, 0 when they are equal, positive after.
    virtual int32_t keyCompare(uint32_t a, uint32_t b) const;
    // Writes every record's line, each followed by CR LF, while the stream holds no error.
    // True when the stream holds no error at the end.
    virtual bool exportText(vStream& stream);

    // Destroys every record, empties the list and frees the pool.
    void clear();
    // Where the records this list loads are made.
    RecordPool& pool() { return pool_; }

private:
    RecordPool pool_;
    // Records added from the heap since the list was last emptied.
    uint32_t heapRecords_ = 0;
};
