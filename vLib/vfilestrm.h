// vFileStream: a buffered stream over a file descriptor.
#pragma once

#include "vLib/vcontenthash.h"
#include "vLib/vstream.h"

class vFileStream : public vStream {
public:
    enum : uint32_t {
        modeRead = 0x0000,
        modeWrite = 0x0302, // read and write, create, truncate
    };

    explicit vFileStream(int descriptor = -1, uint32_t bufferSize = 0x10000);
    // Closes the file.
    ~vFileStream() override;

    // Opens name (made absolute against the current directory) with the given mode bits,
    // closing any file open before; a created file gets permission (less the process's
    // mask). Only a regular file opens, without waiting; false with erOpen.
    bool open(const char* name, uint32_t mode, uint32_t permission = 0666);
    bool openRead(const char* name) { return open(name, modeRead); }
    bool openWrite(const char* name) { return open(name, modeWrite); }

    int64_t rawSeek(int64_t offset, int origin) override;
    bool fill() override;
    bool flush(int32_t needed) override;
    // Writes pending output and closes; false when the final write-out or the close failed.
    bool close() override;
    int handle() const override { return descriptor_; }

    // From now on, whenever bytes bytes more have been written, the system is asked to start
    // writing them to the disk (startWriteback), so that a sync at the end waits less; 0: never.
    void startWritebackEvery(int64_t bytes) { writebackStep_ = bytes; }
    // From now on every byte written to or read from the file is added to a hash in the order of
    // the file, so that the writer of a whole new file, or its reader, knows the hash of its
    // content without going through it again. The hash follows the file while each write or
    // read goes on where the last one ended: any other (a seek elsewhere and a write or read
    // there, a write over bytes read) makes it unknown.
    void hashContent();
    // The hash of the bytes written or read since hashContent, which end where the file's
    // position stands; nullptr when it was not asked for, a write or read went elsewhere or
    // failed, or the position was moved since.
    const vContentHash* contentHash() const { return hashes_ && device_ == hashEnd_ ? &hash_ : nullptr; }

    const vString& fileName() const { return fileName_; }
    // The system error number of the last failed device call (0 when none failed).
    int systemError() const { return systemError_; }

private:
    bool checkDevice(bool condition, uint32_t code, const char* text);
    // Adds the n bytes that went to or came from the file at its position to the hash, when
    // they follow the bytes hashed, and moves the position past them.
    void moved(const void* bytes, int64_t n);

    int descriptor_;
    vString fileName_;
    int systemError_ = 0;
    int64_t writebackStep_ = 0;
    int64_t notWrittenBack_ = 0; // bytes written since the last writeback hint
    // Where the file's position stands (-1 when unknown), and where the bytes hashed end.
    int64_t device_ = 0;
    int64_t hashEnd_ = 0;
    bool hashes_ = false;
    vContentHash hash_;
};
