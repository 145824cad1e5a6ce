// StuffRecord: an item record with two 32-bit parameters.
#pragma once

#include "dataset/flatrecord.h"

class StuffRecord : public FlatRecord<RecordKind::Stuff> {};
