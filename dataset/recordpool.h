// RecordPool: storage for the records of a list and the bytes they were loaded with, taken
// from the heap in large blocks and given back all at once, never piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>

class RecordPool {
public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;
    ~RecordPool() { release(); }

    // n bytes aligned to align (a power of two, at most 16), valid until release; null when
    // memory runs out.
    void* allocate(size_t n, size_t align);
    // Frees every block; what was allocated is gone.
    void release();

private:
    struct Block {
        Block* next;
    };

    Block* blocks_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    size_t blockSize_ = 0;
};
