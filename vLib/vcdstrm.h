// vCodePageStream: a pipe that counts the Cyrillic letters passing through it, read as
// code page 866 and as code page 1251, and judges which of the two the text is in.
#pragma once

#include "vLib/vpipstrm.h"

class vCodePageStream : public vPipeStream {
public:
    enum : uint32_t { letterCount = 32 }; // А..Я without Ё, index = 1251 capital - 0xC0

    explicit vCodePageStream(vStream* inner);

    // Reads through the inner stream and counts the bytes delivered.
    uint32_t readSome(void* buffer, uint32_t n) override;
    // Writes through the inner stream and counts the bytes when the write succeeded.
    bool writeBytes(const void* source, uint32_t n) override;
    // Sets every counter to 0 (also done by every seek).
    void resetFilter() override;

    // True when the text that has passed is judged to be in code page 866: by the distance
    // of each reading from the usual letter frequencies once both readings have more than
    // 100 letters, by the larger total before that. A tie gives false.
    bool isOemText() const;

    int32_t dosCount(uint32_t letter) const { return letter < letterCount ? dosCounts_[letter] : 0; }
    int32_t winCount(uint32_t letter) const { return letter < letterCount ? winCounts_[letter] : 0; }
    int32_t dosTotal() const { return dosTotal_; }
    int32_t winTotal() const { return winTotal_; }

private:
    void count(const void* bytes, uint32_t n);

    int32_t dosCounts_[letterCount] = {};
    int32_t winCounts_[letterCount] = {};
    int32_t dosTotal_ = 0;
    int32_t winTotal_ = 0;
};
