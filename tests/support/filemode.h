// The permission bits of a file, and what a read-only file shows once the program has made it
// writable for its owner.
#pragma once

#include <string>

#include <sys/stat.h>

// The file's permission bits, or ~0u when it cannot be read.
inline unsigned permissionBits(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 0777) : ~0u;
}

// A 0444 file after the owner's write permission was added. Windows keeps one read-only flag,
// shown in every class of the mode.
#ifdef _WIN32
constexpr unsigned readOnlyMadeOwnerWritable = 0666;
#else
constexpr unsigned readOnlyMadeOwnerWritable = 0644;
#endif
