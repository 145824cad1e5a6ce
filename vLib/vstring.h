// vString: 8-bit text (code page 1251) with a terminating zero, and the path operations.
#pragma once

#include "vLib/varray.h"
#include "vLib/vplatform.h"

#include <cstdarg>

// Folds one code page 1251 byte to its capital: small Cyrillic letters, small io, a..z.
inline unsigned char foldUpper(unsigned char c)
{
    if (c >= 0xE0)
        return c - 0x20;
    if (c == 0xB8)
        return 0xA8;
    if (c >= 'a' && c <= 'z')
        return c - ('a' - 'A');
    return c;
}

class vString : public vArray<char> {
public:
    vString();
    vString(const char* t); // NOLINT: texts convert to strings implicitly
    vString(const vString& s);
    explicit vString(char c);
    vString(uint32_t limit, uint32_t delta);
    vString& operator=(const vString& s) { return assign(s); }
    vString& operator=(const char* t) { return assign(t); }

    bool read(vStream& stream) override;
    bool write(vStream& stream) override;

    uint32_t length() const { return count() > 0 ? count() - 1 : 0; }
    bool isEmpty() const { return count() < 2; }
    // The zero-terminated characters; never null.
    const char* text() const;
    char item(uint32_t index) const { return vArray::item(index); }

    vString& clear();
    vString& assign(const char* t);
    vString& assign(const vString& s);
    vString& append(const char* t);
    vString& append(const vString& s);
    vString& append(char c);
    // Count after writing into the storage directly: up to the first zero byte, or
    // exactly n characters (inner zero bytes included; n must be below limit).
    vString& recount();
    vString& setLength(uint32_t n);

    vString substring(int32_t position, int32_t n) const;
    vString left(int32_t n) const { return substring(0, n); }
    vString right(int32_t n) const { return substring(int32_t(length()) - n, n); }
    int32_t indexOf(char c, int32_t from = 0) const;
    int32_t lastIndexOf(char c, int32_t from = -1) const;
    // -1, 0 or 1, folding Latin and code page 1251 letters.
    int compareNoCase(const char* t) const;

    char separator() const { return separator_; }
    bool isUnixStyle() const { return separator_ == '/'; }
    vString& setUnixStyle(bool on);

    // The string-table text numbered number; false and the empty text when there is none.
    bool loadResource(uint32_t number);

    vString& trimLeft();
    vString& trimRight();
    vString& trim();
    vString& toUpperCase();
    vString& padLeft(uint32_t width, char fill);
    // Converts code page 866 bytes to code page 1251 in place.
    vString& oemToAnsi();

    vString& addTrailingSeparator();
    vString& removeTrailingSeparator();
    vString& directoryPart(vString& out) const;
    vString& namePart(vString& out) const;
    vString& extension(vString& out) const;
    vString& setExtension(const char* ext);
    vString& defaultExtension(const char* ext);
    // Resolves a relative path against base (the current directory when base is null)
    // and removes the . and .. elements.
    vString& makeAbsolute(const char* base = nullptr);

    // Wildcards: * any run, ? any one character, # one decimal digit.
    static bool matchesPattern(const char* pattern, const char* text, bool caseSensitive);
    // patterns: alternatives separated by ';'; invert swaps the result.
    bool matchesAny(const char* patterns, bool caseSensitive, bool invert) const;

private:
    bool isDriveStyle() const { return separator_ == '\\'; }
    uint32_t afterLastSeparator() const;
    void eraseRange(uint32_t from, uint32_t n);

    char separator_ = vPlatform::separator;
};

// -1, 0 or 1, folding Latin and code page 1251 letters; null is the empty text.
int compareNoCase(const char* a, const char* b);

vString operator+(const vString& a, const vString& b);
vString operator+(const vString& a, const char* b);
vString operator+(const vString& a, char b);
vString operator+(const char* a, const vString& b);
vString operator+(char a, const vString& b);

// printf-style formatting into out, of any length; the format may be a string-table number.
void format(vString& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void format(vString& out, uint32_t formatNumber, ...);
void formatList(vString& out, const char* format, va_list arguments);

// The full path of the running program's executable file.
vString modulePath();
