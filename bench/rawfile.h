// The floors of the file benchmarks: a plain read of a file, and a plain write of as many
// bytes, synced to the disk when asked.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

inline constexpr size_t rawChunk = 0x10000;

inline void rawRead(const std::filesystem::path& path)
{
    std::vector<char> buffer(rawChunk);
    const int fd = open(path.c_str(), O_RDONLY);
    size_t total = 0;
    ssize_t n;
    while ((n = read(fd, buffer.data(), rawChunk)) > 0)
        total += size_t(n);
    close(fd);
    benchmark::DoNotOptimize(total);
}

inline void rawWrite(const std::filesystem::path& path, size_t bytes, bool sync)
{
    std::vector<char> buffer(rawChunk, 'x');
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (size_t done = 0; done < bytes;) {
        const size_t n = bytes - done < rawChunk ? bytes - done : rawChunk;
        if (write(fd, buffer.data(), n) != ssize_t(n))
            std::abort();
        done += n;
    }
    if (sync)
        fsync(fd);
    close(fd);
}
