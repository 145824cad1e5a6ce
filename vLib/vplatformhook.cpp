// The failure hook of the platform layer, shared by every platform.
#include "vLib/vplatform.h"

namespace vPlatform {

namespace {
FailureHook failureHook = nullptr;
}

void setFailureHook(FailureHook hook)
{
    failureHook = hook;
}

int injectedFailure(Operation operation)
{
    return failureHook ? failureHook(operation) : 0;
}

} // namespace vPlatform
