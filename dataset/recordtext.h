// RecordText: one text of a record. Its storage is a length byte, the stored bytes and a
// zero: a loaded text keeps the bytes it was read with (in its list's pool, or of its own)
// and is written back with exactly those; an assigned text gets storage of its own.
#pragma once

#include "dataset/poolstorage.h"

#include <cstdint>

class RecordText {
public:
    RecordText() = default;
    RecordText(const RecordText&) = delete;
    RecordText& operator=(const RecordText&) = delete;

    // The value: the stored bytes up to the first zero byte among them.
    const char* text() const { return storage() + 1; }
    // The number of bytes of the value.
    uint32_t length() const;
    bool isEmpty() const { return text()[0] == 0; }

    // Makes the value a copy of value; its first 255 bytes are what is stored. False when
    // memory runs out: the text is unchanged.
    bool assign(const char* value);
    RecordText& operator=(const char* value)
    {
        assign(value);
        return *this;
    }
    // Takes the n (below 256) stored bytes at bytes, in pool when one is given (it then
    // lives as long as the pool's storage), otherwise in storage of its own. False when
    // memory runs out: the text is unchanged.
    bool load(const unsigned char* bytes, uint32_t n, RecordPool* pool);

    // The number of stored bytes, which are the first ones at text().
    uint32_t storedLength() const { return static_cast<unsigned char>(storage()[0]); }

private:
    const char* storage() const { return held_.get(); }
    void take(const char* storage, bool own) { held_.take(storage, own, emptyStorage); }

    PoolStorage<char> held_{emptyStorage};

    // The empty text of a record that was not loaded, and that of a record loaded into a
    // pool: the latter marks the record as one in a pool.
    alignas(2) static const char emptyStorage[2];
    alignas(2) static const char emptyInPool[2];
};

// printf-style formatting into text; false when memory runs out (the text is unchanged).
bool format(RecordText& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
