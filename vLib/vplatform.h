// The operating-system calls of the library, one implementation file per platform;
// nothing else in the library includes a system header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class vString;

namespace vPlatform {

#ifdef _WIN32
constexpr char separator = '\\';
#else
constexpr char separator = '/';
#endif

// Open-mode bits of the library's file interface (the runtime library's values).
enum : uint32_t {
    modeWriteOnly = 0x0001,
    modeReadWrite = 0x0002,
    modeAppend = 0x0008,
    modeCreate = 0x0100,
    modeTruncate = 0x0200,
    modeExclusive = 0x0400,
    modeBinary = 0x8000,
};

// Paths are UTF-8 on Windows, where each call hands them to the system as UTF-16 (a long
// absolute one in the extended-length form); elsewhere they are the bytes the system takes.

// The arguments of the program (argv[0] first) in the encoding of the library's paths: on
// Windows read from the wide command line, as argv holds them in the ANSI code page. False when
// one cannot be represented.
bool programArguments(int argc, char** argv, std::vector<std::string>& out);
// Writes text (UTF-8) to stream: on Windows a console gets it in UTF-16 through the console
// itself, whatever its code page; anything else gets the bytes. False when not all of it went out.
bool writeText(std::FILE* stream, std::string_view text);

// The executable of the running process, of any length; false when unknown.
bool modulePath(vString& out);
// The current working directory, of any length; false when unknown.
bool currentDirectory(vString& out);
bool changeDirectory(const char* path);
// True when something exists at path (the runtime library's access with mode 0).
bool pathExists(const char* path);
// Creates one directory level, readable only by its owner.
bool makeDirectory(const char* path);
bool removeDirectory(const char* path);
// Removes one file; a symbolic link is removed itself, never its target.
bool removeFile(const char* path);
// True when path is a directory itself, not a symbolic link to one.
bool isRealDirectory(const char* path);
// True when path is a directory (not a symbolic link) owned by the running user.
bool isOwnDirectory(const char* path);
// True when path is a directory of the running user (not a link) that holds a regular file
// named marker (not a link either).
bool isMarkedDirectory(const char* path, const char* marker);
// Deletes the directory with everything below it, as far as it can; true when the directory
// itself is gone. A link is never followed, not even one that takes a directory's place while
// the tree is removed: it is removed itself. A path that is a link removes nothing.
bool removeTree(const char* path);
// The system's directory for temporary files; false when it names none.
bool temporaryDirectory(vString& out);
// The value of an environment variable, or null.
const char* environment(const char* name);
uint32_t processId();
// False only when no process with that identifier exists.
bool processRuns(uint32_t id);

// For tests: a hook asked before each operation below; a nonzero result is the system error
// number the operation then fails with, doing nothing. No hook is set in the programs.
// createFile is an exclusive create, openForReading an open without write access.
enum class Operation { writeFile, setFileMode, syncFolder, syncFile, createFile, openForReading, setFileOwner };
using FailureHook = int (*)(Operation operation);
void setFailureHook(FailureHook hook);
// The error the hook gives for operation (0 without a hook).
int injectedFailure(Operation operation);

// The system error number of the last failed call, and its text.
int lastError();
void errorMessage(int error, vString& out);
// The error of an open that found something other than a regular file; its text is
// "is not a regular file".
constexpr int errorNotRegularFile = 0x10000;
// The error of a lock another program holds; its text is "is being written by another program".
constexpr int errorLocked = 0x10001;
// The error of a file another program holds open or locked against the access asked for
// (Windows: a sharing or lock violation); its text is "is in use by another program".
constexpr int errorInUse = 0x10002;
// The error of a path that the system's encoding cannot hold; its text is
// "has a name that is not well-formed Unicode".
constexpr int errorInvalidName = 0x10003;
// True for the errors above, whose text says what the file is: a reason gives it in place of
// what failed ("<file>: is in use by another program").
bool describesFile(int error);

// Low-level files over descriptors; mode is a set of the bits above, permission is used
// for a created file. Each returns -1 (or false) on failure. An exclusive create
// (modeCreate with modeExclusive) never follows a link: a link at path fails it as an existing
// file would, and nothing is done to what the link points to.
// Only regular files are opened: the open never waits (a FIFO or a device is opened without
// blocking), and what the descriptor turns out to be is checked on the descriptor itself;
// anything else is closed again with errorNotRegularFile.
int openFile(const char* path, uint32_t mode, uint32_t permission);
int64_t readFile(int descriptor, void* buffer, size_t n);
// Writes all n bytes unless an error occurs; returns the bytes written.
int64_t writeFile(int descriptor, const void* buffer, size_t n);
int64_t seekFile(int descriptor, int64_t offset, int origin);
bool closeFile(int descriptor);
// Forces the file's data to the disk; an interrupted call is made again.
bool syncFile(int descriptor);
// Asks the system to start writing the file's changed data to the disk without waiting for
// it, so that a later syncFile has less left to do: a hint, which forces nothing (nothing on
// Windows).
void startWriteback(int descriptor);
// The permission bits of a file, and their change.
bool fileMode(const char* path, uint32_t& mode);
bool setFileMode(const char* path, uint32_t mode);
// Gives the open file exactly the permission bits of mode (Windows: the owner's write bit
// decides its read-only flag, which a file opened for writing does not have).
bool setOpenFileMode(int descriptor, uint32_t mode);
// Gives the open file the owner and group that path has, as far as the system lets the running
// user: false only when path has none to give (Windows keeps the creator as the owner: true).
// kept says whether both were given.
bool setOpenFileOwner(int descriptor, const char* path, bool& kept);
// The number of names (hard links) of the regular file at path, links followed; 0 when path
// names no regular file.
uint32_t linkCount(const char* path);
// Cuts or extends the open file to size bytes.
bool truncateFile(int descriptor, int64_t size);
// Adds the owner's write permission to an existing file.
bool addOwnerWrite(const char* path);
// Renames from over to, replacing to in one step (Windows: written through to the disk). On
// POSIX the storage of the file replaced is given back to the file system on a thread of its
// own after the rename, which the call does not wait for.
bool replaceFile(const char* from, const char* to);
// Forces the names in the folder that holds path to the disk, so that a rename into it
// survives a crash (nothing to do on Windows, where the rename was written through).
bool syncFolder(const char* path);
// The path of the file path names, with every symbolic link in it followed (Windows links
// are not followed). False when path names nothing; out is then path as it is.
bool resolvePath(const char* path, vString& out);

// False when path, or a link in the chain of links it leads through, is a symbolic link that
// belongs neither to the running user nor to the owner of the folder it is in: the rule the
// kernel's protected_symlinks applies in sticky folders, so that a link another user planted
// is never written through (true on Windows, whose links are not followed).
bool linksAreTrusted(const char* path);

// What tells one state of a file from another without reading it: the file itself (device
// and file number), its size and modification time, and (POSIX) the time of its last change of
// any kind, which no program can set back.
struct FileStamp {
    uint64_t device = 0;
    uint64_t file = 0;
    uint64_t size = 0;
    int64_t modified = 0; // nanoseconds since the epoch (Windows: since 1601)
    int64_t changed = 0; // nanoseconds since the epoch; 0 on Windows
    bool operator==(const FileStamp&) const = default;
};
bool fileStamp(int descriptor, FileStamp& out);
// The stamp of the file path names, links followed; false when there is none.
bool pathStamp(const char* path, FileStamp& out);

// One writer at a time among the programs that take this lock before they rewrite the file
// at path (POSIX: an advisory lock on the folder that holds it; Windows: a lock file beside it
// that no one else can open and that goes with the lock). Waits up to waitMilliseconds while
// another holds it. The lock, or -1 with lastError errorLocked when another still holds it
// (another error when it cannot be taken at all). Two locks of one process exclude each other
// as well.
intptr_t lockForWriting(const char* path, uint32_t waitMilliseconds);
void unlockForWriting(intptr_t lock);

// Raw directory listing: every entry the system reports, "." and ".." included.
struct DirectoryScan;
DirectoryScan* openDirectory(const char* path);
// The next entry's name and whether it is a directory (a symbolic link never is).
bool nextDirectoryEntry(DirectoryScan* scan, vString& name, bool& isDirectory);
void closeDirectory(DirectoryScan* scan);

} // namespace vPlatform
