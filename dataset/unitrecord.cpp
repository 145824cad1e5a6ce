#include "unitrecord.h"

#include "recordbytes.h"

namespace {
constexpr uint32_t bodySize = 11 * 4 + 2 + 13 * 4;
}

bool UnitRecord::read(vStream& stream)
{
    FieldReader fields(stream);
    if (!readCommon(fields, bodySize))
        return false;
    for (uint32_t& v : leading)
        v = fields.next32();
    narrow = fields.next16();
    for (uint32_t& v : trailing)
        v = fields.next32();
    return true;
}

bool UnitRecord::write(vStream& stream)
{
    FieldWriter fields(stream);
    writeCommon(fields);
    for (const uint32_t v : leading)
        fields.put32(v);
    fields.put16(narrow);
    for (const uint32_t v : trailing)
        fields.put32(v);
    return fields.finish();
}

bool UnitRecord::exportText(vStream& stream)
{
    const uint32_t wide = narrow;
    vString part;
    appendValues(part, leading, 11);
    appendValues(part, &wide, 1);
    appendValues(part, trailing, 13);
    return exportLine(stream, part);
}

uint32_t UnitRecord::getParameter(int32_t p) const
{
    if (p >= 0 && p < 11)
        return leading[p];
    if (p == 11)
        return narrow;
    if (p > 11 && p < 25)
        return trailing[p - 12];
    return 0;
}

void UnitRecord::setParameter(int32_t p, uint32_t value)
{
    if (p >= 0 && p < 11)
        leading[p] = value;
    else if (p == 11)
        narrow = uint16_t(value);
    else if (p > 11 && p < 25)
        trailing[p - 12] = value;
}
