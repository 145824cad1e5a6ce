#include "dataset/recordpool.h"

#include "vLib/vobject.h"

namespace {
// Blocks start small, so that a data set of a few records takes little, and double up to
// this size, which the heap maps on its own and returns to the system when freed. Large
// blocks keep a list's records together in memory: a sort or filter that goes through them
// in any order then finds them in fewer places (the first sort by Name of 2,000,000 weapons
// takes 650 ms with blocks of 8 MB, 900 with blocks of 1 MB). The part of the last block that
// no record fills is never touched and takes no memory.
constexpr size_t firstBlock = 0x4000;
constexpr size_t largestBlock = 0x800000;
constexpr size_t header = 16;
}

void* RecordPool::Arena::allocateInNewBlock(size_t n)
{
    blockSize_ = blockSize_ == 0 ? firstBlock : blockSize_ < largestBlock ? blockSize_ * 2 : blockSize_;
    // A piece larger than a block (a weapon's long value list) gets a block of its own.
    const size_t size = n + header > blockSize_ ? n + header : blockSize_;
    auto* block = static_cast<Block*>(allocMemory(size));
    if (!block)
        return nullptr;
    block->next = blocks_;
    blocks_ = block;
    char* at = reinterpret_cast<char*>(block) + header;
    next_ = at + n;
    end_ = reinterpret_cast<char*>(block) + size;
    return at;
}

bool RecordPool::ownStorageTaken_ = false;

void RecordPool::release()
{
    records_.release();
    bytes_.release();
    carried_.release();
}

void RecordPool::Arena::release()
{
    while (blocks_) {
        Block* next = blocks_->next;
        freeMemory(blocks_);
        blocks_ = next;
    }
    next_ = nullptr;
    end_ = nullptr;
    blockSize_ = 0;
}
