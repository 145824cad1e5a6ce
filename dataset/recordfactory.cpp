/*
 * Makes and destroys records so that both ends agree on where the memory came from: createRecord
 * keeps in inPool_ whether a pool was given, and destroyRecord chooses by it.
 */
#include "dataset/recordfactory.h"

#include "dataset/ammorecord.h"
#include "dataset/stuffrecord.h"
#include "dataset/unitrecord.h"
#include "dataset/weaponrecord.h"

#include <new>

namespace {
template <class Record>
Record* make(RecordPool* pool)
{
    // Exhausted memory gives null here, as it does on the pool path.
    if (!pool)
        return new (std::nothrow) Record;
    void* place = pool->allocateRecord(sizeof(Record), alignof(Record));
    return place ? new (place) Record : nullptr;
}
}

GameRecord* createRecord(RecordKind kind, RecordPool* pool)
{
    GameRecord* record = nullptr;
    switch (kind) {
    case RecordKind::Stuff:
        record = make<StuffRecord>(pool);
        break;
    case RecordKind::Ammo:
        record = make<AmmoRecord>(pool);
        break;
    case RecordKind::Weapon:
        record = make<WeaponRecord>(pool);
        break;
    case RecordKind::Unit:
        record = make<UnitRecord>(pool);
        break;
    }
    if (record)
        record->inPool_ = pool != nullptr;
    return record;
}

void destroyRecord(GameRecord* record)
{
    // Pool memory must not reach delete, so only the destructor runs; a null record goes to
    // delete, which ignores it.
    if (record && record->inPool())
        record->~GameRecord();
    else
        delete record;
}
