// The library's operating-system calls on POSIX systems.
#include "vLib/vplatform.h"

#include "vLib/vstring.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <new>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace vPlatform {

namespace {
int posixFlags(uint32_t mode)
{
    int flags = O_CLOEXEC;
    if (mode & modeReadWrite)
        flags |= O_RDWR;
    else if (mode & modeWriteOnly)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (mode & modeAppend)
        flags |= O_APPEND;
    if (mode & modeCreate)
        flags |= O_CREAT;
    if (mode & modeTruncate)
        flags |= O_TRUNC;
    if (mode & modeExclusive)
        flags |= O_EXCL | O_NOFOLLOW;
    return flags;
}

bool isDirectory(const char* path)
{
    struct stat info;
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// The directory name names in directory (or path itself with AT_FDCWD), opened only when it
// is a directory itself: a symbolic link in its place fails with ELOOP and is not followed.
int openRealDirectory(int directory, const char* name)
{
    return ::openat(directory, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

void removeEntries(int directory);

// Removes the entry name of the open directory, and everything below it when it is a
// directory: everything goes through the descriptor, never through a path that a link could
// redirect.
void removeEntry(int directory, const char* name)
{
    struct stat info;
    if (::fstatat(directory, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (S_ISDIR(info.st_mode)) {
        const int below = openRealDirectory(directory, name);
        if (below >= 0) {
            removeEntries(below);
            if (::unlinkat(directory, name, AT_REMOVEDIR) == 0 || errno != ENOTDIR)
                return;
        } else if (errno != ELOOP && errno != ENOTDIR) {
            return;
        }
        // Swapped for a link or a file since it was examined: that is removed itself.
    }
    ::unlinkat(directory, name, 0);
}

// Removes everything in the open directory and closes it.
void removeEntries(int directory)
{
    DIR* listing = ::fdopendir(directory);
    if (!listing) {
        ::close(directory);
        return;
    }
    // Nothing is removed while the directory is being listed.
    vObjectArray names;
    while (const dirent* entry = ::readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            if (vString* name = new (std::nothrow) vString(entry->d_name); name && !names.add(name))
                delete name;
    for (uint32_t i = 0; i < names.count(); ++i)
        removeEntry(::dirfd(listing), static_cast<const vString*>(names.item(i))->text());
    ::closedir(listing);
}
}

bool modulePath(vString& out)
{
    // The link's length is known only once it is read: the buffer grows until the whole
    // name fits with room to spare.
    for (size_t size = 256;; size *= 2) {
        char* buffer = new (std::nothrow) char[size];
        if (!buffer)
            break;
        const ssize_t n = ::readlink("/proc/self/exe", buffer, size);
        const bool whole = n >= 0 && size_t(n) < size;
        if (whole) {
            buffer[n] = 0;
            out.assign(buffer);
        }
        delete[] buffer;
        if (whole)
            return true;
        if (n < 0)
            break;
    }
    out.clear();
    return false;
}

bool currentDirectory(vString& out)
{
    // With no buffer the C library allocates one as long as the path needs.
    char* path = ::getcwd(nullptr, 0);
    out.assign(path ? path : "");
    std::free(path);
    return path != nullptr;
}

bool changeDirectory(const char* path)
{
    return ::chdir(path) == 0;
}

bool pathExists(const char* path)
{
    return ::access(path, F_OK) == 0;
}

bool makeDirectory(const char* path)
{
    return ::mkdir(path, 0700) == 0;
}

bool removeDirectory(const char* path)
{
    return ::rmdir(path) == 0;
}

bool removeFile(const char* path)
{
    return ::unlink(path) == 0;
}

bool isRealDirectory(const char* path)
{
    struct stat info;
    return ::lstat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool isOwnDirectory(const char* path)
{
    struct stat info;
    return ::lstat(path, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

bool isMarkedDirectory(const char* path, const char* marker)
{
    const int directory = openRealDirectory(AT_FDCWD, path);
    if (directory < 0)
        return false;
    struct stat info;
    struct stat markerInfo;
    const bool marked = ::fstat(directory, &info) == 0 && info.st_uid == ::geteuid()
        && ::fstatat(directory, marker, &markerInfo, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(markerInfo.st_mode);
    ::close(directory);
    return marked;
}

bool removeTree(const char* path)
{
    // A trailing separator would make the open look through a link.
    vString directory(path);
    directory.removeTrailingSeparator();
    const int descriptor = openRealDirectory(AT_FDCWD, directory.text());
    if (descriptor < 0)
        return false;
    removeEntries(descriptor);
    // A link put in the directory's place meanwhile is no directory to remove.
    return ::rmdir(directory.text()) == 0;
}

bool temporaryDirectory(vString& out)
{
    const char* tmpdir = ::getenv("TMPDIR");
    out.assign(tmpdir && *tmpdir && isDirectory(tmpdir) ? tmpdir : "/tmp");
    if (isDirectory(out.text()))
        return true;
    out.clear();
    return false;
}

const char* environment(const char* name)
{
    return ::getenv(name);
}

bool programArguments(int argc, char** argv, std::vector<std::string>& out)
{
    out.assign(argv, argv + argc);
    return true;
}

bool writeText(std::FILE* stream, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

uint32_t processId()
{
    return uint32_t(::getpid());
}

bool processRuns(uint32_t id)
{
    if (id > uint32_t(INT_MAX))
        return false;
    return ::kill(pid_t(id), 0) == 0 || errno != ESRCH;
}

int lastError()
{
    return errno;
}

int openFile(const char* path, uint32_t mode, uint32_t permission)
{
    const bool reading = !(mode & (modeWriteOnly | modeReadWrite | modeAppend));
    const bool creating = (mode & modeCreate) && (mode & modeExclusive);
    if (reading || creating)
        if (const int error = injectedFailure(reading ? Operation::openForReading : Operation::createFile)) {
            errno = error;
            return -1;
        }
    // A FIFO would block the open until a writer comes, a terminal would become the
    // controlling one: neither is waited for, and neither is kept.
    int descriptor;
    do
        descriptor = ::open(path, posixFlags(mode) | O_NONBLOCK | O_NOCTTY, mode_t(permission));
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        // A lease another process holds refuses the open without waiting, a running program
        // its own file.
        if (errno == EWOULDBLOCK || errno == ETXTBSY)
            errno = errorInUse;
        return -1;
    }
    struct stat info;
    const bool examined = ::fstat(descriptor, &info) == 0;
    if (!examined || !S_ISREG(info.st_mode)) {
        const int error = examined ? errorNotRegularFile : errno;
        ::close(descriptor);
        errno = error;
        return -1;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

int64_t readFile(int descriptor, void* buffer, size_t n)
{
    ssize_t got;
    do
        got = ::read(descriptor, buffer, n);
    while (got < 0 && errno == EINTR);
    return got;
}

int64_t writeFile(int descriptor, const void* buffer, size_t n)
{
    if (const int error = injectedFailure(Operation::writeFile)) {
        errno = error;
        return 0;
    }
    const char* bytes = static_cast<const char*>(buffer);
    size_t done = 0;
    while (done < n) {
        const ssize_t put = ::write(descriptor, bytes + done, n - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += size_t(put);
    }
    return int64_t(done);
}

int64_t seekFile(int descriptor, int64_t offset, int origin)
{
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    return ::lseek(descriptor, off_t(offset), whence);
}

bool closeFile(int descriptor)
{
    return ::close(descriptor) == 0;
}

bool syncFile(int descriptor)
{
    int result;
    do {
        const int error = injectedFailure(Operation::syncFile);
        errno = error;
        result = error ? -1 : ::fsync(descriptor);
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

void startWriteback(int descriptor)
{
#ifdef SYNC_FILE_RANGE_WRITE
    // Starts the write-out of every dirty page not already on its way; waits for none.
    ::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)descriptor;
#endif
}

bool fileMode(const char* path, uint32_t& mode)
{
    struct stat info;
    if (::stat(path, &info) != 0)
        return false;
    mode = uint32_t(info.st_mode & 07777);
    return true;
}

bool setFileMode(const char* path, uint32_t mode)
{
    return ::chmod(path, mode_t(mode)) == 0;
}

bool setOpenFileMode(int descriptor, uint32_t mode)
{
    if (const int error = injectedFailure(Operation::setFileMode)) {
        errno = error;
        return false;
    }
    return ::fchmod(descriptor, mode_t(mode)) == 0;
}

bool setOpenFileOwner(int descriptor, const char* path, bool& kept)
{
    kept = false;
    struct stat wanted;
    struct stat now;
    if (::stat(path, &wanted) != 0 || ::fstat(descriptor, &now) != 0)
        return false;
    if (const int error = injectedFailure(Operation::setFileOwner)) {
        errno = error;
        return true;
    }
    if (now.st_uid == wanted.st_uid && now.st_gid == wanted.st_gid) {
        kept = true;
        return true;
    }
    // Only root gives a file away; anyone gives it a group of their own. What is refused
    // stays the creator's.
    if (::fchown(descriptor, wanted.st_uid, wanted.st_gid) == 0) {
        kept = true;
        return true;
    }
    if (now.st_gid != wanted.st_gid) {
        // The group alone, then; where that is refused too, the creator's group stays.
        [[maybe_unused]] const int groupRefused = ::fchown(descriptor, uid_t(-1), wanted.st_gid);
    }
    return true;
}

uint32_t linkCount(const char* path)
{
    struct stat info;
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode) ? uint32_t(info.st_nlink) : 0;
}

bool truncateFile(int descriptor, int64_t size)
{
    return ::ftruncate(descriptor, off_t(size)) == 0;
}

bool addOwnerWrite(const char* path)
{
    uint32_t mode = 0;
    return fileMode(path, mode) && ((mode & S_IWUSR) || setFileMode(path, mode | S_IWUSR));
}

bool replaceFile(const char* from, const char* to)
{
    // The rename frees the blocks of the file replaced, which takes a while for a large one,
    // unless a descriptor still holds it: one is held across the rename and closed on a thread
    // of its own. The new file is in place and named once the rename returns; only the freeing
    // of the old one's storage waits, and a crash leaves that to the file system's recovery.
    const int replaced = ::open(to, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (::rename(from, to) != 0) {
        const int error = errno;
        if (replaced >= 0)
            ::close(replaced);
        errno = error;
        return false;
    }
    if (replaced >= 0) {
        try {
            std::thread([replaced] { ::close(replaced); }).detach();
        } catch (const std::system_error&) {
            ::close(replaced);
        }
    }
    return true;
}

bool syncFolder(const char* path)
{
    if (const int error = injectedFailure(Operation::syncFolder)) {
        errno = error;
        return false;
    }
    vString folder;
    vString(path).directoryPart(folder);
    const int directory = ::open(folder.isEmpty() ? "." : folder.text(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0)
        return false;
    const bool synced = ::fsync(directory) == 0;
    const int error = errno;
    ::close(directory);
    errno = error;
    return synced;
}

bool resolvePath(const char* path, vString& out)
{
    char* resolved = ::realpath(path, nullptr);
    const bool found = resolved != nullptr;
    out.assign(found ? resolved : path);
    std::free(resolved);
    return found;
}

bool linksAreTrusted(const char* path)
{
    vString link(path);
    // The kernel gives up on a chain of 40 links; so does this.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info;
        if (::lstat(link.text(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        vString folder;
        link.directoryPart(folder);
        struct stat folderInfo;
        if (info.st_uid != ::geteuid()
            && (::stat(folder.isEmpty() ? "." : folder.text(), &folderInfo) != 0 || info.st_uid != folderInfo.st_uid))
            return false;
        vString target;
        for (size_t size = 256;; size *= 2) {
            char* buffer = new (std::nothrow) char[size];
            if (!buffer)
                return false;
            const ssize_t n = ::readlink(link.text(), buffer, size);
            const bool whole = n >= 0 && size_t(n) < size;
            if (whole) {
                buffer[n] = 0;
                target.assign(buffer);
            }
            delete[] buffer;
            if (whole)
                break;
            if (n < 0)
                return false;
        }
        link = target.text()[0] == '/' ? target : folder + target;
    }
    return false;
}

namespace {
void stampOf(const struct stat& info, FileStamp& out)
{
    out.device = uint64_t(info.st_dev);
    out.file = uint64_t(info.st_ino);
    out.size = uint64_t(info.st_size);
    out.modified = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    out.changed = int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
}
}

bool fileStamp(int descriptor, FileStamp& out)
{
    struct stat info;
    if (::fstat(descriptor, &info) != 0)
        return false;
    stampOf(info, out);
    return true;
}

bool pathStamp(const char* path, FileStamp& out)
{
    struct stat info;
    if (::stat(path, &info) != 0)
        return false;
    stampOf(info, out);
    return true;
}

intptr_t lockForWriting(const char* path, uint32_t waitMilliseconds)
{
    vString folder;
    vString(path).directoryPart(folder);
    // A lock on the folder, not on the file: the file is replaced by a rename, the folder stays.
    const int directory = ::open(folder.isEmpty() ? "." : folder.text(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0)
        return -1;
    constexpr uint32_t pause = 20;
    for (uint32_t waited = 0;; waited += pause) {
        if (::flock(directory, LOCK_EX | LOCK_NB) == 0)
            return directory;
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= waitMilliseconds)
            break;
        const struct timespec step = {0, long(pause) * 1000000};
        ::nanosleep(&step, nullptr);
    }
    const int error = errno == EWOULDBLOCK ? errorLocked : errno;
    ::close(directory);
    errno = error;
    return -1;
}

void unlockForWriting(intptr_t lock)
{
    if (lock >= 0)
        ::close(int(lock));
}

struct DirectoryScan {
    DIR* directory;
    vString path;
};

DirectoryScan* openDirectory(const char* path)
{
    DIR* directory = ::opendir(path);
    if (!directory)
        return nullptr;
    DirectoryScan* scan = new (std::nothrow) DirectoryScan{directory, vString(path)};
    if (!scan) {
        ::closedir(directory);
        return nullptr;
    }
    scan->path.addTrailingSeparator();
    return scan;
}

bool nextDirectoryEntry(DirectoryScan* scan, vString& name, bool& isDirectory)
{
    if (!scan)
        return false;
    const dirent* entry = ::readdir(scan->directory);
    if (!entry)
        return false;
    name.assign(entry->d_name);
    struct stat info;
    const vString full = scan->path + entry->d_name;
    isDirectory = ::lstat(full.text(), &info) == 0 && S_ISDIR(info.st_mode);
    return true;
}

void closeDirectory(DirectoryScan* scan)
{
    if (!scan)
        return;
    ::closedir(scan->directory);
    delete scan;
}

} // namespace vPlatform
