#include "gamerecord.h"

#include "recordbytes.h"

#include <charconv>

namespace {
constexpr uint32_t textLimit = 16;
}

// Texts start small and grow to fit: a data set holds hundreds of thousands of them.
GameRecord::GameRecord(RecordKind k)
    : kind(k), name(textLimit, 0), text2(textLimit, 0), text3(textLimit, 0), text4(textLimit, 0)
{
}

bool GameRecord::readCommon(FieldReader& fields, uint32_t bodySize)
{
    // Each read takes a text with the length byte of the next one, so a record needs five
    // stream reads.
    if (!fields.fetch(4 + 1))
        return false;
    id = fields.next32();
    return fields.readText(name, fields.next8(), 1) && fields.readText(text2, fields.next8(), 1) &&
           fields.readText(text3, fields.next8(), 1) &&
           fields.readText(text4, fields.next8(), bodySize);
}

void GameRecord::writeCommon(FieldWriter& fields) const
{
    fields.put32(uint32_t(kind));
    fields.put32(id);
    fields.putText(name);
    fields.putText(text2);
    fields.putText(text3);
    fields.putText(text4);
}

void GameRecord::appendValues(vString& part, const uint32_t* values, int n)
{
    for (int i = 0; i < n; ++i) {
        char text[12];
        char* end = std::to_chars(text, text + sizeof text - 1, values[i]).ptr;
        *end++ = '\t';
        *end = 0;
        part.append(text);
    }
}

bool GameRecord::exportLine(vStream& stream, const vString& kindPart) const
{
    vString common;
    format(common, "%s\t%u\t", name.text(), id);
    return stream.writeBytes(common.text(), common.length()) &&
           stream.writeBytes(kindPart.text(), kindPart.length());
}
