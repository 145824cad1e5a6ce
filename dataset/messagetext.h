// How a value read from a file or pasted by the user appears in a message: a few dozen
// characters at most, whatever the value holds, so that no message grows with the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The most characters of a value a message shows.
constexpr size_t shownCharacters = 40;

// value as UTF-8 for a message (value is code page 1251 unless utf8): the control characters
// escaped (\t, \r, \n, \0, the others as \xNN), at most shownCharacters characters of it; a
// longer one is cut at a character boundary and followed by "... (N bytes)". length is the
// whole value's length in bytes, where value is only its beginning. An empty value is
// "an empty field".
std::string messageValue(std::string_view value, bool utf8, size_t length);
inline std::string messageValue(std::string_view value, bool utf8)
{
    return messageValue(value, utf8, value.size());
}

// A caption or name (code page 1251) as UTF-8 in double quotes, whole, its control characters
// escaped as in messageValue, so that it stays on its line: "Rate of fire", "Line\none".
std::string quotedText(std::string_view cp1251);

// n in decimal with a comma between groups of three digits: 1,234,567.
std::string groupedNumber(uint64_t n);
