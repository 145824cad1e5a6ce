#include "vsystem.h"

#include "vfindfile.h"

#include <cstdlib>
#include <cstring>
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

// The full paths of the entries that pattern lists; the finder is gone when this returns,
// so nothing is deleted while a listing is open.
void listPaths(const vString& pattern, uint32_t flags, vObjectArray& paths)
{
    vFileFinder finder(pattern.text(), flags);
    const vString parent = vString("..") + pattern.separator();
    while (finder.findNext())
        if (std::strcmp(finder.name().text(), parent.text()) != 0)
            if (vString* path = new (std::nothrow) vString(finder.fullPath()); path && !paths.add(path))
                delete path;
}

const vString& pathAt(const vObjectArray& paths, uint32_t index)
{
    return *static_cast<const vString*>(paths.item(index));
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
    vObjectArray files;
    listPaths(pattern, findFiles, files);
    for (uint32_t i = 0; i < files.count(); ++i)
        removeFile(pathAt(files, i).text());
    return true;
}

bool removeTree(const char* path)
{
    // A trailing separator would make the check look through a link.
    vString directory(path);
    directory.removeTrailingSeparator();
    if (vPlatform::isRealDirectory(directory.text())) {
        vString pattern(path);
        pattern.addTrailingSeparator().append("*.*");
        vObjectArray subdirectories;
        listPaths(pattern, findDirectories, subdirectories);
        for (uint32_t i = 0; i < subdirectories.count(); ++i)
            removeTree(pathAt(subdirectories, i).text());
        removeFiles(pattern.text());
    }
    return removeDirectory(path);
}

vProcessTempDir::vProcessTempDir()
{
    sweepStale();
    format(*this, "%s%08X", tempPath().text(), processId());
    // The temporary folder is shared with other users: a directory of this name that was
    // there already serves only when it is a real directory of the running user.
    if (vPlatform::makeDirectory(text()) || vPlatform::isOwnDirectory(text()))
        currentTempDir = this;
    else
        clear();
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
    // The directory removed is the canonical name of the number, not the name listed.
    vString directory;
    for (uint32_t i = 0; i < stale.count(); ++i) {
        format(directory, "%s%08X", temp.text(), stale.item(i));
        if (vPlatform::isOwnDirectory(directory.text()))
            removeTree(directory.text());
    }
}

const vProcessTempDir* processTempDir()
{
    return currentTempDir;
}
