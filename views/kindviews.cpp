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
