/*
 * Lists the entries of a directory that match a name pattern and the wanted kinds, reading through
 * a replaceable file system. The finder splits its pattern into directory and name, opens the
 * listing at the first findNext, and then pulls entries until one passes the filter. The disk file
 * system keeps the scan in a vFindState and reports an entry's name first, its kind only when
 * fillEntry is called. The finder owns the file system only if it created it.
 */
#include "vLib/vfindfile.h"

#include <cstring>
#include <new>

void vFileEntry::clear()
{
    kind = 0;
    name.clear();
}

vFindState::~vFindState()
{
    vPlatform::closeDirectory(scan);
}

vDiskFileSystem::vDiskFileSystem()
    : vFileSystem(vPlatform::separator == '/' ? uint32_t(slashSeparator) : 0u)
{
}

vFindState* vDiskFileSystem::open(const vString& directory)
{
    if (!vPlatform::pathExists(directory.text()))
        return nullptr;
    vFindState* state = new (std::nothrow) vFindState;
    if (!state)
        return nullptr;
    state->searchPath = directory;
    state->searchPath.makeAbsolute().addTrailingSeparator();
    return state;
}

void vDiskFileSystem::close(vFindState*& state)
{
    delete state;
    state = nullptr;
}

bool vDiskFileSystem::next(vFindState* state, vFileEntry& entry)
{
    if (!state)
        return false;
    // The cleared kind stays 0 here, which tells the finder to call fillEntry before it filters.
    entry.clear();
    // A first search that failed is not repeated: the listing stays ended.
    if (!state->started) {
        state->started = true;
        state->scan = vPlatform::openDirectory(state->searchPath.text());
    }
    return vPlatform::nextDirectoryEntry(state->scan, entry.name, state->isDirectory);
}

bool vDiskFileSystem::fillEntry(const vString&, vFindState* state, vFileEntry& entry)
{
    if (!state)
        return false;
    // Uses what the last next stored in the state, so it describes that entry only.
    entry.kind = state->isDirectory ? findDirectories : findFiles;
    return true;
}

vString vDiskFileSystem::currentDirectory()
{
    vString directory;
    vPlatform::currentDirectory(directory);
    return directory;
}

bool vDiskFileSystem::changeDirectory(const char* path)
{
    vString directory(path);
    directory.removeTrailingSeparator();
    return vPlatform::changeDirectory(directory.text());
}

vFileFinder::vFileFinder(const char* pattern, uint32_t flags, vFileSystem* fileSystem)
    : flags_(flags), fileSystem_(fileSystem)
{
    if (!fileSystem_) {
        // Without storage for it the finder finds nothing.
        fileSystem_ = new (std::nothrow) vDiskFileSystem;
        ownsFileSystem_ = true;
        if (!fileSystem_)
            return;
    }
    vString path(pattern);
    path.setUnixStyle(fileSystem_->fsFlags & vFileSystem::slashSeparator);
    path.namePart(namePattern_);
    path.directoryPart(directory_);
    // A relative directory is resolved now, so a later change of the current directory does not
    // move the search.
    directory_.makeAbsolute(fileSystem_->currentDirectory().text()).removeTrailingSeparator();
}

vFileFinder::~vFileFinder()
{
    // The state is closed through the file system, so this must come before the file system is
    // deleted.
    close();
    if (ownsFileSystem_)
        delete fileSystem_;
}

bool vFileFinder::accept() const
{
    // findExclude shares the flag word but alters name matching; it is masked out so that it
    // cannot count as a kind.
    return ((flags_ & ~uint32_t(findExclude)) & entry_.kind) != 0;
}

bool vFileFinder::findNext()
{
    if (!fileSystem_)
        return false;
    // The disk file system's close nulls the state, so a findNext after close starts the listing
    // again.
    if (!findState_) {
        findState_ = fileSystem_->open(directory_);
        if (!findState_)
            return false;
    }
    while (fileSystem_->next(findState_, entry_))
        if (acceptRaw())
            return true;
    return false;
}

void vFileFinder::close()
{
    if (findState_)
        fileSystem_->close(findState_);
}

vString vFileFinder::fullPath() const
{
    vString path(directory_);
    path.addTrailingSeparator();
    return path.append(entry_.name);
}

bool vFileFinder::acceptRaw()
{
    // Remembered because fillEntry may change kind, and the test further down must know whether it
    // has already run.
    const bool unfilled = entry_.kind == 0;
    if (unfilled && !fileSystem_->fillEntry(directory_, findState_, entry_))
        return false;
    // Only "." is dropped here; ".." goes on to the pattern like other names.
    if (!accept() || std::strcmp(entry_.name.text(), ".") == 0)
        return false;

    // A name without extension is tested with a final '.', so that README matches *.*.
    // The '.' is appended rather than set as the extension: for a name such as .profile,
    // whose only '.' is its first character, setting an empty extension would leave ".".
    vString candidate(entry_.name);
    candidate.setUnixStyle(directory_.isUnixStyle());
    vString extension;
    const char* pattern = namePattern_.text();
    const bool endsWithDot = candidate.lastIndexOf('.') == int32_t(candidate.length()) - 1;
    // A pattern without wildcards is compared with the bare name, so README still finds README.
    if (candidate.extension(extension).isEmpty() && std::strpbrk(pattern, "*#?") && !endsWithDot)
        candidate.append('.');
    if (!candidate.matchesAny(pattern, fileSystem_->fsFlags & vFileSystem::caseSensitive,
                              flags_ & findExclude))
        return false;

    // A file system that sets the kind in next has the rest filled in only for entries that
    // matched.
    if (!unfilled)
        fileSystem_->fillEntry(directory_, findState_, entry_);
    // Added after matching, so the pattern sees the bare name; fullPath of a directory therefore
    // ends with a separator.
    if (entry_.kind == findDirectories)
        entry_.name.append(directory_.separator());
    return true;
}
