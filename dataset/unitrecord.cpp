/*
 * Maps 25 parameter numbers onto two runs of 32-bit values with one 16-bit value between them.
 * Reading and writing visit the three fields in parameter order, so both must change together, and
 * the accessors split at the same index 11.
 */
#include "dataset/unitrecord.h"

#include "dataset/recordbytes.h"

#include <algorithm>
#include <iterator>

uint32_t UnitRecord::bodyStart() const
{
    // 44 + 2 + 52 = 98 bytes, summed by field so that no padding of the class counts.
    return sizeof leading + sizeof narrow + sizeof trailing;
}

bool UnitRecord::readBody(FieldReader& fields, RecordPool*)
{
    for (uint32_t& v : leading)
        v = fields.next32();
    narrow = fields.next16();
    for (uint32_t& v : trailing)
        v = fields.next32();
    return true;
}

void UnitRecord::writeBody(FieldWriter& fields) const
{
    for (const uint32_t v : leading)
        fields.put32(v);
    fields.put16(narrow);
    for (const uint32_t v : trailing)
        fields.put32(v);
}

uint32_t UnitRecord::getParameter(int32_t p) const
{
    if (p >= 0 && p < 11)
        return leading[p];
    if (p == 11)
        return narrow;
    // Parameter 12 is trailing[0] and 24 is trailing[12]; numbers outside 0 to 24 read as 0.
    if (p > 11 && p < 25)
        return trailing[p - 12];
    return 0;
}

void UnitRecord::getParameters(uint32_t (&values)[maxParameterCount]) const
{
    std::copy(std::begin(leading), std::end(leading), values);
    values[11] = narrow;
    std::copy(std::begin(trailing), std::end(trailing), values + 12);
}

void UnitRecord::setParameter(int32_t p, uint32_t value)
{
    // Other numbers are ignored. Parameter 11 keeps the low 16 bits, so 65537 is stored as 1.
    if (p >= 0 && p < 11)
        leading[p] = value;
    else if (p == 11)
        narrow = uint16_t(value);
    else if (p > 11 && p < 25)
        trailing[p - 12] = value;
}

ParameterRange UnitRecord::parameterRange(int32_t p) const
{
    return p == 11 ? ParameterRange{0xFFFFu, 1} : ParameterRange{};
}
