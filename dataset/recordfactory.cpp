#include "recordfactory.h"

#include "ammorecord.h"
#include "stuffrecord.h"
#include "unitrecord.h"
#include "weaponrecord.h"

#include <new>

GameRecord* createRecord(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Stuff:
        return new (std::nothrow) StuffRecord;
    case RecordKind::Ammo:
        return new (std::nothrow) AmmoRecord;
    case RecordKind::Weapon:
        return new (std::nothrow) WeaponRecord;
    case RecordKind::Unit:
        return new (std::nothrow) UnitRecord;
    }
    return nullptr;
}
