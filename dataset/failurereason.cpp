#include "dataset/failurereason.h"

#include "vLib/vplatform.h"

vString failureReason(const char* file, const char* what, int systemError)
{
    vString reason;
    if (systemError == vPlatform::errorNotRegularFile) {
        format(reason, "%s: is not a regular file", file);
        return reason;
    }
    format(reason, "%s: %s", file, what);
    if (systemError != 0) {
        vString system;
        vPlatform::errorMessage(systemError, system);
        reason.append(": ").append(system);
    }
    return reason;
}
