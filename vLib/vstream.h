// vStream: a buffered byte stream with a logical position; concrete streams supply the
// device operations rawSeek, fill, flush and close.
#pragma once

#include "vLib/vstring.h"

class vStream : public vObject {
public:
    enum : uint32_t {
        flagBuffered = 0x1,
        flagPositioned = 0x10000, // moved inside the buffer: the device is elsewhere
        flagUnixLines = 0x20000,
    };

    explicit vStream(uint32_t bufferSize);
    vStream(const vStream&) = delete;
    vStream& operator=(const vStream&) = delete;
    // Releases an owned buffer; does not flush (derived streams close first).
    ~vStream() override;

    // Device operations.
    virtual int64_t rawSeek(int64_t offset, int origin);
    virtual bool fill();
    // Destroys the stream object itself.
    virtual void release();
    // Reads exactly n bytes; false when fewer arrived.
    virtual bool readExact(void* buffer, uint32_t n);
    // Reads up to n bytes; 0 at the end or in error (the caller's bytes are zeroed).
    virtual uint32_t readSome(void* buffer, uint32_t n);
    virtual void unreadByte(char c);
    // Origins: 0 start, 1 current position, 2 end. Returns the new position or negative.
    virtual int64_t seek(int64_t offset, int origin);
    virtual bool hasBufferedInput() const;
    virtual int64_t tell() const;
    virtual int64_t size();
    virtual bool flush(int32_t needed);
    virtual bool writeString(const vString& s);
    virtual bool writeBytes(const void* source, uint32_t n);
    virtual bool close();
    // Reads one line without its end; false with erEndOfFile for a last line without LF.
    virtual bool readLine(vString& out, uint32_t maxLength);
    virtual int handle() const;

    bool readInt32(uint32_t& v);
    bool readInt32(int32_t& v);
    bool writeInt32(uint32_t v);
    bool writeInt32(int32_t v) { return writeInt32(uint32_t(v)); }
    bool readByte(char& c);
    bool writeByte(char c);
    // The length-prefixed string format; maxLength 0 means no limit.
    bool readString(vString& out, uint32_t maxLength);
    bool writeLineEnd();
    void setUnixLineMode(bool on);
    // Writes n bytes read from source here (all of them when n < 0).
    bool copyFrom(vStream& source, int64_t n);
    bool setBufferSize(uint32_t n);

    uint32_t flags() const { return flags_; }

protected:
    void emptyBuffer()
    {
        bufferPos_ = 0;
        bufferFill_ = 0;
    }

    char* buffer_ = nullptr;
    uint32_t bufferSize_ = 0;
    int64_t position_ = 0;
    int32_t bufferPos_ = 0;
    int32_t bufferFill_ = 0;
    bool dirty_ = false;
    uint32_t flags_ = 0;
};
