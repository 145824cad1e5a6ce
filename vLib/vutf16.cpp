/*
 * Converts text between UTF-8 and UTF-16 a character at a time, and puts full paths into the
 * extended-length form. Both converters clear out first and clear it again when they fail, so no
 * half-converted text is left behind.
 */
#include "vLib/vutf16.h"

#include "vLib/vcodepage.h"

bool utf8ToUtf16(std::string_view text, std::u16string& out)
{
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        if (!decodeUtf8Char(text, i, c)) {
            out.clear();
            return false;
        }
        if (c < 0x10000) {
            out += char16_t(c);
        } else {
            // A character beyond 0xFFFF becomes two units: U+1F600 less 0x10000 is 0xF600, whose
            // upper bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return true;
}

bool utf16ToUtf8(std::u16string_view text, std::string& out)
{
    out.clear();
    // Three bytes per unit is the most needed: a surrogate pair takes four for its two units.
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // The ++i steps over the low half, so that the loop does not meet it again as an
            // unpaired one.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (high || low) {
            out.clear();
            return false;
        }
        appendUtf8Char(out, c);
    }
    return true;
}

std::u16string extendedLengthPath(std::u16string_view fullPath)
{
    const auto isLetter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (fullPath.size() >= 3 && isLetter(fullPath[0]) && fullPath[1] == u':' && fullPath[2] == u'\\')
        return u"\\\\?\\" + std::u16string(fullPath);
    // "\\?\" and "\\.\" paths are prefixed already or name devices.
    if (fullPath.size() >= 3 && fullPath.substr(0, 2) == u"\\\\" && fullPath[2] != u'?' && fullPath[2] != u'.')
        return u"\\\\?\\UNC\\" + std::u16string(fullPath.substr(2));
    return std::u16string(fullPath);
}
