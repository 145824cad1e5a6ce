// The library's operating-system calls on Windows: the wide (UTF-16) calls of Win32 and the
// runtime library, with the library's UTF-8 paths converted at each call. No path goes through
// the ANSI code page, whose "best fit" would map a character it lacks to a look-alike.
#include "vLib/vplatform.h"

#include "vLib/vstring.h"
#include "vLib/vutf16.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <map>
#include <mutex>
#include <new>
#include <sys/stat.h>

#include <windows.h>
#include <shellapi.h>

namespace vPlatform {

// The library's open modes are the runtime library's flag values, so they pass through as they are.
static_assert(modeWriteOnly == _O_WRONLY && modeReadWrite == _O_RDWR && modeAppend == _O_APPEND
              && modeCreate == _O_CREAT && modeTruncate == _O_TRUNC && modeExclusive == _O_EXCL
              && modeBinary == _O_BINARY);

namespace {
constexpr uint32_t ownerWrite = 0200;

// The path as the wide calls take it: UTF-16, and a long one made full and given the
// extended-length form, in which the system takes it at any length. False with errno set when
// path is no well-formed UTF-8 or cannot be made full.
bool widePath(const char* path, std::wstring& out)
{
    std::u16string text;
    if (!utf8ToUtf16(path, text)) {
        errno = errorInvalidName;
        return false;
    }
    out.assign(text.begin(), text.end());
    if (text.size() < extendedPathFrom || text.rfind(u"\\\\?\\", 0) == 0)
        return true;
    const DWORD size = ::GetFullPathNameW(out.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    const DWORD n = size ? ::GetFullPathNameW(out.c_str(), size, full.data(), nullptr) : 0;
    if (n == 0 || n >= size) {
        errno = ENAMETOOLONG;
        return false;
    }
    full.resize(n);
    const std::u16string extended = extendedLengthPath(std::u16string(full.begin(), full.end()));
    out.assign(extended.begin(), extended.end());
    return true;
}

// A name the system gave as UTF-8; false for one that UTF-8 cannot hold.
bool utf8Name(const wchar_t* name, size_t length, vString& out)
{
    std::string text;
    if (!utf16ToUtf8(std::u16string(name, name + length), text))
        return false;
    out.assign(text.c_str());
    return true;
}

// One call of _read or _write moves at most this many bytes (their count is an unsigned int
// and their result an int).
constexpr size_t chunkLimit = size_t(INT_MAX) & ~size_t(0xFFFF);

// A directory of its own, not a junction or symbolic link to one.
bool isPlainDirectory(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
        && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

DWORD attributesOf(const char* path)
{
    std::wstring wide;
    return widePath(path, wide) ? ::GetFileAttributesW(wide.c_str()) : INVALID_FILE_ATTRIBUTES;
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
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        errno = EEXIST;
        break;
    case ERROR_ACCESS_DENIED:
        errno = EACCES;
        break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        errno = errorInUse;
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
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        errno = EINVAL;
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        errno = ENOMEM;
        break;
    default:
        errno = EIO;
        break;
    }
}

// The result of a Win32 call that succeeded when ok, with errno set when it did not.
bool succeeded(BOOL ok)
{
    if (!ok)
        setErrnoFromWin32(::GetLastError());
    return ok != 0;
}

// Opens the directory itself (a junction or link is opened as the link, not followed) and
// keeps it from being renamed or removed by anyone while the handle is open, so that its path
// leads to it and nowhere else; INVALID_HANDLE_VALUE when path is no plain directory. (The
// listing access makes the handle take part in sharing, which one for its attributes alone
// would not; without FILE_SHARE_DELETE no one can open it for the rename or the removal.)
HANDLE holdPlainDirectory(const char* path)
{
    std::wstring wide;
    if (!widePath(path, wide))
        return INVALID_HANDLE_VALUE;
    HANDLE handle = ::CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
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
// either kind itself (RemoveDirectoryW takes a junction away without its target).
void removeEntry(const char* path)
{
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (isPlainDirectory(attributes) && removeHeldTree(path))
        return;
    std::wstring wide;
    if (widePath(path, wide) && !::DeleteFileW(wide.c_str()))
        ::RemoveDirectoryW(wide.c_str());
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
    DirectoryScan* scan = openDirectory(path);
    vString name;
    bool isDirectory = false;
    while (nextDirectoryEntry(scan, name, isDirectory))
        if (std::strcmp(name.text(), ".") != 0 && std::strcmp(name.text(), "..") != 0)
            if (vString* entry = new (std::nothrow) vString(folder + name); entry && !paths.add(entry))
                delete entry;
    closeDirectory(scan);
    for (uint32_t i = 0; i < paths.count(); ++i)
        removeEntry(static_cast<const vString*>(paths.item(i))->text());
    ::CloseHandle(held);
    std::wstring wide;
    return widePath(path, wide) && ::RemoveDirectoryW(wide.c_str()) != 0;
}

// True when another program holds path open without letting it be renamed or removed, which
// a rename over it reports only as a refused access.
bool heldAgainstReplacing(const std::wstring& path)
{
    HANDLE handle = ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// The handle of an open stream when it is a console, else null.
HANDLE consoleOf(std::FILE* stream)
{
    const intptr_t handle = ::_get_osfhandle(::_fileno(stream));
    DWORD mode = 0;
    if (handle == -1 || !::GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode))
        return nullptr;
    return reinterpret_cast<HANDLE>(handle);
}
}

bool programArguments(int, char**, std::vector<std::string>& out)
{
    out.clear();
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments)
        return false;
    bool all = true;
    for (int i = 0; i < count && all; ++i) {
        const std::wstring_view argument(arguments[i]);
        std::string text;
        all = utf16ToUtf8(std::u16string(argument.begin(), argument.end()), text);
        out.push_back(std::move(text));
    }
    ::LocalFree(arguments);
    return all;
}

bool writeText(std::FILE* stream, std::string_view text)
{
    HANDLE console = consoleOf(stream);
    std::u16string wide;
    if (!console || !utf8ToUtf16(text, wide))
        return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    // What the stream holds goes out first, in its order.
    std::fflush(stream);
    for (size_t done = 0; done < wide.size();) {
        const DWORD part = DWORD(std::min<size_t>(wide.size() - done, 0x4000));
        DWORD written = 0;
        if (!::WriteConsoleW(console, reinterpret_cast<const wchar_t*>(wide.data() + done), part, &written, nullptr)
            || written == 0)
            return false;
        done += written;
    }
    return true;
}

bool modulePath(vString& out)
{
    // A name that fills the buffer was cut short: the buffer grows until it fits with room
    // to spare (Windows' paths end at 32767 characters, far below the last size tried).
    for (DWORD size = 256; size <= 0x100000; size *= 2) {
        std::wstring buffer(size, L'\0');
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), size);
        if (n > 0 && n < size && utf8Name(buffer.data(), n, out))
            return true;
        if (n == 0 || n < size)
            break;
    }
    out.clear();
    return false;
}

