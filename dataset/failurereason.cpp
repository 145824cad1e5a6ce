/*
 * Joins the file, what failed and the system's text into one line.
 */
#include "dataset/failurereason.h"

#include "vLib/vplatform.h"

vString failureReason(const char* file, const char* what, int systemError)
{
    vString reason;
    vString system;
    if (systemError != 0)
        vPlatform::errorMessage(systemError, system);
    // Tested first, because such an error also has a nonzero number and would take the next
    // branch.
    if (vPlatform::describesFile(systemError))
        format(reason, "%s: %s", file, system.text());
    else if (systemError != 0)
        format(reason, "%s: %s: %s", file, what, system.text());
    else
        format(reason, "%s: %s", file, what);
    return reason;
}
