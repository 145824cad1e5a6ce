#include "vLib/vsystem.h"

#include "vLib/vfindfile.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
const vProcessTempDir* currentTempDir = nullptr;

// The names a process tries for its scratch directory, the first of them the plain number.
constexpr uint32_t scratchNames = 100;

// The number that the name's leading hexadecimal digits spell, read as strtoul reads it with
// base 16, kept within 32 bits.
uint32_t leadingHexNumber(const char* name)
{
    const unsigned long long number = std::strtoull(name, nullptr, 16);
    return number > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(number);
}

// The scratch directory name of process id at attempt, after folder: the id in eight
// hexadecimal digits, after the first attempt followed by "-" and the attempt's number.
void scratchName(vString& name, const char* folder, uint32_t id, uint32_t attempt)
{
    if (attempt == 0)
        format(name, "%s%08X", folder, id);
    else
        format(name, "%s%08X-%u", folder, id, attempt);
}

// The attempt whose name the directory listed has (as the finder lists it, with a separator
// after it), for process id; scratchNames when it is none (another spelling of the number,
// or another name).
uint32_t scratchAttempt(const vString& listed, uint32_t id)
{
    vString name(listed);
    name.removeTrailingSeparator();
    const char* dash = std::strchr(name.text(), '-');
    const uint32_t attempt = dash ? uint32_t(std::strtoul(dash + 1, nullptr, 10)) : 0;
    if (attempt >= scratchNames)
        return scratchNames;
    vString canonical;
    scratchName(canonical, "", id, attempt);
    return std::strcmp(canonical.text(), name.text()) == 0 ? attempt : scratchNames;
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
    // The temporary folder is shared with other users and with the user's own folders: only
    // a directory this process has just made is used. A name that is taken is left alone,
    // and the next of the process's names is tried.
    const vString temp = tempPath();
    bool made = false;
    for (uint32_t attempt = 0; attempt < scratchNames && !made; ++attempt) {
        scratchName(*this, temp.text(), processId(), attempt);
        made = vPlatform::makeDirectory(text());
    }
    if (!made) {
        clear();
        return;
    }
    currentTempDir = this;
    // The mark that a later sweep looks for.
    vString marker(*this);
    marker.addTrailingSeparator().append(markerName);
    const int descriptor = vPlatform::openFile(
        marker.text(), vPlatform::modeWriteOnly | vPlatform::modeCreate | vPlatform::modeExclusive, 0600);
    if (descriptor >= 0)
        vPlatform::closeFile(descriptor);
}

vProcessTempDir::~vProcessTempDir()
{
    // A directory this instance made goes, also when a later instance is the current one.
    if (!isEmpty())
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
            if (id == 0 || vPlatform::processRuns(id))
                continue;
            const uint32_t attempt = scratchAttempt(finder.name(), id);
            if (attempt < scratchNames) {
                stale.add(id);
                stale.add(attempt);
            }
        }
    }
    // The directory removed is a name the number's process would make, spelled as it makes
    // it, and only when this program marked it: a folder of the user's that merely has such
    // a name stays.
    vString directory;
    for (uint32_t i = 0; i + 1 < stale.count(); i += 2) {
        scratchName(directory, temp.text(), stale.item(i), stale.item(i + 1));
        if (vPlatform::isMarkedDirectory(directory.text(), markerName))
            removeTree(directory.text());
    }
}

const vProcessTempDir* processTempDir()
{
    return currentTempDir;
}
