#include "parametertext.h"

#include <charconv>

namespace {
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
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // "0x" counts as a prefix only when a hexadecimal digit follows; otherwise the 0 is the number.
    if (hex && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digitValue(p[2], true) >= 0)
        p += 2;
    const unsigned base = hex ? 16 : 10;
    uint64_t v = 0;
    const char* first = p;
    for (int d; (d = digitValue(*p, hex)) >= 0; ++p) {
        v = v * base + unsigned(d);
        if (v > 0xFFFFFFFFull)
            return false;
    }
    if (p == first)
        return false;
    value = negative ? uint32_t(0u - uint32_t(v)) : uint32_t(v);
    return true;
}

// Without printf: the fill formats millions of cells, and printf would be most of its cost.
char* formatParameter(uint32_t value, bool hex, char* text)
{
    if (hex) {
        static constexpr char digits[] = "0123456789ABCDEF";
        for (int i = 7; i >= 0; --i, value >>= 4)
            text[i] = digits[value & 0xF];
        text[8] = 0;
        return text;
    }
    char* end = std::to_chars(text, text + parameterTextSize - 1, value).ptr;
    *end = 0;
    return text;
}
