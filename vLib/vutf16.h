// UTF-8 against UTF-16 for the paths and texts handed to the Windows API: the program keeps
// them in UTF-8 and converts them at the system's boundary.
#pragma once

#include <string>
#include <string_view>

// UTF-8 text as UTF-16 into out; false (out empty) when text is no well-formed UTF-8.
bool utf8ToUtf16(std::string_view text, std::u16string& out);
// UTF-16 text as UTF-8 into out; false (out empty) when text holds an unpaired surrogate,
// which no UTF-8 text can hold.
bool utf16ToUtf8(std::u16string_view text, std::string& out);

// Paths from this many characters on are given to the system in the extended-length form.
constexpr size_t extendedPathFrom = 248;
// The extended-length form of a full path, which the system takes at any length: "\\?\" before
// a path with a drive letter ("C:\..."), "\\?\UNC\" in place of the "\\" of a network path
// ("\\server\share\..."). Any other path (relative, or a device or prefixed one) stays as it is.
// fullPath must be normalized already (backslashes only, no "." or ".." parts), as the system
// does not normalize a path of that form.
std::u16string extendedLengthPath(std::u16string_view fullPath);
