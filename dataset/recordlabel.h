// recordLabel: how messages name a record.
#pragma once

#include "dataset/gamerecord.h"

#include <cstdint>
#include <string>

// "weapon 17 (ID 4711 \"Sniper rifle\")": record, at position index of kind's list, its name
// quoted as quotedText quotes it.
std::string recordLabel(RecordKind kind, uint32_t index, const GameRecord& record);
