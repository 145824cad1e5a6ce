// PoolStorage: where one of a record's texts or value lists is kept: in its list's pool (or a
// storage shared by all), or in storage of its own that goes with it, told apart by the lowest
// bit of one pointer. All storage is 2-aligned.
#pragma once

#include "dataset/recordpool.h"

#include "vLib/vobject.h"

#include <cstdint>

template <class T>
class PoolStorage {
public:
    explicit PoolStorage(const T* shared) : bits_(reinterpret_cast<uintptr_t>(shared)) {}
    PoolStorage(const PoolStorage&) = delete;
    PoolStorage& operator=(const PoolStorage&) = delete;
    ~PoolStorage() { releaseOwn(); }

    T* get() const { return reinterpret_cast<T*>(bits_ & ~ownBit); }

    // Takes storage, as storage of its own when own, otherwise one it does not free. Storage of
    // its own in place of any but unpooled (the shared storage of a record made outside a pool)
    // is noted (RecordPool::noteOwnStorage): only the record's destruction frees it.
    void take(const T* storage, bool own, const T* unpooled)
    {
        if (own && !(bits_ & ownBit) && get() != unpooled)
            RecordPool::noteOwnStorage();
        releaseOwn();
        bits_ = reinterpret_cast<uintptr_t>(storage) | (own ? ownBit : 0);
    }

private:
    static constexpr uintptr_t ownBit = 1;

    void releaseOwn()
    {
        if (bits_ & ownBit)
            freeMemory(get());
    }

    uintptr_t bits_;
};