bool currentDirectory(vString& out)
{
    // With no buffer the runtime library allocates one as long as the path needs.
    wchar_t* path = ::_wgetcwd(nullptr, 0);
    const bool known = path && utf8Name(path, std::wcslen(path), out);
    std::free(path);
    if (!known)
        out.clear();
    return known;
}

bool changeDirectory(const char* path)
{
    std::wstring wide;
    return widePath(path, wide) && ::_wchdir(wide.c_str()) == 0;
}

bool pathExists(const char* path)
{
    std::wstring wide;
    return widePath(path, wide) && ::_waccess(wide.c_str(), 0) == 0;
}

bool makeDirectory(const char* path)
{
    // The new directory takes the access rights of its parent; the temporary folder is the user's own.
    std::wstring wide;
    return widePath(path, wide) && succeeded(::CreateDirectoryW(wide.c_str(), nullptr));
}

bool removeDirectory(const char* path)
{
    std::wstring wide;
    return widePath(path, wide) && succeeded(::RemoveDirectoryW(wide.c_str()));
}

bool removeFile(const char* path)
{
    // A link to a file is a file of its own to DeleteFileW, removed without its target.
    std::wstring wide;
    return widePath(path, wide) && succeeded(::DeleteFileW(wide.c_str()));
}

bool isRealDirectory(const char* path)
{
    return isPlainDirectory(attributesOf(path));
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
    const DWORD attributes = attributesOf(markerPath.text());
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
    // The result is at most MAX_PATH + 1 characters long.
    wchar_t buffer[MAX_PATH + 2];
    const DWORD n = ::GetTempPathW(MAX_PATH + 2, buffer);
    if (n > 0 && n <= MAX_PATH + 1 && utf8Name(buffer, n, out))
        return true;
    out.clear();
    return false;
}

