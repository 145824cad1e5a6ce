/*
 * Reads and writes an item's two parameters in the same order, after the common fields, and
 * exports them as decimal text.
 */
#include "stuffrecord.h"

#include "recordbytes.h"

bool StuffRecord::read(vStream& stream)
{
    FieldReader fields(stream);
    if (!readCommon(fields, sizeof values))
        return false;
    for (uint32_t& v : values)
        v = fields.next32();
    return true;
}

bool StuffRecord::write(vStream& stream)
{
    FieldWriter fields(stream);
    writeCommon(fields);
    for (const uint32_t v : values)
        fields.put32(v);
    return fields.finish();
}

bool StuffRecord::exportText(vStream& stream)
{
    vString part;
    // The trailing tab leaves an empty last field, which TextImport drops.
    format(part, "%u\t%u\t", values[0], values[1]);
    return exportLine(stream, part);
}

uint32_t StuffRecord::getParameter(int32_t p) const
{
    // An index outside 0 and 1 reads as 0, and setParameter ignores it.
    return p >= 0 && p < 2 ? values[p] : 0;
}

void StuffRecord::setParameter(int32_t p, uint32_t value)
{
    if (p >= 0 && p < 2)
        values[p] = value;
}
