// The Cyrillic Windows code page (1251) against Unicode and UTF-8, for the 8-bit texts of the
// data file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The character of a code page 1251 byte. Every byte has one; the one byte the code page
// leaves unassigned (0x98) stands for U+0098.
char16_t decodeCp1251Byte(unsigned char byte);
// The code page 1251 byte of a character, or -1 when the code page cannot hold it.
int encodeCp1251Char(char32_t c);

// Appends the UTF-8 form of the character c (at most U+10FFFF, no surrogate).
void appendUtf8Char(std::string& out, char32_t c);
// Reads the UTF-8 character at text[i] into c, advancing i past it; false for a malformed
// sequence (an overlong form, a surrogate, beyond U+10FFFF, a missing continuation byte).
bool decodeUtf8Char(std::string_view text, size_t& i, char32_t& c);

// Code page 1251 bytes as UTF-8.
std::string cp1251ToUtf8(std::string_view bytes);

// The result of reading UTF-8 text into code page 1251.
struct Utf8Conversion {
    bool valid = true;         // false when the bytes are no well-formed UTF-8
    char32_t unheld = 0;       // the first character the code page cannot hold, or 0
    bool ok() const { return valid && unheld == 0; }
};
// Converts UTF-8 text to code page 1251 into out (replacing its content); out holds what
// could be converted.
Utf8Conversion utf8ToCp1251(std::string_view text, std::string& out);
// True when text is well-formed UTF-8 and holds at least one character beyond ASCII.
bool looksLikeUtf8(std::string_view text);

// A text file saved as UTF-8 (starting with a byte-order mark, or well-formed UTF-8 holding a
// character beyond ASCII) converted in place to code page 1251, the mark left out, length
// becoming the new length; a character the code page cannot hold, or a malformed sequence after
// a mark, becomes '?'. False, with the text as it was, for any other text.
bool utf8FileToCp1251(char* text, size_t& length);