const char* environment(const char* name)
{
    // The values are kept in UTF-8, each as long as it stays the same.
    static std::mutex guard;
    static std::map<std::string, std::string> values;
    std::u16string wideName;
    if (!utf8ToUtf16(name, wideName))
        return nullptr;
    const wchar_t* value = ::_wgetenv(std::wstring(wideName.begin(), wideName.end()).c_str());
    vString text;
    if (!value || !utf8Name(value, std::wcslen(value), text))
        return nullptr;
    const std::lock_guard<std::mutex> lock(guard);
    std::string& kept = values[name];
    if (kept != text.text())
        kept = text.text();
    return kept.c_str();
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
    std::wstring wide;
    if (!widePath(path, wide))
        return -1;
    const DWORD access = (mode & modeReadWrite) ? GENERIC_READ | GENERIC_WRITE
        : (mode & modeWriteOnly)                ? GENERIC_WRITE
                                                : GENERIC_READ;
    const bool create = mode & modeCreate;
    const bool truncate = mode & modeTruncate;
    const DWORD disposition = create && (mode & modeExclusive) ? CREATE_NEW
        : create && truncate                                   ? CREATE_ALWAYS
        : create                                               ? OPEN_ALWAYS
        : truncate                                             ? TRUNCATE_EXISTING
                                                               : OPEN_EXISTING;
    // A created file without the owner's write permission is read-only, as the runtime
    // library's open makes it.
    const DWORD attributes = create && !(permission & ownerWrite) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    // Others may read and write the file meanwhile, as with the runtime library's open.
    HANDLE handle = ::CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  disposition, attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A directory refuses the access, as it is not opened as a file at all.
        const DWORD found = ::GetFileAttributesW(wide.c_str());
        if (error == ERROR_ACCESS_DENIED && found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_DIRECTORY))
            errno = errorNotRegularFile;
        else
            setErrnoFromWin32(error);
        return -1;
    }
    // A device name (CON, NUL, COM1) opens a device, not a file.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        errno = errorNotRegularFile;
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(handle);
        errno = errorNotRegularFile;
        return -1;
    }
    const int flags = int(mode & (modeWriteOnly | modeReadWrite | modeAppend)) | _O_BINARY;
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (descriptor < 0) {
        ::CloseHandle(handle);
        errno = EMFILE;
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

void startWriteback(int)
{
}

bool fileMode(const char* path, uint32_t& mode)
{
    std::wstring wide;
    struct _stat64 info;
    if (!widePath(path, wide) || ::_wstat64(wide.c_str(), &info) != 0)
        return false;
    mode = uint32_t(info.st_mode & 0777);
    return true;
}

bool setFileMode(const char* path, uint32_t mode)
{
    // Windows keeps one read-only flag: the owner's write bit decides it.
    std::wstring wide;
    return widePath(path, wide) && ::_wchmod(wide.c_str(), (mode & ownerWrite) ? _S_IREAD | _S_IWRITE : _S_IREAD) == 0;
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
    std::wstring source;
    std::wstring target;
    if (!widePath(from, source) || !widePath(to, target))
        return false;
    // Windows refuses to replace a read-only file, where POSIX asks only the folder: the flag
    // of the old file is cleared for the move, and set again when the move fails.
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)
        && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (readOnly)
        ::SetFileAttributesW(target.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    // Write-through: the call returns once the new name is on the disk.
    if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DWORD error = ::GetLastError();
    if (readOnly)
        ::SetFileAttributesW(target.c_str(), attributes);
    if (error == ERROR_ACCESS_DENIED && heldAgainstReplacing(target))
        error = ERROR_SHARING_VIOLATION;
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
    std::wstring wide;
    if (!widePath(path, wide))
        return false;
    HANDLE handle = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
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
    std::wstring wide;
    if (!widePath(path, wide))
        return 0;
    HANDLE handle = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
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
    std::wstring lockFile;
    if (!widePath((vString(path) + ".lock").text(), lockFile))
        return -1;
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
    WIN32_FIND_DATAW found;
    bool pending; // found holds the first entry, not yet handed out
};

DirectoryScan* openDirectory(const char* path)
{
    vString pattern(path);
    pattern.addTrailingSeparator().append("*");
    std::wstring wide;
    if (!widePath(pattern.text(), wide))
        return nullptr;
    DirectoryScan* scan = new (std::nothrow) DirectoryScan{};
    if (!scan)
        return nullptr;
    scan->search = ::FindFirstFileW(wide.c_str(), &scan->found);
    if (scan->search == INVALID_HANDLE_VALUE) {
        setErrnoFromWin32(::GetLastError());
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
    // A name that UTF-8 cannot hold (an unpaired surrogate) names nothing the library can
    // open: it is passed over.
    do {
        if (!scan->pending && !::FindNextFileW(scan->search, &scan->found))
            return false;
        scan->pending = false;
    } while (!utf8Name(scan->found.cFileName, std::wcslen(scan->found.cFileName), name));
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
