// vPipeStream: a stream without data of its own that forwards every transfer and
// positioning call to an inner stream and takes over the inner stream's error.
#pragma once

#include "vLib/vstream.h"

class vPipeStream : public vStream {
public:
    // inner is not owned; an error it already holds moves to the pipe.
    explicit vPipeStream(vStream* inner);
    // The inner stream is left as it is: not flushed, repositioned, closed or destroyed.
    ~vPipeStream() override = default;

    // Syncs the inner stream to its logical position (seek 0 from the current one), lets
    // go of it and destroys the pipe; the inner stream stays open.
    void release() override;
    uint32_t readSome(void* buffer, uint32_t n) override;
    void unreadByte(char c) override;
    // Resets the filter, then seeks the inner stream; -1 when the pipe is in error.
    int64_t seek(int64_t offset, int origin) override;
    int64_t tell() const override;
    int64_t size() override;
    bool flush(int32_t needed) override;
    bool writeBytes(const void* source, uint32_t n) override;
    // Closes the pipe's own part and then the inner stream.
    bool close() override;
    // Forgets whatever a derived filter learnt from the bytes so far.
    virtual void resetFilter();

private:
    // The inner stream, or null after a failed assertion; failureCode (when not 0) is then
    // recorded on the pipe, so that read and copy loops over it end.
    vStream* checkedInner(uint32_t failureCode);

    vStream* inner_;
};
