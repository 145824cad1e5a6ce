// vContentHash: a hash of a sequence of bytes given in pieces of any size, the same however
// the sequence is cut (a file's bytes as they are written, or as they are read back).
#pragma once

#include <cstddef>
#include <cstdint>

class vContentHash {
public:
    vContentHash();

    void add(const void* bytes, size_t n);
    // The hash of every byte added so far, and their number.
    uint64_t value() const;
    uint64_t size() const { return size_; }

private:
    static constexpr size_t lanes = 4;
    static constexpr size_t block = lanes * 8;

    void addBlocks(const unsigned char* bytes, size_t count);

    uint64_t lane_[lanes];
    unsigned char pending_[block]; // the start of a block not yet whole
    size_t pendingCount_ = 0;
    uint64_t size_ = 0;
};
