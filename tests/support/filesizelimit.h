// FileSizeLimit: a limit on the size of the files this process writes, for as long as the
// object lives; a write beyond it fails with EFBIG, for root as well.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#ifndef _WIN32
#include <sys/resource.h>
#endif

class FileSizeLimit {
public:
    FileSizeLimit() = default;
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { lift(); }

#ifdef _WIN32
    // Windows has none: the test is skipped (the caller tests IsSkipped()).
    void set(uint64_t) { GTEST_SKIP() << "Windows has no limit on a process's file size"; }
    void lift() {}
#else
    // From now on a file grows to at most bytes bytes; the signal that would end the process
    // at the limit is ignored, so the write fails instead.
    void set(rlim_t bytes)
    {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        savedHandler_ = signal(SIGXFSZ, SIG_IGN);
        set_ = true;
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // Back to the limit and the signal handling from before set.
    void lift()
    {
        if (!set_)
            return;
        set_ = false;
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, savedHandler_);
    }

private:
    bool set_ = false;
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
#endif
};
