// InjectedFailure: makes one operation of the platform layer fail with a system error while
// the object lives, the way a full disk or a refused permission change would, for root too.
#pragma once

#include "vLib/vplatform.h"

class InjectedFailure {
public:
    // The first passes calls of operation succeed; every later one fails with error.
    InjectedFailure(vPlatform::Operation operation, int error, unsigned passes = 0)
    {
        operation_ = operation;
        error_ = error;
        passes_ = passes;
        vPlatform::setFailureHook(&fail);
    }
    InjectedFailure(const InjectedFailure&) = delete;
    InjectedFailure& operator=(const InjectedFailure&) = delete;
    ~InjectedFailure() { vPlatform::setFailureHook(nullptr); }

private:
    static int fail(vPlatform::Operation operation)
    {
        if (operation != operation_)
            return 0;
        if (passes_ > 0) {
            --passes_;
            return 0;
        }
        return error_;
    }

    static inline vPlatform::Operation operation_{};
    static inline int error_ = 0;
    static inline unsigned passes_ = 0;
};
