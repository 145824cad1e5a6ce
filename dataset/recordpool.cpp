#include "dataset/recordpool.h"

#include "vLib/vobject.h"

namespace {
// Blocks start small, so that a data set of a few records takes little, and double up to
// this size, which the heap maps on its own and returns to the system when freed.
constexpr size_t firstBlock = 0x4000;
constexpr size_t largestBlock = 0x100000;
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
