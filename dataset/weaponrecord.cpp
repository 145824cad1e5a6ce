#include "weaponrecord.h"

#include "recordbytes.h"

namespace {
constexpr uint32_t leadingSize = 17 * 4;
constexpr uint32_t chunkValues = 128; // values read with one stream read
}

bool WeaponRecord::read(vStream& stream)
{
    FieldReader fields(stream);
    if (!readCommon(fields, leadingSize + 4))
        return false;
    for (uint32_t& v : leading)
        v = fields.next32();
    // Nothing is reserved from the count: a corrupt one fails at the end of the data. The
    // last read of values takes parameters 17 and 18 with it.
    uint32_t remaining = fields.next32();
    bool trailingFetched = false;
    while (!trailingFetched) {
        const uint32_t n = remaining < chunkValues ? remaining : chunkValues;
        trailingFetched = n == remaining;
        if (!fields.fetch(n * 4 + (trailingFetched ? sizeof trailing : 0)))
            return false;
        for (uint32_t i = 0; i < n; ++i)
            if (!valueList.add(fields.next32()))
                return false;
        remaining -= n;
    }
    trailing[0] = fields.next32();
    trailing[1] = fields.next32();
    // The file holds half of parameter 2; a top bit set there is lost.
    leading[2] <<= 1;
    return true;
}

bool WeaponRecord::write(vStream& stream)
{
    FieldWriter fields(stream);
    writeCommon(fields);
    for (uint32_t p = 0; p < 17; ++p)
        fields.put32(p == 2 ? leading[p] >> 1 : leading[p]);
    fields.put32(valueList.count());
    for (uint32_t i = 0; i < valueList.count(); ++i)
        fields.put32(valueList.items()[i]);
    fields.put32(trailing[0]);
    fields.put32(trailing[1]);
    return fields.finish();
}

bool WeaponRecord::exportText(vStream& stream)
{
    vString part;
    appendValues(part, leading, 17);
    appendValues(part, trailing, 2);
    return exportLine(stream, part);
}

uint32_t WeaponRecord::getParameter(int32_t p) const
{
    if (p >= 0 && p < 17)
        return leading[p];
    if (p == 17 || p == 18)
        return trailing[p - 17];
    return 0;
}

void WeaponRecord::setParameter(int32_t p, uint32_t value)
{
    if (p >= 0 && p < 17)
        leading[p] = value;
    else if (p == 17 || p == 18)
        trailing[p - 17] = value;
}
