// createRecord: the one place that turns a kind tag into a record of its class.
#pragma once

#include "gamerecord.h"

// A new empty record of kind (id 0, empty texts, parameters 0), owned by the caller; null
// when memory runs out.
GameRecord* createRecord(RecordKind kind);
