// WriterLock: one writer at a time for a game's data file, among the programs that rewrite it
// (the editor's Save and Restore, lumdata's import, lumsample).
#pragma once

#include "vLib/vstring.h"

#include <cstdint>

class WriterLock {
public:
    // How long a writer waits for another to finish before it refuses.
    static constexpr uint32_t patience = 3000;

    WriterLock() = default;
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    ~WriterLock() { release(); }

    // Takes the lock for file, waiting up to wait milliseconds while another program holds it.
    // False with reason "<file> is being written by another program" when it still does, or
    // "<file>: cannot be locked for writing: <system reason>".
    bool acquire(const char* file, uint32_t wait = patience);
    void release();
    const char* reason() const { return reason_.text(); }

private:
    intptr_t lock_ = -1;
    vString reason_;
};
