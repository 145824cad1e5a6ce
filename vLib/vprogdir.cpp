/*
 * Works out the folder that relative settings names start from. The override lives in a
 * function-local static that programDirectory reads on each call; empty means the executable's
 * folder.
 */
#include "vLib/vprogdir.h"

namespace {
vString& overriddenFolder()
{
    static vString folder;
    return folder;
}
}

vString programDirectory()
{
    vString folder;
    if (!overriddenFolder().isEmpty())
        folder = overriddenFolder();
    else
        modulePath().directoryPart(folder);
    folder.addTrailingSeparator();
    return folder;
}

void setProgramDirectory(const char* folder)
{
    vString& stored = overriddenFolder();
    stored = folder;
    if (!stored.isEmpty())
        stored.makeAbsolute().addTrailingSeparator();
}
