// The library's operating-system calls on Windows: Win32 and the runtime library's file functions.
#include "vLib/vplatform.h"

#include "vLib/vstring.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <new>
#include <string>
#include <sys/stat.h>

#include <windows.h>

namespace vPlatform {

// The library's open modes are the runtime library's flag values, so they pass through as they are.
static_assert(modeWriteOnly == _O_WRONLY && modeReadWrite == _O_RDWR && modeAppend == _O_APPEND
              && modeCreate == _O_CREAT && modeTruncate == _O_TRUNC && modeExclusive == _O_EXCL
              && modeBinary == _O_BINARY);

namespace {
constexpr DWORD pathLimit = 1024;
constexpr uint32_t ownerWrite = 0200;

// One call of _read or _write moves at most this many bytes (their count is an unsigned int
// and their result an int).
constexpr size_t chunkLimit = size_t(INT_MAX) & ~size_t(0xFFFF);

// A directory of its own, not a junction or symbolic link to one.
bool isPlainDirectory(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
        && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Opens the directory itself (a junction or link is opened as the link, not followed) and
// keeps it from being renamed or removed by anyone while the handle is open, so that its path
// leads to it and nowhere else; INVALID_HANDLE_VALUE when path is no plain directory. (The
// listing access makes the handle take part in sharing, which one for its attributes alone
// would not; without FILE_SHARE_DELETE no one can open it for the rename or the removal.)
HANDLE holdPlainDirectory(const char* path)
{
    HANDLE handle = ::CreateFileA(path, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return handle;
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle, &info) || !isPlainDirectory(info.dwFileAttributes)) {
        ::CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

bool removeHeldTree(const char* path);

// Removes path: a plain directory with everything below it; a file, a junction or a link of
// either kind itself (RemoveDirectoryA takes a junction away without its target).
void removeEntry(const char* path)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (isPlainDirectory(attributes) && removeHeldTree(path))
        return;
    if (!::DeleteFileA(path))
        ::RemoveDirectoryA(path);
}

// Removes the plain directory path with everything below it, holding it while it is emptied.
bool removeHeldTree(const char* path)
{
    HANDLE held = holdPlainDirectory(path);
    if (held == INVALID_HANDLE_VALUE)
        return false;
    vString folder(path);
    folder.addTrailingSeparator();
    // Nothing is removed while the directory is being listed.
    vObjectArray paths;
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + "*.*").text(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do
            if (std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0)
                if (vString* entry = new (std::nothrow) vString(folder + found.cFileName); entry && !paths.add(entry))
                    delete entry;
        while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    for (uint32_t i = 0; i < paths.count(); ++i)
        removeEntry(static_cast<const vString*>(paths.item(i))->text());
    ::CloseHandle(held);
    return ::RemoveDirectoryA(path) != 0;
}

// Win32 failures are reported through errno like the runtime library's, so that lastError and
// errorMessage speak of one kind of number.
void setErrnoFromWin32(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        errno = ENOENT;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        errno = EACCES;
        break;
    case ERROR_NOT_SAME_DEVICE:
        errno = EXDEV;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
    case ERROR_FILENAME_EXCED_RANGE:
        errno = ENAMETOOLONG;
        break;
    default:
        errno = EIO;
        break;
    }
}
}

bool modulePath(vString& out)
{
    // A name that fills the buffer was cut short: the buffer grows until it fits with room
    // to spare (Windows' paths end at 32767 characters, far below the last size tried).
    for (DWORD size = 256; size <= 0x100000; size *= 2) {
        char* buffer = new (std::nothrow) char[size];
        if (!buffer)
            break;
        const DWORD n = ::GetModuleFileNameA(nullptr, buffer, size);
        const bool whole = n > 0 && n < size;
        if (whole)
            out.assign(buffer);
        delete[] buffer;
        if (whole)
            return true;
        if (n == 0)
            break;
    }
    out.clear();
    return false;
}

bool currentDirectory(vString& out)
{
    // With no buffer the runtime library allocates one as long as the path needs.
    char* path = ::_getcwd(nullptr, 0);
    out.assign(path ? path : "");
    std::free(path);
    return path != nullptr;
}

bool changeDirectory(const char* path)
{
    return ::_chdir(path) == 0;
}

bool pathExists(const char* path)
{
    return ::_access(path, 0) == 0;
}

bool makeDirectory(const char* path)
{
    // The new directory takes the access rights of its parent; the temporary folder is the user's own.
    return ::_mkdir(path) == 0;
}

bool removeDirectory(const char* path)
{
    return ::_rmdir(path) == 0;
}

bool removeFile(const char* path)
{
    return std::remove(path) == 0;
}

bool isRealDirectory(const char* path)
{
    return isPlainDirectory(::GetFileAttributesA(path));
}

bool isOwnDirectory(const char* path)
{
    // The temporary folder is per user on Windows; what is left to rule out is a reparse point
    // that leads elsewhere.
    return isRealDirectory(path);
}

bool isMarkedDirectory(const char* path, const char* marker)
{
    // The temporary folder is per user on Windows, as for isOwnDirectory.
    vString markerPath(path);
    markerPath.addTrailingSeparator().append(marker);
    const DWORD attributes = ::GetFileAttributesA(markerPath.text());
    return isRealDirectory(path) && attributes != INVALID_FILE_ATTRIBUTES
        && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

bool removeTree(const char* path)
{
    // A trailing separator would make the check look through a junction.
    vString directory(path);
    directory.removeTrailingSeparator();
    return removeHeldTree(directory.text());
}

bool temporaryDirectory(vString& out)
{
    char buffer[pathLimit + 1];
    const DWORD n = ::GetTempPathA(pathLimit + 1, buffer);
    // Zero is failure; a larger count is the buffer size the path would need.
    if (n == 0 || n > pathLimit) {
        out.clear();
        return false;
    }
    out.assign(buffer);
    return true;
}

const char* environment(const char* name)
{
    return std::getenv(name);
}

uint32_t processId()
{
    return uint32_t(::GetCurrentProcessId());
}

bool processRuns(uint32_t id)
{
    HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, DWORD(id));
    if (process) {
        ::CloseHandle(process);
        return true;
    }
    // Only an identifier that names no process is refused as a parameter; a refused access
    // means the process runs.
    return ::GetLastError() != ERROR_INVALID_PARAMETER;
}

int lastError()
{
    return errno;
}

void errorMessage(int error, vString& out)
{
    out.assign(error == errorNotRegularFile ? "is not a regular file"
               : error == errorLocked       ? "is being written by another program"
                                            : std::strerror(error));
}

int openFile(const char* path, uint32_t mode, uint32_t permission)
{
    // An exclusive create is CREATE_NEW, which fails on a link as on any existing name.
    const bool reading = !(mode & (modeWriteOnly | modeReadWrite | modeAppend));
    const bool creating = (mode & modeCreate) && (mode & modeExclusive);
    if (reading || creating)
        if (const int error = injectedFailure(reading ? Operation::openForReading : Operation::createFile)) {
            errno = error;
            return -1;
        }
    const int pmode = (permission & ownerWrite) ? _S_IREAD | _S_IWRITE : _S_IREAD;
    const int descriptor = ::_open(path, int(mode) | _O_BINARY | _O_NOINHERIT, pmode);
    if (descriptor < 0)
        return -1;
    // A device name (CON, NUL, COM1) opens a device, not a file.
    struct _stat64 info;
    if (::_fstat64(descriptor, &info) != 0 || !(info.st_mode & _S_IFREG)) {
        ::_close(descriptor);
        errno = errorNotRegularFile;
        return -1;
    }
    return descriptor;
}

int64_t readFile(int descriptor, void* buffer, size_t n)
{
    return ::_read(descriptor, buffer, unsigned(n < chunkLimit ? n : chunkLimit));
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
        const size_t part = n - done < chunkLimit ? n - done : chunkLimit;
        const int put = ::_write(descriptor, bytes + done, unsigned(part));
        if (put <= 0)
            break;
        done += size_t(put);
    }
    return int64_t(done);
}

