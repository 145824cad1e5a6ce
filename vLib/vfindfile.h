// vFileFinder: lists the entries of one directory whose names match a pattern, through a
// vFileSystem (vDiskFileSystem for the local disk).
#pragma once

#include "vLib/vstring.h"

namespace vPlatform {
struct DirectoryScan;
}

// Finder flags; the kind bits of vFileEntry are the same values.
enum : uint32_t {
    findExclude = 1,
    findDirectories = 2,
    findFiles = 4,
};

// One entry of a listing: kind 0 (not yet filled), findDirectories or findFiles, and the
// name without its directory; an accepted directory's name ends with the separator.
class vFileEntry : public vObject {
public:
    void clear();

    uint32_t kind = 0;
    vString name;
};

// An open listing of one directory on the local disk.
class vFindState : public vObject {
public:
    ~vFindState() override;

    // The directory, absolute and with a trailing separator.
    vString searchPath;
    // The system's listing; none until the first raw entry is read.
    vPlatform::DirectoryScan* scan = nullptr;
    bool started = false;
    // Whether the raw entry last read is a directory (a symbolic link never is).
    bool isDirectory = false;
};

// Where a finder reads directories from.
class vFileSystem : public vObject {
public:
    enum : uint32_t {
        caseSensitive = 1,
        slashSeparator = 2,
    };

    explicit vFileSystem(uint32_t flags) : fsFlags(flags) {}

    // A new listing of directory, or none when it cannot be listed; the caller closes it.
    virtual vFindState* open(const vString& directory) = 0;
    // Ends the listing, frees it and sets state to none.
    virtual void close(vFindState*& state) = 0;
    // Clears entry and reads the next raw entry's name into it; false when there is none.
    virtual bool next(vFindState* state, vFileEntry& entry) = 0;
    // Fills entry's kind from the raw entry last read; false when it cannot.
    virtual bool fillEntry(const vString& directory, vFindState* state, vFileEntry& entry) = 0;
    // The directory that relative paths are taken from.
    virtual vString currentDirectory() = 0;
    virtual bool changeDirectory(const char* path) = 0;

    uint32_t fsFlags;
};

// The local disk: names compared without regard to case, the platform's separator.
class vDiskFileSystem : public vFileSystem {
public:
    vDiskFileSystem();

    vFindState* open(const vString& directory) override;
    void close(vFindState*& state) override;
    bool next(vFindState* state, vFileEntry& entry) override;
    bool fillEntry(const vString& directory, vFindState* state, vFileEntry& entry) override;
    vString currentDirectory() override;
    // Takes a trailing separator off path before changing to it.
    bool changeDirectory(const char* path) override;
};

class vFileFinder : public vObject {
public:
    // pattern: a directory part and a name pattern (alternatives separated by ';'); a
    // relative directory is taken from the file system's current directory now. With no
    // file system the finder makes a disk file system of its own.
    vFileFinder(const char* pattern, uint32_t flags, vFileSystem* fileSystem = nullptr);
    vFileFinder(const vFileFinder&) = delete;
    vFileFinder& operator=(const vFileFinder&) = delete;
    ~vFileFinder() override;

    // True when the current entry's kind passes the flags.
    virtual bool accept() const;
    // Advances to the next accepted entry; false when there is none (also when the
    // directory cannot be listed).
    virtual bool findNext();
    // Ends the listing; the next findNext starts again from the first entry.
    virtual void close();

    const vString& name() const { return entry_.name; }
    uint32_t kind() const { return entry_.kind; }
    // The directory, a separator, then the current entry's name.
    vString fullPath() const;
    // The pattern's directory part, absolute, without a trailing separator.
    const vString& directory() const { return directory_; }

private:
    bool acceptRaw();

    bool ownsFileSystem_ = false;
    uint32_t flags_;
    vString namePattern_;
    vFileSystem* fileSystem_;
    vFindState* findState_ = nullptr;
    vFileEntry entry_;
    vString directory_;
};
