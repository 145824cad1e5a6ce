// Whole-file writes and reads of test fixture files, byte for byte.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

// Writes bytes to path (replacing the file) and returns path.
inline std::string writeFixture(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

inline std::string readFixture(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
