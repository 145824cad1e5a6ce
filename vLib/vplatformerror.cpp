// The texts of the platform layer's errors, shared by every platform.
#include "vLib/vplatform.h"

#include "vLib/vstring.h"

#include <cstring>

namespace vPlatform {

// True for the codes whose errorMessage text has the file as its subject, so it reads on after a
// path, as vSettingsFile::refuse prints it: "<path>: is not a regular file".
bool describesFile(int error)
{
    return error == errorNotRegularFile || error == errorLocked || error == errorInUse || error == errorInvalidName;
}

void errorMessage(int error, vString& out)
{
    switch (error) {
    case errorNotRegularFile:
        out.assign("is not a regular file");
        break;
    case errorLocked:
        out.assign("is being written by another program");
        break;
    case errorInUse:
        out.assign("is in use by another program");
        break;
    case errorInvalidName:
        out.assign("has a name that is not well-formed Unicode");
        break;
    default:
        // Any other code is taken as an errno value.
        out.assign(std::strerror(error));
        break;
    }
}

} // namespace vPlatform
