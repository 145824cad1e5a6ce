/*
 * Converts text between code page 1251 and UTF-8, with Unicode code points in between. ASCII and
 * the run U+0410 to U+044F are mapped by arithmetic; the 64 bytes between them go through a table,
 * indexed when decoding and searched in a sorted copy when encoding. The conversions of whole
 * texts loop over the single-character functions and rely on decodeUtf8Char to advance the index
 * on success and leave it alone on failure.
 */
#include "vLib/vcodepage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Characters of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr std::array<char16_t, 64> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

using Pair = std::pair<char16_t, unsigned char>;

// The 64 characters of upperHalf with their bytes, ordered by character for a binary search.
const std::array<Pair, 64>& encodeTable()
{
    // Built once, at the first call, and shared by later ones.
    static const std::array<Pair, 64> table = [] {
        std::array<Pair, 64> pairs;
        for (int i = 0; i < 64; ++i)
            pairs[i] = {upperHalf[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    return table;
}

} // namespace

void appendUtf8Char(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // Two bytes carry 5 and 6 bits: U+0410 gives 0xC0 | 0x10 and 0x80 | 0x10, that is D0 90.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool decodeUtf8Char(std::string_view text, size_t& i, char32_t& c)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    // The smallest character that needs this length; a smaller result means an overlong form.
    char32_t least = 0;
    if (lead < 0x80) {
        c = lead;
        ++i;
        return true;
    }
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return false;
    }
    // The lead and its extra bytes must all fit: with E2 at i and extra 2, three remaining bytes
    // pass and two fail.
    if (text.size() - i <= size_t(extra))
        return false;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
        if ((next & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (next & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, and F4 90 80 80 to 0x110000; both are refused here. c
    // may then hold a rejected value, but i has not moved.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    i += size_t(extra) + 1;
    return true;
}

char16_t decodeCp1251Byte(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    return upperHalf[byte - 0x80];
}

int encodeCp1251Char(char32_t c)
{
    if (c < 0x80)
        return int(c);
    if (c >= 0x0410 && c <= 0x044F)
        return int(0xC0 + (c - 0x0410));
    if (c > 0xFFFF)
        return -1;
    const auto& table = encodeTable();
    // Byte 0 sorts before the table's bytes, so the bound lands on the character's own pair if
    // there is one: U+20AC finds 0x88.
    const auto it = std::lower_bound(table.begin(), table.end(), Pair{char16_t(c), 0});
    return it != table.end() && it->first == c ? it->second : -1;
}

std::string cp1251ToUtf8(std::string_view bytes)
{
    std::string out;
    // Two bytes per character is only a starting size; some table characters, such as U+20AC, take
    // three.
    out.reserve(bytes.size() * 2);
    for (const char b : bytes)
        appendUtf8Char(out, decodeCp1251Byte(static_cast<unsigned char>(b)));
    return out;
}

Utf8Conversion utf8ToCp1251(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    Utf8Conversion result;
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        if (!decodeUtf8Char(text, i, c)) {
            result.valid = false;
            return result;
        }
        const int byte = encodeCp1251Char(c);
        if (byte < 0) {
            // Only the first such character is reported. The loop goes on, so out gets the later
            // characters and a malformed sequence further on still clears valid. Zero can mean
            // none because U+0000 itself converts.
            if (result.unheld == 0)
                result.unheld = c;
            continue;
        }
        out += char(byte);
    }
    return result;
}

bool looksLikeUtf8(std::string_view text)
{
    bool beyondAscii = false;
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        if (!decodeUtf8Char(text, i, c))
            return false;
        beyondAscii = beyondAscii || c >= 0x80;
    }
    return beyondAscii;
}

bool utf8FileToCp1251(char* text, size_t& length)
{
    const std::string_view whole(text, length);
    const bool marked = whole.substr(0, 3) == "\xEF\xBB\xBF";
    // Without a mark the whole text is checked before the first byte is overwritten, so a refusal
    // leaves it as it was.
    if (!marked && !looksLikeUtf8(whole))
        return false;
    // Each character takes at least one byte: what is written never overtakes what is read.
    size_t out = 0;
    for (size_t i = marked ? 3 : 0; i < length;) {
        char32_t c = 0;
        int byte = '?';
        if (decodeUtf8Char(whole, i, c)) {
            byte = encodeCp1251Char(c);
            if (byte < 0)
                byte = '?';
        } else {
            // Only text after a mark can get here. Skipping a single byte lets decoding resume at
            // the next one: C3 41 becomes "?A".
            ++i;
        }
        text[out++] = char(byte);
    }
    length = out;
    return true;
}
