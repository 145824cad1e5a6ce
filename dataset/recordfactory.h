// createRecord and destroyRecord: the one place that turns a kind tag into a record of its
// class, on the heap or in a list's pool.
#pragma once

#include "dataset/gamerecord.h"

// A new empty record of kind (id 0, empty texts, parameters 0); null when memory runs out.
// Without a pool the caller owns it; in pool it lives until destroyRecord and is freed with
// the pool.
GameRecord* createRecord(RecordKind kind, RecordPool* pool = nullptr);
// Destroys a record made by createRecord (or by new): its pool storage stays with the pool.
void destroyRecord(GameRecord* record);
