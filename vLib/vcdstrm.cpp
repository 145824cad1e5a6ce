#include "vLib/vcdstrm.h"

namespace {

// Occurrences of А..Я per 10,000 Cyrillic letters of ordinary Russian text.
constexpr int32_t referenceFrequency[vCodePageStream::letterCount] = {
    896, 197, 400, 153, 280, 856, 64,  193, 739, 94, 322, 358, 417, 662, 940, 421,
    561, 554, 611, 179, 34,  93,  87,  118, 32,  48, 2,   225, 125, 33,  63,  243,
};

// Sum of the squared deviations of counts from the reference, each square truncated.
int32_t distance(const int32_t* counts, int32_t total)
{
    int32_t sum = 0;
    for (uint32_t i = 0; i < vCodePageStream::letterCount; ++i) {
        const double deviation = counts[i] * 10000.0 / total - referenceFrequency[i];
        sum += int32_t(deviation * deviation);
    }
    return sum;
}

} // namespace

vCodePageStream::vCodePageStream(vStream* inner) : vPipeStream(inner)
{
    resetFilter();
}

uint32_t vCodePageStream::readSome(void* buffer, uint32_t n)
{
    const uint32_t r = vPipeStream::readSome(buffer, n);
    count(buffer, r);
    return r;
}

bool vCodePageStream::writeBytes(const void* source, uint32_t n)
{
    const bool r = vPipeStream::writeBytes(source, n);
    if (r)
        count(source, n);
    return r;
}

void vCodePageStream::resetFilter()
{
    vPipeStream::resetFilter();
    for (uint32_t i = 0; i < letterCount; ++i) {
        dosCounts_[i] = 0;
        winCounts_[i] = 0;
    }
    dosTotal_ = 0;
    winTotal_ = 0;
}

void vCodePageStream::count(const void* bytes, uint32_t n)
{
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    for (uint32_t i = 0; i < n; ++i) {
        const unsigned char c = b[i];
        if (c >= 0xC0) { // code page 1251: А..Я and а..я
            ++winCounts_[foldUpper(c) - 0xC0];
            ++winTotal_;
        }
        // Code page 866: 0x80..0xAF are А..Я and а..п, 0xE0..0xEF are р..я; Ё is left out.
        if (c >= 0x80 && c <= 0xAF) {
            ++dosCounts_[foldUpper(static_cast<unsigned char>(c + 0x40)) - 0xC0];
            ++dosTotal_;
        } else if (c >= 0xE0 && c <= 0xEF) {
            ++dosCounts_[foldUpper(static_cast<unsigned char>(c + 0x10)) - 0xC0];
            ++dosTotal_;
        }
    }
}

bool vCodePageStream::isOemText() const
{
    if (winTotal_ > 100 && dosTotal_ > 100)
        return distance(dosCounts_, dosTotal_) < distance(winCounts_, winTotal_);
    return dosTotal_ > winTotal_;
}
