/*
 * Makes values fit to show inside a message: control characters become visible escapes, code page
 * 1251 becomes UTF-8, and long values are cut with their size added. messageValue() and
 * quotedText() share escapeOf(), but only messageValue() cuts.
 */
#include "dataset/messagetext.h"

#include "vLib/vcodepage.h"

namespace {
bool isContinuation(char c)
{
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The escape of a control character, or null for any other byte.
const char* escapeOf(char c, char* buffer)
{
    switch (c) {
    case '\t':
        return "\\t";
    case '\r':
        return "\\r";
    case '\n':
        return "\\n";
    case '\0':
        return "\\0";
    default:
        break;
    }
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as plain, so UTF-8 sequences pass through intact.
    if (u >= 0x20 && u != 0x7F)
        return nullptr;
    static const char digits[] = "0123456789ABCDEF";
    // These four characters and the final zero need a buffer of 5 bytes, which the next such call
    // overwrites. Byte 0x1B takes digits[1] and digits[11], giving \x1B.
    buffer[0] = '\\';
    buffer[1] = 'x';
    buffer[2] = digits[u >> 4];
    buffer[3] = digits[u & 0xF];
    buffer[4] = 0;
    return buffer;
}
}

std::string messageValue(std::string_view value, bool utf8, size_t length)
{
    if (length == 0)
        return "an empty field";
    // Only the beginning is looked at: a code page 1251 byte is at most three bytes of UTF-8.
    const std::string_view head = value.substr(0, 4 * shownCharacters);
    // Four bytes is also the longest UTF-8 character, so one split by the cut lies beyond the last
    // character shown.
    const std::string text = utf8 ? std::string(head) : cp1251ToUtf8(head);
    std::string shown;
    size_t characters = 0;
    size_t at = 0;
    char escape[5];
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (isContinuation(c)) {
            shown += c;
            continue;
        }
        // Reached only at a character's first byte, so the last character shown keeps all its
        // bytes.
        if (characters == shownCharacters)
            break;
        ++characters;
        if (const char* escaped = escapeOf(c, escape))
            shown += escaped;
        else
            shown += c;
    }
    // value may hold just the beginning of the length bytes, so it is not enough that the loop
    // reached the end of text.
    const bool whole = at == text.size() && head.size() == length;
    if (!whole)
        shown += "... (" + groupedNumber(length) + " bytes)";
    return shown;
}

std::string groupedNumber(uint64_t n)
{
    const std::string digits = std::to_string(n);
    std::string grouped;
    const size_t length = digits.size();
    for (size_t i = 0; i < length; ++i) {
        // For 1234567, commas go before i = 1 and i = 4, where 6 and 3 digits remain: 1,234,567.
        if (i > 0 && (length - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string quotedText(std::string_view cp1251)
{
    // Appended, not "\"" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) of a literal + std::string.
    std::string text = "\"";
    char escape[5];
    for (const char c : cp1251ToUtf8(cp1251)) {
        if (const char* escaped = escapeOf(c, escape))
            text += escaped;
        else
            text += c;
    }
    text += '"';
    return text;
}
