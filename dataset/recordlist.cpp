#include "recordlist.h"

#include "recordfactory.h"

RecordList::~RecordList()
{
    clear();
}

void RecordList::clear()
{
    // Destroying a record in the pool frees nothing unless it was edited: the storage of
    // every loaded record goes with the pool's few blocks.
    vObjectArray::clear();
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
    return vObjectArray::add(record);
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
