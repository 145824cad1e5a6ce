/*
 * Lets an array own its vObject elements, stream them and keep them in key order. Reading appends
 * through the virtual add, so a sorted array places what it reads by key. Sorted insertion and
 * lookup share one binary search, which relies on the stored order agreeing with keyCompare.
 */
#include "vLib/varray.h"

#include "vLib/vstream.h"

#include <new>

vObjectArray::~vObjectArray()
{
    // During destruction deleteItem resolves to this class's version, not to a derived override.
    clear();
}

void vObjectArray::deleteItem(vObject* e)
{
    delete e;
}

vObject* vObjectArray::item(uint32_t index) const
{
    return vArray::item(index);
}

int32_t vObjectArray::indexOf(const vObject* e) const
{
    for (uint32_t i = 0; i < count(); ++i)
        if (items()[i] == e)
            return int32_t(i);
    return -1;
}

void vObjectArray::clear()
{
    for (uint32_t i = 0; i < count(); ++i)
        deleteItem(items()[i]);
    vArray::clear();
}

bool vObjectArray::write(vStream& stream)
{
    stream.writeInt32(count());
    for (uint32_t i = 0; i < count(); ++i)
        if (!items()[i]->write(stream))
            return false;
    return true;
}

bool vObjectArray::read(vStream& stream)
{
    uint32_t n = 0;
    if (!stream.readInt32(n))
        return false;
    for (uint32_t i = 0; i < n; ++i) {
        vObject* element = new (std::nothrow) vObject;
        if (!vCHECK(*this, element!=NULL, erInsufMemory, NULL, int32_t(sizeof(vObject))))
            return false;
        if (!element->read(stream)) {
            delete element;
            return false;
        }
        // A refused element, such as a duplicate key, still belongs to this method; those added
        // earlier stay in the array.
        if (!add(element)) {
            delete element;
            return false;
        }
    }
    return true;
}

bool vSortedArray::search(const void* key, uint32_t& position) const
{
    int64_t lo = 0;
    int64_t hi = int64_t(count()) - 1;
    bool found = false;
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        const int r = keyCompare(keyOf(items()[mid]), key);
        if (r < 0) {
            lo = mid + 1;
        } else {
            // Going left on equality finds the first duplicate: in 3 5 5 8, key 5 matches at 1,
            // then 3 moves lo back to 1.
            hi = mid - 1;
            if (r == 0) {
                found = true;
                if (!allowDuplicates)
                    lo = mid;
            }
        }
    }
    position = uint32_t(lo);
    return found;
}

bool vSortedArray::add(vObject* const& e)
{
    uint32_t position = 0;
    if (search(keyOf(e), position) && !allowDuplicates)
        return false;
    return insert(e, position);
}

int32_t vSortedArray::indexOf(const vObject* e) const
{
    uint32_t position = 0;
    if (!search(keyOf(e), position))
        return -1;
    // The search gives the first equal key; the wanted pointer may stand further on.
    if (allowDuplicates)
        while (position < count() && items()[position] != e)
            ++position;
    return position < count() ? int32_t(position) : -1;
}
