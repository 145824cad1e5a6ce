// Encodes UTF-8 test texts (ASCII and Russian letters) into code page 1251 or 866.
#pragma once

#include <string>

// Decodes two-byte UTF-8 sequences and shifts each code point into the chosen code page, giving ?
// for one outside А..я, Ё and ё.
enum class CodePage { win1251, dos866 };

inline std::string encode(const std::string& utf8, CodePage page)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // A last byte without a partner is copied as it is, which keeps the ++i below inside the
        // string.
        if (lead < 0x80 || i + 1 == utf8.size()) {
            out += char(lead);
            continue;
        }
        const unsigned code = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
        unsigned byte = '?';
        const bool win = page == CodePage::win1251;
        // 866 splits the alphabet: п (0x43F) becomes 0xAF, but р (0x440) becomes 0xE0.
        if (code >= 0x410 && code <= 0x44F)
            byte = win ? code - 0x410 + 0xC0 : code < 0x440 ? code - 0x410 + 0x80 : code - 0x440 + 0xE0;
        else if (code == 0x401)
            byte = win ? 0xA8 : 0xF0;
        else if (code == 0x451)
            byte = win ? 0xB8 : 0xF1;
        out += char(byte);
    }
    return out;
}
