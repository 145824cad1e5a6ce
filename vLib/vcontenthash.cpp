#include "vLib/vcontenthash.h"

#include <cstring>

// FNV-1a's steps, taken a 64-bit word at a time in four lanes side by side, so that a hundred
// megabytes are hashed about as fast as they are read; a changed byte changes its lane, as in
// FNV-1a. The bytes after the last whole block go into the first lane one by one.
namespace {
constexpr uint64_t fnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t fnvPrime = 0x100000001b3ull;
}

vContentHash::vContentHash()
{
    for (size_t l = 0; l < lanes; ++l)
        lane_[l] = fnvOffset + l;
}

void vContentHash::addBlocks(const unsigned char* bytes, size_t count)
{
    // The lanes are kept in locals: stores through bytes could otherwise reach them, and each
    // step would wait on memory.
    uint64_t lane[lanes];
    std::memcpy(lane, lane_, sizeof lane);
    for (; count > 0; --count, bytes += block) {
        for (size_t l = 0; l < lanes; ++l) {
            uint64_t word;
            std::memcpy(&word, bytes + 8 * l, 8);
            lane[l] = (lane[l] ^ word) * fnvPrime;
        }
    }
    std::memcpy(lane_, lane, sizeof lane);
}

void vContentHash::add(const void* bytes, size_t n)
{
    if (n == 0)
        return;
    const unsigned char* from = static_cast<const unsigned char*>(bytes);
    size_ += n;
    if (pendingCount_ > 0) {
        const size_t taken = n < block - pendingCount_ ? n : block - pendingCount_;
        std::memcpy(pending_ + pendingCount_, from, taken);
        pendingCount_ += taken;
        from += taken;
        n -= taken;
        if (pendingCount_ < block)
            return;
        addBlocks(pending_, 1);
        pendingCount_ = 0;
    }
    const size_t whole = n / block;
    addBlocks(from, whole);
    from += whole * block;
    n -= whole * block;
    std::memcpy(pending_, from, n);
    pendingCount_ = n;
}

uint64_t vContentHash::value() const
{
    uint64_t first = lane_[0];
    for (size_t i = 0; i < pendingCount_; ++i)
        first = (first ^ pending_[i]) * fnvPrime;
    uint64_t hash = size_;
    hash = (hash ^ first) * fnvPrime;
    for (size_t l = 1; l < lanes; ++l)
        hash = (hash ^ lane_[l]) * fnvPrime;
    return hash;
}
