/*
 * Loads, saves and prints a record body of sixteen 32-bit values, handled in array order after the
 * common fields. The parameter accessors take an index from 0 to 15; outside that range a get
 * yields 0 and a set does nothing.
 */
#include "ammorecord.h"

#include "recordbytes.h"

bool AmmoRecord::read(vStream& stream)
{
    FieldReader fields(stream);
    if (!readCommon(fields, sizeof values))
        return false;
    for (uint32_t& v : values)
        v = fields.next32();
    return true;
}

bool AmmoRecord::write(vStream& stream)
{
    FieldWriter fields(stream);
    writeCommon(fields);
    for (const uint32_t v : values)
        fields.put32(v);
    return fields.finish();
}

bool AmmoRecord::exportText(vStream& stream)
{
    const uint32_t* v = values;
    vString part;
    format(part, "%u\t%u\t%u\t%u\t%u\t%u\t%u\t%u\t%u\t%u\t%u\t%u\t%u\t%u\t%u\t%u\t", v[0], v[1],
           v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14], v[15]);
    return exportLine(stream, part);
}

uint32_t AmmoRecord::getParameter(int32_t p) const
{
    return p >= 0 && p < 16 ? values[p] : 0;
}

void AmmoRecord::setParameter(int32_t p, uint32_t value)
{
    if (p >= 0 && p < 16)
        values[p] = value;
}
