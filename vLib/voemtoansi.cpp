// Code page 866 (DOS Cyrillic) to code page 1251 (Windows Cyrillic).
#include "vLib/vstring.h"

namespace {
// Bytes 0x80..0xFF of code page 866 in code page 1251; a byte with no counterpart there
// (box drawing, bullet operator, square root, black square) maps to itself.
unsigned char oemByte(unsigned char c)
{
    if (c >= 0x80 && c <= 0xAF)
        return c + 0x40; // А..Я, а..п
    if (c >= 0xE0 && c <= 0xEF)
        return c + 0x10; // р..я
    static const unsigned char tail[16] = {
        0xA8, 0xB8, 0xAA, 0xBA, 0xAF, 0xBF, 0xA1, 0xA2, // Ё ё Є є Ї ї Ў ў
        0xB0, 0xF9, 0xB7, 0xFB, 0xB9, 0xA4, 0xFE, 0xA0, // ° ∙ · √ № ¤ ■ no-break space
    };
    if (c >= 0xF0)
        return tail[c - 0xF0];
    return c;
}
}

vString& vString::oemToAnsi()
{
    char* p = items();
    for (uint32_t i = 0; p && i < length(); ++i)
        p[i] = char(oemByte(static_cast<unsigned char>(p[i])));
    return *this;
}
