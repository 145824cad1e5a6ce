/*
 * Builds a record's label; the index counts from 0, the number shown from 1.
 */
#include "dataset/recordlabel.h"

#include "dataset/messagetext.h"

std::string recordLabel(RecordKind kind, uint32_t index, const GameRecord& record)
{
    return std::string(kindFacts(kind).name) + " " + std::to_string(index + 1) + " (ID " + std::to_string(record.id) +
           " " + quotedText(record.name.text()) + ")";
}
