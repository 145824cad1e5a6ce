/*
 * Keeps the parameters in one array whose order is both their numbering and the file's order, so
 * writeBody gives back what readBody took.
 */
#include "dataset/flatrecord.h"

#include "dataset/recordbytes.h"

#include <algorithm>
#include <iterator>

template <RecordKind Kind>
bool FlatRecord<Kind>::readBody(FieldReader& fields, RecordPool*)
{
    // No fetch is needed: bodyStart() covers the whole array, so readFields has fetched these
    // bytes with the last text.
    for (uint32_t& v : values)
        v = fields.next32();
    return true;
}

template <RecordKind Kind>
void FlatRecord<Kind>::writeBody(FieldWriter& fields) const
{
    for (const uint32_t v : values)
        fields.put32(v);
}

template <RecordKind Kind>
uint32_t FlatRecord<Kind>::getParameter(int32_t p) const
{
    return p >= 0 && p < ::parameterCount(Kind) ? values[p] : 0;
}

template <RecordKind Kind>
void FlatRecord<Kind>::getParameters(uint32_t (&shown)[maxParameterCount]) const
{
    std::copy(std::begin(values), std::end(values), shown);
}

template <RecordKind Kind>
void FlatRecord<Kind>::setParameter(int32_t p, uint32_t value)
{
    if (p >= 0 && p < ::parameterCount(Kind))
        values[p] = value;
}

// The member definitions are visible only here, so a further kind needs a line here and its extern
// one in the header.
template class FlatRecord<RecordKind::Ammo>;
template class FlatRecord<RecordKind::Stuff>;
