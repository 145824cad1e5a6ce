#include "gamerecord.h"

#include "recordbytes.h"

GameRecord::GameRecord(RecordKind k) : kind(k)
{
}

bool GameRecord::readCommon(FieldReader& fields)
{
    if (!fields.fetch(4))
        return false;
    id = fields.next32();
    return fields.readText(name) && fields.readText(text2) && fields.readText(text3) &&
           fields.readText(text4);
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

bool GameRecord::exportLine(vStream& stream, const vString& kindPart) const
{
    vString common;
    format(common, "%s\t%u\t", name.text(), id);
    return stream.writeBytes(common.text(), common.length()) &&
           stream.writeBytes(kindPart.text(), kindPart.length());
}
