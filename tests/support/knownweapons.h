// A game of known weapons for the record views' tests: weapons of given IDs and names whose
// every cell tells where it is, parameter p of the weapon with ID n holding n * 100 + p.
#pragma once

#include "dataset/dataset.h"
#include "dataset/recordfactory.h"

#include <cstdint>
#include <initializer_list>

struct KnownWeapon {
    uint32_t id;
    const char* name; // code page 1251
};

// Appends the weapons to set's weapon list, in the order given.
inline void addKnownWeapons(DataSet& set, std::initializer_list<KnownWeapon> weapons)
{
    for (const KnownWeapon& weapon : weapons) {
        GameRecord* r = createRecord(RecordKind::Weapon);
        r->id = weapon.id;
        r->name = weapon.name;
        for (int32_t p = 0; p < r->parameterCount(); ++p)
            r->setParameter(p, weapon.id * 100 + uint32_t(p));
        set.weapons.add(r);
    }
}
