#include "views/kindviews.h"

#include "dataset/dataset.h"

namespace {
constexpr uint32_t columnCountOf(RecordKind kind)
{
    return uint32_t(parameterCount(kind)) + 1;
}
}

CWeaponView::CWeaponView()
    : CDvklumView("weapon.ini", &theDataSet->weapons, columnCountOf(RecordKind::Weapon))
{
}

CAmmoView::CAmmoView() : CDvklumView("ammo.ini", &theDataSet->ammo, columnCountOf(RecordKind::Ammo))
{
}

CUnitView::CUnitView() : CDvklumView("unit.ini", &theDataSet->units, columnCountOf(RecordKind::Unit))
{
}

CStuffView::CStuffView()
    : CDvklumView("stuff.ini", &theDataSet->stuff, columnCountOf(RecordKind::Stuff))
{
}
