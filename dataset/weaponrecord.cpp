#include "dataset/weaponrecord.h"

#include "dataset/recordbytes.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr uint32_t chunkValues = 128; // values read with one stream read
}

uint32_t WeaponRecord::bodyStart() const
{
    return sizeof leading + 4;
}

bool WeaponRecord::readBody(FieldReader& fields, RecordPool* pool)
{
    for (uint32_t& v : leading)
        v = fields.next32();
    // A count that the rest of the file cannot hold is refused before anything is read;
    // room is made only for values that arrived, for a stream of unknown size. The last
    // read of values takes parameters 17 and 18 with it.
    uint32_t remaining = fields.next32();
    if (!fields.fits(uint64_t(remaining) * 4 + sizeof trailing, "value count", remaining))
        return false;
    bool trailingFetched = false;
    while (!trailingFetched) {
        const uint32_t n = remaining < chunkValues ? remaining : chunkValues;
        trailingFetched = n == remaining;
        if (!fields.fetch(n * 4 + (trailingFetched ? sizeof trailing : 0)))
            return false;
        // A long list grows by doubling, so that a list in the pool leaves little behind.
        const uint32_t room = valueList.count() + n;
        const uint32_t twice = valueList.count() * 2;
        if (!valueList.reserve(trailingFetched || room > twice ? room : twice, pool))
            return false;
        for (uint32_t i = 0; i < n; ++i)
            valueList.append(fields.next32());
        remaining -= n;
    }
    trailing[0] = fields.next32();
    trailing[1] = fields.next32();
    return true;
}

void WeaponRecord::writeBody(FieldWriter& fields) const
{
    for (const uint32_t v : leading)
        fields.put32(v);
    fields.put32(valueList.count());
    for (uint32_t i = 0; i < valueList.count(); ++i)
        fields.put32(valueList.items()[i]);
    fields.put32(trailing[0]);
    fields.put32(trailing[1]);
}

uint32_t WeaponRecord::getParameter(int32_t p) const
{
    // The file holds half of parameter 2. Shown doubled (modulo 2^32), a stored top bit is
    // not shown, but it stays, and an unedited record saves it.
    if (p == 2)
        return leading[2] << 1;
    if (p >= 0 && p < 17)
        return leading[p];
    if (p == 17 || p == 18)
        return trailing[p - 17];
    return 0;
}

void WeaponRecord::getParameters(uint32_t (&values)[maxParameterCount]) const
{
    std::copy(std::begin(leading), std::end(leading), values);
    values[2] = leading[2] << 1;
    values[17] = trailing[0];
    values[18] = trailing[1];
}

uint32_t WeaponRecord::heldParameter(int32_t p) const
{
    return p == 2 ? leading[2] : getParameter(p);
}

void WeaponRecord::restoreParameter(int32_t p, uint32_t held)
{
    if (p == 2)
        leading[2] = held;
    else
        setParameter(p, held);
}

ParameterRange WeaponRecord::parameterRange(int32_t p) const
{
    // Parameter 2 is stored halved: only even numbers come back as they were set.
    return p == 2 ? ParameterRange{0xFFFFFFFEu, 2} : ParameterRange{};
}

void WeaponRecord::setParameter(int32_t p, uint32_t value)
{
    if (p == 2)
        leading[2] = value >> 1;
    else if (p >= 0 && p < 17)
        leading[p] = value;
    else if (p == 17 || p == 18)
        trailing[p - 17] = value;
}
