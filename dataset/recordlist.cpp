#include "dataset/recordlist.h"

#include "dataset/recordfactory.h"

RecordList::~RecordList()
{
    clear();
}

void RecordList::clear()
{
    // A record in the pool holds nothing of its own unless an edit gave it storage: the
    // storage of every loaded record goes with the pool's few blocks, and the records
    // need a visit only when one of them may have been edited or came from the heap.
    if (heapRecords_ > 0 || RecordPool::ownStorageTaken())
        vObjectArray::clear();
    else
        vArray<vObject*>::clear();
    heapRecords_ = 0;
    pool_.release();
}

void RecordList::deleteItem(vObject* record)
{
    destroyRecord(static_cast<GameRecord*>(record));
}

bool RecordList::write(vStream& stream)
{
    for (uint32_t i = 0; i < count(); ++i)
        if (!item(i)->write(stream))
            break;
    return !stream.hasError();
}

bool RecordList::add(vObject* const& record)
{
    // Growing by a fixed step would copy the whole list every few records: a large file
    // would load in quadratic time.
    if (count() == limit() && !setCapacity(limit() + (count() > delta() ? count() : delta())))
        return false;
    if (!vObjectArray::add(record))
        return false;
    if (!static_cast<GameRecord*>(record)->inPool())
        ++heapRecords_;
    return true;
}

GameRecord* RecordList::item(uint32_t index) const
{
    return static_cast<GameRecord*>(vObjectArray::item(index));
}

uint32_t RecordList::keyOf(const GameRecord* record) const
{
    return record->id;
}

int32_t RecordList::keyCompare(uint32_t a, uint32_t b) const
{
    // The difference of two keys can overflow 32 bits: 0 against 0xFFFFFFFF would order
    // after it.
    return a < b ? -1 : a > b ? 1 : 0;
}

bool RecordList::exportText(vStream& stream)
{
    for (uint32_t i = 0; i < count() && !stream.hasError(); ++i)
        if (item(i)->exportText(stream))
            stream.writeLineEnd();
    return !stream.hasError();
}
