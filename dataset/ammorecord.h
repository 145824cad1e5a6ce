// AmmoRecord: an ammunition record with sixteen 32-bit parameters.
#pragma once

#include "dataset/flatrecord.h"

class AmmoRecord : public FlatRecord<RecordKind::Ammo> {};
