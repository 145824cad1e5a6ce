/*
 * Finds, reads and replaces texts in a run of length-prefixed strings. Nothing records where a
 * text starts: at() walks the length bytes from the front, and text(), size() and assign() rest on
 * that walk, so the length bytes must match the storage. Storage is not edited in place: assign()
 * and load() choose or fill another piece and hand it to take(), saying whether it is the record's
 * own.
 */
#include "dataset/furthertexts.h"

#include "vLib/vobject.h"

#include <cstring>

alignas(2) const unsigned char FurtherTexts::emptyStorage[3] = {0, 0, 0};
alignas(2) const unsigned char FurtherTexts::emptyInPool[3] = {0, 0, 0};

// n may be 5, which gives the end of text 4. For the bytes 2 'a' 'b' 0 1 'c', texts 2, 3 and 4
// start at offsets 0, 3 and 4, and at(5) is offset 6.
const unsigned char* FurtherTexts::at(uint32_t n) const
{
    const unsigned char* p = storage();
    for (uint32_t t = 2; t < n; ++t)
        p += 1 + p[0];
    return p;
}

std::string_view FurtherTexts::text(uint32_t n) const
{
    const unsigned char* p = at(n);
    const auto* bytes = reinterpret_cast<const char*>(p + 1);
    const void* zero = std::memchr(bytes, 0, p[0]);
    return {bytes, zero ? size_t(static_cast<const char*>(zero) - bytes) : size_t(p[0])};
}

uint32_t FurtherTexts::size() const
{
    return uint32_t(at(5) - storage());
}

bool FurtherTexts::assign(uint32_t n, std::string_view value)
{
    const size_t length = value.size() < 255 ? value.size() : 255;
    const unsigned char* before = at(n);
    const unsigned char* after = before + 1 + before[0];
    const unsigned char* end = storage() + size();
    const size_t head = size_t(before - storage());
    const size_t tail = size_t(end - after);
    auto* own = static_cast<unsigned char*>(allocMemory(head + 1 + length + tail));
    if (!own)
        return false;
    // The old storage stays in use until take(), so value may itself view one of these texts.
    std::memcpy(own, storage(), head);
    own[head] = static_cast<unsigned char>(length);
    std::memcpy(own + head + 1, value.data(), length);
    std::memcpy(own + head + 1 + length, after, tail);
    take(own, true);
    return true;
}

bool FurtherTexts::load(const unsigned char* bytes, uint32_t size, RecordPool* pool)
{
    // Records with three empty texts share one storage.
    if (size == 3 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0) {
        take(pool ? emptyInPool : emptyStorage, false);
        return true;
    }
    auto* place = static_cast<unsigned char*>(pool ? pool->allocateCarried(size, 2) : allocMemory(size));
    if (!place)
        return false;
    std::memcpy(place, bytes, size);
    take(place, !pool);
    return true;
}
