// ImportFile: an export file read back a window at a time, so that memory holds a window of
// it and not the whole file while its lines are read.
#pragma once

#include "vLib/vfilestrm.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ImportFile {
public:
    // The bytes the window holds beyond the position, unless the file ends sooner: a line
    // shorter than this is whole in the window.
    static constexpr size_t ahead = size_t(1) << 16;

    // Opens the file at path and reads its first window. False with the reason when it is
    // there but larger than the import takes or cannot be read; false with an empty reason
    // when there is no such file.
    bool open(const std::string& path, std::string& reason);

    // The bytes from the position to the window's end.
    std::string_view window() const { return std::string_view(buffer_).substr(at_, end_ - at_); }
    // Whether the window reaches the file's end.
    bool atEnd() const { return read_ == size_; }
    // Moves the position on by bytes of the window (window() then starts after them) and
    // reads on where fewer than ahead bytes are left. False when reading failed.
    bool consume(size_t bytes);
    // Reads the rest of the file into the window, for a line longer than ahead, which no
    // export writes. False when reading failed.
    bool readRest();
    // Back to the file's start. False when reading failed.
    bool rewind();
    // Why reading failed.
    const std::string& reason() const { return reason_; }

private:
    // Moves the window to the buffer's start, makes the buffer hold at least bytes, and fills
    // it from the file.
    bool readOn(size_t bytes);

    vFileStream stream_;
    std::string path_;
    std::string buffer_;
    size_t at_ = 0;
    size_t end_ = 0;
    int64_t size_ = 0;
    int64_t read_ = 0;
    std::string reason_;
};