int64_t seekFile(int descriptor, int64_t offset, int origin)
{
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    return ::_lseeki64(descriptor, offset, whence);
}

bool closeFile(int descriptor)
{
    return ::_close(descriptor) == 0;
}

bool syncFile(int descriptor)
{
    int result;
    do {
        const int error = injectedFailure(Operation::syncFile);
        errno = error;
        result = error ? -1 : ::_commit(descriptor);
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

bool fileMode(const char* path, uint32_t& mode)
{
    struct _stat64 info;
    if (::_stat64(path, &info) != 0)
        return false;
    mode = uint32_t(info.st_mode & 0777);
    return true;
}

bool setFileMode(const char* path, uint32_t mode)
{
    // Windows keeps one read-only flag: the owner's write bit decides it.
    return ::_chmod(path, (mode & ownerWrite) ? _S_IREAD | _S_IWRITE : _S_IREAD) == 0;
}

bool setOpenFileMode(int, uint32_t)
{
    // Windows keeps one read-only flag, and a file open for writing is not read-only.
    if (const int error = injectedFailure(Operation::setFileMode)) {
        errno = error;
        return false;
    }
    return true;
}

bool setOpenFileOwner(int, const char* path, bool& kept)
{
    // The file's owner is the one who made it; its access follows the folder's rules.
    kept = injectedFailure(Operation::setFileOwner) == 0;
    return pathExists(path);
}

bool addOwnerWrite(const char* path)
{
    uint32_t mode = 0;
    return fileMode(path, mode) && ((mode & ownerWrite) || setFileMode(path, mode | ownerWrite));
}

bool replaceFile(const char* from, const char* to)
{
    // Windows refuses to replace a read-only file, where POSIX asks only the folder: the flag
    // of the old file is cleared for the move, and set again when the move fails.
    const DWORD attributes = ::GetFileAttributesA(to);
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)
        && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (readOnly)
        ::SetFileAttributesA(to, attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    // Write-through: the call returns once the new name is on the disk.
    if (::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = ::GetLastError();
    if (readOnly)
        ::SetFileAttributesA(to, attributes);
    setErrnoFromWin32(error);
    return false;
}

bool syncFolder(const char*)
{
    if (const int error = injectedFailure(Operation::syncFolder)) {
        errno = error;
        return false;
    }
    return true;
}

bool resolvePath(const char* path, vString& out)
{
    // Links of Windows (junctions, symbolic links) are not followed: the name is kept.
    out.assign(path);
    return pathExists(path);
}

bool linksAreTrusted(const char*)
{
    return true;
}

namespace {
// A UTF-8 path as the wide calls take it; empty when it is no valid UTF-8.
std::wstring widePath(const char* path)
{
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring wide(size_t(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), n);
    wide.resize(size_t(n - 1));
    return wide;
}

bool stampOf(HANDLE handle, FileStamp& out)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle, &info)) {
        setErrnoFromWin32(::GetLastError());
        return false;
    }
    out.device = info.dwVolumeSerialNumber;
    out.file = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    out.size = (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    const uint64_t ticks = (uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    out.modified = int64_t(ticks) * 100;
    return true;
}
}

bool fileStamp(int descriptor, FileStamp& out)
{
    const intptr_t handle = ::_get_osfhandle(descriptor);
    return handle != -1 && stampOf(reinterpret_cast<HANDLE>(handle), out);
}

bool pathStamp(const char* path, FileStamp& out)
{
    HANDLE handle = ::CreateFileW(widePath(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        setErrnoFromWin32(::GetLastError());
        return false;
    }
    const bool stamped = stampOf(handle, out);
    ::CloseHandle(handle);
    return stamped;
}

uint32_t linkCount(const char* path)
{
    HANDLE handle = ::CreateFileW(widePath(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = ::GetFileInformationByHandle(handle, &info);
    ::CloseHandle(handle);
    return known && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? uint32_t(info.nNumberOfLinks) : 0;
}

bool truncateFile(int descriptor, int64_t size)
{
    return ::_chsize_s(descriptor, size) == 0;
}

intptr_t lockForWriting(const char* path, uint32_t waitMilliseconds)
{
    // The lock file is shared with no one and goes when its handle is closed, also when the
    // program that holds it ends.
    const std::wstring lockFile = widePath(path) + L".lock";
    constexpr uint32_t pause = 20;
    for (uint32_t waited = 0;; waited += pause) {
        HANDLE handle = ::CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE)
            return reinterpret_cast<intptr_t>(handle);
        const DWORD error = ::GetLastError();
        // A lock file being deleted refuses access until it is gone.
        const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
        if (!held || waited >= waitMilliseconds) {
            if (held)
                errno = errorLocked;
            else
                setErrnoFromWin32(error);
            return -1;
        }
        ::Sleep(pause);
    }
}

void unlockForWriting(intptr_t lock)
{
    if (lock != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(lock));
}

struct DirectoryScan {
    HANDLE search;
    WIN32_FIND_DATAA found;
    bool pending; // found holds the first entry, not yet handed out
};

DirectoryScan* openDirectory(const char* path)
{
    vString pattern(path);
    pattern.addTrailingSeparator().append("*.*");
    DirectoryScan* scan = new (std::nothrow) DirectoryScan{};
    if (!scan)
        return nullptr;
    scan->search = ::FindFirstFileA(pattern.text(), &scan->found);
    if (scan->search == INVALID_HANDLE_VALUE) {
        delete scan;
        return nullptr;
    }
    scan->pending = true;
    return scan;
}

bool nextDirectoryEntry(DirectoryScan* scan, vString& name, bool& isDirectory)
{
    if (!scan)
        return false;
    if (!scan->pending && !::FindNextFileA(scan->search, &scan->found))
        return false;
    scan->pending = false;
    name.assign(scan->found.cFileName);
    isDirectory = isPlainDirectory(scan->found.dwFileAttributes);
    return true;
}

void closeDirectory(DirectoryScan* scan)
{
    if (!scan)
        return;
    ::FindClose(scan->search);
    delete scan;
}

} // namespace vPlatform
