// The four per-kind views: the record view bound to one kind's list and settings file.
#pragma once

#include "views/dvklumview.h"

class CWeaponView : public CDvklumView {
    Q_OBJECT
public:
    // Takes the weapon list of theDataSet, which must be set.
    CWeaponView();
};

class CAmmoView : public CDvklumView {
    Q_OBJECT
public:
    CAmmoView();
};

class CUnitView : public CDvklumView {
    Q_OBJECT
public:
    CUnitView();
};

class CStuffView : public CDvklumView {
    Q_OBJECT
public:
    CStuffView();
};

// A new view of kind, of its class above; the caller owns it.
CDvklumView* createKindView(RecordKind kind);
