// FieldReader and FieldWriter: a record's fields moved through a buffer, so that each part
// of a record is one stream read or write, or a whole data set a few large reads.
// Little-endian, no padding.
#pragma once

#include "dataset/furthertexts.h"
#include "dataset/recordtext.h"

#include "vLib/vstream.h"

#include <cstring>

class FieldReader {
public:
    // Reads from stream exactly the bytes fetched.
    explicit FieldReader(vStream& stream) : stream_(stream), start_(stream.tell()) {}
    // Reads from stream in reads of about readAhead bytes, which go past the bytes
    // fetched: position() tells where the fields are. Without memory for that it reads
    // exactly the bytes fetched. size is the stream's size, or negative when not known.
    FieldReader(vStream& stream, uint32_t readAhead, int64_t size);
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;
    ~FieldReader();

    // Takes the next n bytes (at most 1024) for the next calls; false when fewer remain or
    // the stream fails (the bytes that remained are taken then).
    bool fetch(uint32_t n)
    {
        position_ = 0;
        if (ahead_ && end_ - next_ >= n) {
            bytes_ = ahead_ + next_;
            next_ += n;
            return true;
        }
        return fetchMore(n);
    }
    // The stream position of the byte after those fetched.
    int64_t position() const { return ahead_ ? start_ + taken_ + next_ : stream_.tell(); }
    // The bytes after those fetched, or negative when the stream's size is not known.
    int64_t bytesLeft() const { return size_ < 0 ? -1 : size_ - position(); }
    // True when n more bytes can follow those fetched. Otherwise false, with the field that
    // asks for them (what, holding count) kept for refusal(); a stream of unknown size
    // holds any number.
    bool fits(uint64_t n, const char* what, uint64_t count)
    {
        const int64_t left = bytesLeft();
        if (left < 0 || n <= uint64_t(left))
            return true;
        refusal_ = {what, count, uint64_t(left)};
        return false;
    }
    // The field whose count did not fit, with the bytes that were left; what is null when
    // none was refused.
    struct Refusal {
        const char* what = nullptr;
        uint64_t count = 0;
        uint64_t left = 0;
    };
    const Refusal& refusal() const { return refusal_; }

    // The next value of the fetched bytes.
    uint32_t next32()
    {
        const unsigned char* p = bytes_ + position_;
        position_ += 4;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    uint16_t next16()
    {
        const unsigned char* p = bytes_ + position_;
        position_ += 2;
        return uint16_t(p[0] | p[1] << 8);
    }
    // The next byte of the fetched bytes.
    uint32_t next8() { return bytes_[position_++]; }
    // A text of length bytes, fetched together with the after bytes that follow it (the
    // next length byte, or the record's body); the text keeps all length bytes, in pool
    // when one is given. The following next calls read the after bytes.
    bool readText(RecordText& text, uint32_t length, uint32_t after, RecordPool* pool)
    {
        if (!fits(length, "text length", length) || !fetch(length + after) ||
            !text.load(bytes_, length, pool))
            return false;
        position_ = length;
        return true;
    }
    // The three further texts, the first of length bytes, each fetched with the next length
    // byte and the last with the after bytes that follow it; the texts keep all their bytes,
    // in pool when one is given. The following next calls read the after bytes.
    bool readFurtherTexts(FurtherTexts& texts, uint32_t length, uint32_t after, RecordPool* pool)
    {
        // Mostly the three and the after bytes are read ahead already, behind the first length
        // byte: they are taken from there in one piece.
        if (ahead_ && bytes_ + position_ == ahead_ + next_) {
            const uint32_t start = next_ - 1;
            uint32_t end = start;
            uint32_t walked = 0;
            for (; walked < 3 && end < end_; ++walked)
                end += 1 + ahead_[end];
            if (walked == 3 && end <= end_ && end_ - end >= after) {
                if (!texts.load(ahead_ + start, end - start, pool))
                    return false;
                bytes_ = ahead_ + end;
                position_ = 0;
                next_ = end + after;
                return true;
            }
        }
        unsigned char held[3 * 256];
        uint32_t size = 0;
        for (uint32_t n = 2; n <= 4; ++n) {
            if (!fits(length, "text length", length) || !fetch(length + (n < 4 ? 1 : after)))
                return false;
            held[size] = static_cast<unsigned char>(length);
            std::memcpy(held + size + 1, bytes_, length);
            size += 1 + length;
            position_ = length;
            if (n < 4)
                length = next8();
        }
        return texts.load(held, size, pool);
    }

private:
    bool fetchMore(uint32_t n);

    vStream& stream_;
    const int64_t start_;
    int64_t size_ = -1;
    Refusal refusal_;
    // Read ahead: the bytes of [0, end_) were read, those before next_ fetched; taken_
    // counts the bytes moved out of it.
    unsigned char* ahead_ = nullptr;
    uint32_t capacity_ = 0;
    uint32_t next_ = 0;
    uint32_t end_ = 0;
    int64_t taken_ = 0;
    const unsigned char* bytes_ = exact_;
    uint32_t position_ = 0;
    unsigned char exact_[1024];
};

class FieldWriter {
public:
    explicit FieldWriter(vStream& stream) : stream_(stream) {}

    void put32(uint32_t v)
    {
        reserve(4);
        unsigned char* p = bytes_ + size_;
        p[0] = static_cast<unsigned char>(v);
        p[1] = static_cast<unsigned char>(v >> 8);
        p[2] = static_cast<unsigned char>(v >> 16);
        p[3] = static_cast<unsigned char>(v >> 24);
        size_ += 4;
    }
    void put16(uint16_t v)
    {
        reserve(2);
        bytes_[size_] = static_cast<unsigned char>(v);
        bytes_[size_ + 1] = static_cast<unsigned char>(v >> 8);
        size_ += 2;
    }
    // A length byte and the text's stored bytes.
    void putText(const RecordText& text)
    {
        const uint32_t length = text.storedLength();
        reserve(1 + length);
        bytes_[size_] = static_cast<unsigned char>(length);
        std::memcpy(bytes_ + size_ + 1, text.text(), length);
        size_ += 1 + length;
    }
    // The further texts as they are held: each a length byte and its bytes.
    void putFurtherTexts(const FurtherTexts& texts)
    {
        const uint32_t size = texts.size();
        reserve(size);
        std::memcpy(bytes_ + size_, texts.bytes(), size);
        size_ += size;
    }
    // Writes what is gathered; true when every write of the record succeeded.
    bool finish()
    {
        send();
        return ok_;
    }

private:
    void reserve(uint32_t n)
    {
        if (size_ + n > sizeof bytes_)
            send();
    }
    void send()
    {
        if (size_ > 0)
            ok_ = stream_.writeBytes(bytes_, size_) && ok_;
        size_ = 0;
    }

    vStream& stream_;
    uint32_t size_ = 0;
    bool ok_ = true;
    unsigned char bytes_[2048];
};
