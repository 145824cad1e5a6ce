// RecordValues: a weapon's list of further 32-bit values. Loaded values sit in the list's
// pool; adding a value moves them to storage of their own, which grows by doubling.
#pragma once

#include "dataset/poolstorage.h"

#include <cstdint>

class RecordValues {
public:
    RecordValues() = default;
    RecordValues(const RecordValues&) = delete;
    RecordValues& operator=(const RecordValues&) = delete;

    uint32_t count() const { return block()[0]; }
    const uint32_t* items() const { return block() + 2; }

    // Appends v; false when memory runs out (the list is unchanged).
    bool add(uint32_t v);
    // Makes room for n values in all, in pool when one is given, otherwise in storage of
    // its own; false when memory runs out (the list is unchanged).
    bool reserve(uint32_t n, RecordPool* pool);
    // Appends v into room made by reserve.
    void append(uint32_t v)
    {
        uint32_t* b = block();
        b[2 + b[0]++] = v;
    }

private:
    // Count, capacity, then the values.
    uint32_t* block() const { return held_.get(); }

    PoolStorage<uint32_t> held_{emptyBlock};

    // The empty list of a record that was not loaded, and that of a record loaded into a
    // pool: the latter marks the record as one in a pool.
    alignas(4) static const uint32_t emptyBlock[2];
    alignas(4) static const uint32_t emptyInPool[2];
};
