#include "vLib/vsystem.h"

#include "vLib/vfindfile.h"

#include <cstdlib>
#include <new>

namespace {
const vProcessTempDir* currentTempDir = nullptr;

// The number that the name's leading hexadecimal digits spell, read as strtoul reads it with
// base 16, kept within 32 bits.
uint32_t leadingHexNumber(const char* name)
{
    const unsigned long long number = std::strtoull(name, nullptr, 16);
    return number > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(number);
}
}

vString tempPath()
{
    vString path;
    if (!vPlatform::temporaryDirectory(path)) {
        const char* temp = vPlatform::environment("TEMP");
        const char* tmp = vPlatform::environment("TMP");
        if (temp && vPlatform::pathExists(temp))
            path = temp;
        else if (tmp && vPlatform::pathExists(tmp))
            path = tmp;
        else
            modulePath().directoryPart(path);
    }
    return path.addTrailingSeparator();
}

uint32_t processId()
{
    return vPlatform::processId();
}

bool removeFile(const char* path)
{
    return vPlatform::removeFile(path);
}

bool removeDirectory(const char* path)
{
    return vPlatform::removeDirectory(path);
}

bool removeFiles(const char* pattern)
{
    // The full paths first: nothing is deleted while the listing is open.
    vObjectArray files;
    {
        vFileFinder finder(pattern, findFiles);
        while (finder.findNext())
            if (vString* path = new (std::nothrow) vString(finder.fullPath()); path && !files.add(path))
                delete path;
    }
    for (uint32_t i = 0; i < files.count(); ++i)
        removeFile(static_cast<const vString*>(files.item(i))->text());
    return true;
}

bool removeTree(const char* path)
{
    return vPlatform::removeTree(path);
}

vProcessTempDir::vProcessTempDir()
{
    sweepStale();
    format(*this, "%s%08X", tempPath().text(), processId());
    // The temporary folder is shared with other users: a directory of this name that was
    // there already serves only when it is a real directory of the running user.
    if (!vPlatform::makeDirectory(text()) && !vPlatform::isOwnDirectory(text())) {
        clear();
        return;
    }
    currentTempDir = this;
    // The mark that a later sweep looks for; the exclusive create never follows a link that
    // is there already, and a mark left by an earlier process of this number is kept.
    vString marker(*this);
    marker.addTrailingSeparator().append(markerName);
    const int descriptor = vPlatform::openFile(
        marker.text(), vPlatform::modeWriteOnly | vPlatform::modeCreate | vPlatform::modeExclusive, 0600);
    if (descriptor >= 0)
        vPlatform::closeFile(descriptor);
}

vProcessTempDir::~vProcessTempDir()
{
    if (currentTempDir == this)
        sweepStale();
}

void vProcessTempDir::sweepStale()
{
    currentTempDir = nullptr;
    if (!isEmpty() && vPlatform::isOwnDirectory(text()))
        removeTree(text());

    const vString temp = tempPath();
    vArray<uint32_t> stale;
    {
        vFileFinder finder((temp + "*.*").text(), findDirectories);
        while (finder.findNext()) {
            const uint32_t id = leadingHexNumber(finder.name().text());
            if (id != 0 && !vPlatform::processRuns(id))
                stale.add(id);
        }
    }
    // The directory removed is the canonical name of the number, not the name listed, and
    // only when this program made it: a folder of the user's that merely has such a name
    // stays.
    vString directory;
    for (uint32_t i = 0; i < stale.count(); ++i) {
        format(directory, "%s%08X", temp.text(), stale.item(i));
        if (vPlatform::isMarkedDirectory(directory.text(), markerName))
            removeTree(directory.text());
    }
}

const vProcessTempDir* processTempDir()
{
    return currentTempDir;
}
