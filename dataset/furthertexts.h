// FurtherTexts: a record's text2, text3 and text4, which are stored and saved unchanged, held
// as the file holds them: three length bytes, each followed by its text's bytes, in one
// piece of storage that is read and written back in one copy.
#pragma once

#include "dataset/poolstorage.h"

#include <cstdint>
#include <string_view>

class FurtherTexts {
public:
    FurtherTexts() = default;
    FurtherTexts(const FurtherTexts&) = delete;
    FurtherTexts& operator=(const FurtherTexts&) = delete;

    // The value of text n (2, 3 or 4): its stored bytes up to the first zero byte among them.
    std::string_view text(uint32_t n) const;
    // Makes the first 255 bytes of value text n's stored bytes, in storage of the texts' own.
    // False when memory runs out: the texts are unchanged.
    bool assign(uint32_t n, std::string_view value);
    // Takes the size bytes at bytes (the three texts as the file holds them), in pool when one
    // is given (they then live as long as the pool's storage), otherwise in storage of their
    // own. False when memory runs out: the texts are unchanged.
    bool load(const unsigned char* bytes, uint32_t size, RecordPool* pool);

    // The three texts as the file holds them, and their number of bytes.
    const unsigned char* bytes() const { return storage(); }
    uint32_t size() const;

private:
    const unsigned char* storage() const { return held_.get(); }
    // Where text n's length byte is.
    const unsigned char* at(uint32_t n) const;
    void take(const unsigned char* storage, bool own) { held_.take(storage, own, emptyStorage); }

    PoolStorage<unsigned char> held_{emptyStorage};

    // Three empty texts of a record that was not loaded, and those of a record loaded into a
    // pool: the latter marks the record as one in a pool.
    alignas(2) static const unsigned char emptyStorage[3];
    alignas(2) static const unsigned char emptyInPool[3];
};
