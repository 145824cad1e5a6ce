/*
 * Binds each view class to its record kind, and picks the class for a kind known only at run time.
 */
#include "views/kindviews.h"

CWeaponView::CWeaponView() : CDvklumView(RecordKind::Weapon)
{
}

CAmmoView::CAmmoView() : CDvklumView(RecordKind::Ammo)
{
}

CUnitView::CUnitView() : CDvklumView(RecordKind::Unit)
{
}

CStuffView::CStuffView() : CDvklumView(RecordKind::Stuff)
{
}

CDvklumView* createKindView(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Weapon:
        return new CWeaponView;
    case RecordKind::Ammo:
        return new CAmmoView;
    case RecordKind::Unit:
        return new CUnitView;
    case RecordKind::Stuff:
        break;
    }
    // Stuff breaks out to here, so every path returns a view.
    return new CStuffView;
}
