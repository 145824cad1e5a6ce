/*
 * Grows a weapon's value list: add calls reserve when the block is full, then append. From empty,
 * capacity goes 0, 10, 20, 40.
 */
#include "dataset/recordvalues.h"

#include "vLib/vobject.h"

#include <cstring>

// Count and capacity 0: nothing is ever written to it.
alignas(4) const uint32_t RecordValues::emptyBlock[2] = {0, 0};
alignas(4) const uint32_t RecordValues::emptyInPool[2] = {0, 0};

bool RecordValues::add(uint32_t v)
{
    const uint32_t n = count();
    if (n == block()[1] && !reserve(n < 5 ? 10 : n * 2, nullptr))
        return false;
    append(v);
    return true;
}

bool RecordValues::reserve(uint32_t n, RecordPool* pool)
{
    // Done before the capacity test, so a loaded record with no values (n is 0) still gets the
    // pool's mark.
    if (pool && block() == emptyBlock)
        held_.take(emptyInPool, false, emptyBlock);
    if (n <= block()[1])
        return true;
    const size_t bytes = (size_t(n) + 2) * sizeof(uint32_t);
    auto* fresh = static_cast<uint32_t*>(pool ? pool->allocateCarried(bytes, 4) : allocMemory(bytes));
    if (!fresh)
        return false;
    fresh[0] = count();
    fresh[1] = n;
    std::memcpy(fresh + 2, items(), size_t(count()) * sizeof(uint32_t));
    // Comes last because count() and items() read the old block until here.
    held_.take(fresh, !pool, emptyBlock);
    return true;
}
