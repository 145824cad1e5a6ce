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
    // From now on every byte written to the file is added to a hash in the order written, so
    // that the writer of a whole new file knows the hash of its content without reading it
    // back. Any move of the file's position (a seek, a write over bytes read) makes it unknown.
    void hashWrites();
    // The hash of the bytes written since hashWrites; nullptr when it was not asked for, or the
    // position was moved or a write failed since.
    const vContentHash* writtenHash() const { return hashesWrites_ ? &writtenHash_ : nullptr; }

    const vString& fileName() const { return fileName_; }
    // The system error number of the last failed device call (0 when none failed).
    int systemError() const { return systemError_; }

private:
    bool checkDevice(bool condition, uint32_t code, const char* text);

    int descriptor_;
    vString fileName_;
    int systemError_ = 0;
    int64_t writebackStep_ = 0;
    int64_t notWrittenBack_ = 0; // bytes written since the last writeback hint
    bool hashesWrites_ = false;
    vContentHash writtenHash_;
};
