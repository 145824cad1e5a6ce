/*
 * Turns typed cell text into a number, a number back into cell text, and a refusal into a
 * sentence. checkParameterText copies its text into a zero-terminated buffer and leaves the
 * decision to scanParameter, while checkNameText looks only at the bytes. refusalText builds its
 * sentence from parameterRule or nameRule and writes the numbers with formatParameter. Nothing is
 * kept between calls.
 */
#include "dataset/parametertext.h"

#include <algorithm>
#include <charconv>

namespace {
// The terminating zero gives -1 like any other non-digit, so the digit loop in scanParameter stops
// at the end of the text.
int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
}

bool scanParameter(const char* text, bool hex, uint32_t& value)
{
    const char* p = text;
    while (isSpace(*p))
        ++p;
    if (*p == '+')
        ++p;
    // p[1] is read only once p[0] is known to be '0', so the look ahead never passes the
    // terminating zero.
    if (hex && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        p += 2;
    const unsigned base = hex ? 16 : 10;
    uint64_t v = 0;
    const char* first = p;
    for (int d; (d = digitValue(*p, hex)) >= 0; ++p) {
        v = v * base + unsigned(d);
        // Checked after every digit, so v * base cannot overflow 64 bits: 4294967296 is refused at
        // its last digit.
        if (v > 0xFFFFFFFFull)
            return false;
    }
    // Also refuses a lone "+" or "0x", since first is set behind the sign and prefix.
    if (p == first)
        return false;
    while (isSpace(*p))
        ++p;
    if (*p != 0)
        return false;
    value = uint32_t(v);
    return true;
}

std::string parameterRule(bool hex, uint32_t max)
{
    char text[parameterTextSize];
    char* end = std::to_chars(text, text + sizeof text - 1, max, hex ? 16 : 10).ptr;
    // to_chars writes small letters; capitals match the cells formatParameter writes.
    if (hex)
        std::transform(text, end, text, [](char c) { return c >= 'a' ? char(c - 'a' + 'A') : c; });
    return std::string(hex ? "a hexadecimal number from 0 to " : "a whole number from 0 to ") + std::string(text, end);
}

const char* nameRule()
{
    return "a name of at most 255 characters of the Cyrillic Windows code page";
}

// Without printf: the fill formats millions of cells, and printf would be most of its cost.
char* formatParameter(uint32_t value, bool hex, char* text)
{
    if (hex) {
        static constexpr char digits[] = "0123456789ABCDEF";
        // Filled from the last digit backwards, always eight digits, so 31 becomes 0000001F.
        for (int i = 7; i >= 0; --i, value >>= 4)
            text[i] = digits[value & 0xF];
        text[8] = 0;
        return text;
    }
    // The ten digits of 4294967295 and the zero just fill parameterTextSize.
    char* end = std::to_chars(text, text + parameterTextSize - 1, value).ptr;
    *end = 0;
    return text;
}

CellRefusal checkParameterText(std::string_view text, bool hex, uint32_t& value)
{
    // Longer than any number with a sign and a prefix: no number the column takes.
    char copy[64];
    if (text.size() >= sizeof copy)
        return CellRefusal::NotANumber;
    text.copy(copy, text.size());
    copy[text.size()] = 0;
    return scanParameter(copy, hex, value) ? CellRefusal::None : CellRefusal::NotANumber;
}

CellRefusal checkNameText(std::string_view bytes, std::string_view held)
{
    if (bytes.size() > maxNameBytes)
        return CellRefusal::NameTooLong;
    // Where char is signed, a Cyrillic letter from 0x80 up would be negative without the cast and
    // count as a control character.
    for (const char c : bytes)
        if ((static_cast<unsigned char>(c) < 0x20 || c == 0x7F) && held.find(c) == std::string_view::npos)
            return CellRefusal::ControlCharacter;
    return CellRefusal::None;
}

std::string refusalText(CellRefusal refusal, std::string_view caption, bool hex, const CellNarrowing& narrowing)
{
    const std::string takes = std::string(caption) + " takes ";
    // formatParameter returns the buffer it is given, so the two numbers of one sentence need a
    // buffer each.
    const auto saved = [&] {
        char value[parameterTextSize];
        char stored[parameterTextSize];
        return std::string(formatParameter(narrowing.value, hex, value)) + " would be saved as " +
               formatParameter(narrowing.stored, hex, stored);
    };
    switch (refusal) {
    case CellRefusal::None:
        return {};
    case CellRefusal::NotANumber:
        return takes + parameterRule(hex, narrowing.max);
    case CellRefusal::NameTooLong:
    case CellRefusal::OutsideCodePage:
        return takes + nameRule();
    case CellRefusal::ControlCharacter:
        return takes + "no control characters";
    case CellRefusal::FixedCell:
        return std::string(caption) + " is never changed";
    case CellRefusal::AboveRange:
        return takes + parameterRule(hex, narrowing.max) + ": " + saved();
    case CellRefusal::OddNumber:
        return std::string(caption) + " stores even numbers only: " + saved();
    }
    return {};
}
