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

    // n bytes for a record object, aligned to align (a power of two, at most 16), valid
    // until release; null when memory runs out. Records sit side by side, apart from
    // their texts, so that going through them stays fast.
    void* allocateRecord(size_t n, size_t align) { return records_.allocate(n, align); }
    // The same for a record's name, which sorting and filtering go through, so that names sit
    // side by side too.
    void* allocate(size_t n, size_t align) { return bytes_.allocate(n, align); }
    // The same for what a record only carries through (its further texts, a weapon's value
    // list), apart from the names.
    void* allocateCarried(size_t n, size_t align) { return carried_.allocate(n, align); }
    // Frees every block; what was allocated is gone.
    void release();

    // Notes that a record in a pool took storage of its own (an edit), which only its
    // destruction frees. Until then no list needs to visit its records to empty itself.
    static void noteOwnStorage() { ownStorageTaken_ = true; }
    static bool ownStorageTaken() { return ownStorageTaken_; }

private:
    class Arena {
    public:
        void* allocate(size_t n, size_t align)
        {
            const uintptr_t at = (reinterpret_cast<uintptr_t>(next_) + align - 1) & ~(align - 1);
            if (next_ && at + n <= reinterpret_cast<uintptr_t>(end_)) {
                next_ = reinterpret_cast<char*>(at + n);
                return next_ - n;
            }
            return allocateInNewBlock(n);
        }
        void release();

    private:
        void* allocateInNewBlock(size_t n);

        struct Block {
            Block* next;
        };

        Block* blocks_ = nullptr;
        char* next_ = nullptr;
        char* end_ = nullptr;
        size_t blockSize_ = 0;
    };

    Arena records_;
    Arena bytes_;
    Arena carried_;

    // For the whole process: a hint that only ever turns on, read on the one thread that
    // changes records.
    static bool ownStorageTaken_;
};
