/*
 * Keeps text in a char array whose count includes the terminating zero, so the empty text has
 * count 1 and the length is one less than the count. The editing methods rewrite that zero or move
 * it along with the text, and the path, trimming and wildcard methods are built on them and on the
 * index searches. The separator held by each string selects Unix or drive-letter path rules.
 * Formatting prints into a temporary heap block that grows until the result fits, then assigns it.
 * Code that writes into the storage directly must call recount or setLength before it uses the
 * other methods.
 */
#include "vLib/vstring.h"

#include "vLib/vstream.h"
#include "vLib/vstringtable.h"

#include <cstdio>
#include <cstring>

// Usable inside a condition: it yields true when a terminating zero exists to work on, otherwise
// it reports the assertion and yields false, and the caller returns its string unchanged.
#define ASSERT_TEXT()                                                                    \
    (count() > 0 && items() != nullptr                                                 \
         ? true                                                                         \
         : (assertionFailed("(count>0) && (items!=NULL)", __FILE__, __LINE__), false))

namespace {
const char emptyText[] = "";

// Tabs, line ends and the other control bytes count as blank along with the space; the zero byte
// does not, so trimming never takes the terminator.
bool isBlank(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}
}

vString::vString() : vArray(128, 1024)
{
    clear();
}

// Reserves the exact size for long texts so that assign need not grow the array: 200 characters
// ask for 201 bytes, while up to 127 fit the usual 128. Null is tested before strlen and ends as
// the empty text.
vString::vString(const char* t)
    : vArray(t && std::strlen(t) + 1 > 128 ? uint32_t(std::strlen(t) + 1) : 128, 1024)
{
    assign(t);
}

// Copies through text(), so characters behind an inner zero byte are not carried over.
vString::vString(const vString& s) : vArray(s.limit(), 1024), separator_(s.separator_)
{
    assign(s.text());
}

vString::vString(char c) : vArray(128, 1024)
{
    clear();
    append(c);
}

// A limit of 0 is raised to 1 because clear needs room for the terminating zero.
vString::vString(uint32_t limit, uint32_t delta) : vArray(limit ? limit : 1, delta)
{
    clear();
}

bool vString::read(vStream& stream)
{
    return stream.readString(*this, 0);
}

bool vString::write(vStream& stream)
{
    return stream.writeString(*this);
}

const char* vString::text() const
{
    return count() > 0 && items() ? items() : emptyText;
}

// Sets the count to 1 whatever it was before, which is why assign can use it to recover from a
// failed insertion that left the count at 0.
vString& vString::clear()
{
    if (items() != nullptr || (assertionFailed("items!=NULL", __FILE__, __LINE__), false)) {
        items()[0] = 0;
        setCount(1);
    }
    return *this;
}

vString& vString::assign(const char* t)
{
    if (!t)
        t = emptyText;
    // The string's own text must be left alone here, as the next step drops the content that would
    // be copied.
    if (t == items())
        return *this;
    setCount(0);
    if (!insertRange(t, 0, uint32_t(std::strlen(t) + 1)))
        clear();
    return *this;
}

vString& vString::assign(const vString& s)
{
    if (&s != this)
        assign(s.text());
    separator_ = s.separator_;
    return *this;
}

vString& vString::append(const char* t)
{
    if (!t || !ASSERT_TEXT())
        return *this;
    // Text from this string's own storage is copied first: the insertion overwrites the old zero
    // that ends it and may move the storage.
    if (t >= items() && t < items() + limit()) {
        const vString copy(t);
        return append(copy.text());
    }
    // Uncounts the old zero so that the new text, which brings its own, follows the last
    // character: "ab" goes from count 3 to 2, and adding "cd" gives 5. If the insertion fails, the
    // old zero is counted again.
    setCount(count() - 1);
    if (!insertRange(t, count(), uint32_t(std::strlen(t) + 1)))
        setCount(count() + 1);
    return *this;
}

vString& vString::append(const vString& s)
{
    return append(s.text());
}

vString& vString::append(char c)
{
    // A zero byte is ignored, since it would end the text early.
    if (c == 0 || !ASSERT_TEXT())
        return *this;
    // With a spare byte, the character takes the place of the old zero and a new zero follows; in
    // a full array it is inserted before the zero instead, which leaves the growing to the array.
    if (limit() > count()) {
        items()[count() - 1] = c;
        items()[count()] = 0;
        setCount(count() + 1);
    } else {
        insert(c, count() - 1);
    }
    return *this;
}

vString& vString::recount()
{
    // The search stops one byte short of the limit, so a full buffer without a zero, at limit 128,
    // gives length 127 and has its last byte overwritten by the terminator.
    if (items())
        setCount(uint32_t(strnlen(items(), limit() - 1) + 1));
    if (items() && limit() > 0)
        items()[count() - 1] = 0;
    return *this;
}

vString& vString::setLength(uint32_t n)
{
    if (vASSERT(n < limit())) {
        items()[n] = 0;
        setCount(n + 1);
    }
    return *this;
}

vString vString::substring(int32_t position, int32_t n) const
{
    vString out;
    out.separator_ = separator_;
    const int32_t len = int32_t(length());
    if (position < 0 || position >= len)
        return out;
    // A negative or too large n means the rest of the text: in "report.txt", position 7 with n -1
    // gives n = 10 - 7 = 3, "txt".
    if (n < 0 || n > len - position)
        n = len - position;
    if (n <= 0)
        return out;
    // The range copied has no terminator, so the count starts at 0 and the zero is inserted behind
    // the n characters.
    out.setCount(0);
    out.insertRange(items() + position, 0, uint32_t(n));
    out.insert(0, uint32_t(n));
    return out;
}

int32_t vString::indexOf(char c, int32_t from) const
{
    const int32_t len = int32_t(std::strlen(text()));
    // Starting exactly at the end is allowed and finds nothing, which lets matchesAny search on
    // after a trailing ';'.
    if (from > len || from < 0)
        return -1;
    const char* hit = static_cast<const char*>(std::memchr(text() + from, c, size_t(len - from)));
    return hit ? int32_t(hit - text()) : -1;
}

int32_t vString::lastIndexOf(char c, int32_t from) const
{
    const int32_t last = int32_t(count()) - 1;
    // An out-of-range start, the default -1 included, means the end; callers that compute a start
    // must therefore keep negative results away from here.
    if (from < 0 || from > last)
        from = last;
    for (int32_t i = from; i >= 0; --i)
        if (text()[i] == c)
            return i;
    return -1;
}

int vString::compareNoCase(const char* t) const
{
    return ::compareNoCase(text(), t);
}

int compareNoCase(const char* a, const char* b)
{
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a ? a : emptyText);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b ? b : emptyText);
    int difference = 0;
    for (;; ++x, ++y) {
        difference = int(foldUpper(*x)) - int(foldUpper(*y));
        // Testing only the second text for its end is enough: if the first ends earlier, its zero
        // already differs from the other's character.
        if (difference != 0 || *y == 0)
            break;
    }
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

vString& vString::setUnixStyle(bool on)
{
    // Affects later path operations only; separators already in the text are not converted.
    separator_ = on ? '/' : '\\';
    return *this;
}

bool vString::loadResource(uint32_t number)
{
    const char* t = lookupString(number);
    assign(t);
    return t != nullptr;
}

void vString::eraseRange(uint32_t from, uint32_t n)
{
    // removeRange takes the index of the last element, inclusive, so an empty range cannot be
    // expressed and has to be skipped.
    if (n > 0)
        removeRange(from, from + n - 1);
}

vString& vString::trimLeft()
{
    if (!ASSERT_TEXT())
        return *this;
    uint32_t n = 0;
    while (n < length() && isBlank(items()[n]))
        ++n;
    eraseRange(0, n);
    return *this;
}

vString& vString::trimRight()
{
    if (!ASSERT_TEXT())
        return *this;
    uint32_t end = length();
    while (end > 0 && isBlank(items()[end - 1]))
        --end;
    eraseRange(end, length() - end);
    return *this;
}

vString& vString::trim()
{
    return trimLeft().trimRight();
}

vString& vString::toUpperCase()
{
    if (!ASSERT_TEXT())
        return *this;
    for (uint32_t i = 0; i < length(); ++i)
        items()[i] = char(foldUpper(static_cast<unsigned char>(items()[i])));
    return *this;
}

vString& vString::padLeft(uint32_t width, char fill)
{
    if (!ASSERT_TEXT() || length() >= width)
        return *this;
    const uint32_t pad = width - length();
    if (limit() < width + 1 && !setCapacity(width + 1))
        return *this;
    // Moves the terminating zero along with the characters: "7" padded to width 3 with '0' shifts
    // two bytes by 2, fills the first two and ends with count 4.
    std::memmove(items() + pad, items(), count());
    std::memset(items(), fill, pad);
    setCount(width + 1);
    return *this;
}

vString& vString::addTrailingSeparator()
{
    // The empty text stays empty, since a lone separator would turn it into the root.
    if (ASSERT_TEXT() && !isEmpty() && items()[length() - 1] != separator_)
        append(separator_);
    return *this;
}

vString& vString::removeTrailingSeparator()
{
    if (!ASSERT_TEXT() || length() < 2 || items()[length() - 1] != separator_)
        return *this;
    // In drive style "C:\" keeps its separator, because "C:" alone names the current directory of
    // that drive; the length test above likewise keeps a lone root separator.
    if (isDriveStyle() && length() <= 3 && items()[1] == ':')
        return *this;
    eraseRange(length() - 1, 1);
    return *this;
}

uint32_t vString::afterLastSeparator() const
{
    // Without a separator the search gives -1, so the result is 0 and the whole text is the name.
    return uint32_t(lastIndexOf(separator_) + 1);
}

vString& vString::directoryPart(vString& out) const
{
    uint32_t end = afterLastSeparator();
    // A drive prefix without a separator belongs to the directory: for "C:a.txt" end is 0, the ':'
    // at index 1 raises it to 2, and the result is "C:". namePart skips the same two characters,
    // so the two parts join up again.
    if (isDriveStyle() && end + 1 < length() && text()[end + 1] == ':')
        end += 2;
    out = substring(0, int32_t(end));
    return out;
}

vString& vString::namePart(vString& out) const
{
    uint32_t start = afterLastSeparator();
    if (isDriveStyle() && start + 1 < length() && text()[start + 1] == ':')
        start += 2;
    vString name = substring(int32_t(start), -1);
    out = name;
    return out;
}

vString& vString::extension(vString& out) const
{
    const int32_t dot = lastIndexOf('.');
    const int32_t slash = lastIndexOf(separator_);
    vString ext;
    ext.separator_ = separator_;
    // A dot at index 0 starts a name such as ".profile" rather than an extension, and a dot before
    // the last separator belongs to a directory.
    if (dot > 0 && dot > slash)
        ext = substring(dot + 1, -1);
    out = ext;
    return out;
}

vString& vString::setExtension(const char* ext)
{
    const int32_t dot = lastIndexOf('.');
    // Keeps the dot and erases what follows, so ext is given without one: "a.txt" becomes "a."
    // before the append.
    if (dot >= 0 && dot > lastIndexOf(separator_)) {
        eraseRange(uint32_t(dot + 1), length() - uint32_t(dot + 1));
    } else {
        append('.');
    }
    return append(ext);
}

vString& vString::defaultExtension(const char* ext)
{
    const int32_t dot = lastIndexOf('.');
    // A name that ends in a dot counts as having an extension and is left as it is.
    if (dot < 0 || dot < lastIndexOf(separator_))
        append('.').append(ext);
    return *this;
}

vString& vString::makeAbsolute(const char* base)
{
    const char* t = text();
    // In drive style a leading separator or a colon at index 1 is enough to count as absolute, so
    // "\x" and "C:x" are not joined to base.
    const bool relative =
        isUnixStyle() ? (isEmpty() || t[0] != separator_)
                      : (length() < 2 || (t[0] != separator_ && t[1] != ':'));
    vString work;
    work.separator_ = separator_;
    if (relative) {
        if (base) {
            work = base;
        } else {
            vPlatform::currentDirectory(work);
        }
        // The style is set again after the directory is filled in, so that the joining separator
        // is this string's own.
        work.separator_ = separator_;
        work.addTrailingSeparator();
        work.append(*this);
    } else {
        work.assign(t);
    }

    const char upLevel[] = {'.', '.', separator_, 0};
    bool finished = false;
    for (;;) {
        const char* hit = std::strstr(work.text(), upLevel);
        if (!hit)
            break;
        const int32_t at = int32_t(hit - work.text());
        // The guards on at and previous matter because lastIndexOf would take -1 as a request to
        // search from the end.
        const int32_t previous = at > 0 ? work.lastIndexOf(separator_, at - 1) : -1;
        const int32_t before = previous > 0 ? work.lastIndexOf(separator_, previous - 1) : -1;
        if (before < 0) {
            // A ".." above the root is dropped and ends the resolution: whatever follows it,
            // further "." and ".." elements too, is kept as written, as the path rules have it.
            work.eraseRange(uint32_t(at), 3);
            finished = true;
            break;
        }
        // Removes the element before the ".." together with it: in "/a/b/../c" at is 5, previous 4
        // and before 2, so five characters from index 3 go and "/a/c" remains.
        work.eraseRange(uint32_t(before + 1), uint32_t(at + 3 - (before + 1)));
    }
    if (!finished) {
        // Has to wait until the ".." pass is done, because the text searched for here is also the
        // tail of "../".
        const char current[] = {'.', separator_, 0};
        for (const char* hit; (hit = std::strstr(work.text(), current));)
            work.eraseRange(uint32_t(hit - work.text()), 2);
        if (!work.isEmpty() && work.text()[work.length() - 1] == '.')
            work.eraseRange(work.length() - 1, 1);
    }
    assign(work.text());
    return *this;
}

bool vString::matchesPattern(const char* pattern, const char* text, bool caseSensitive)
{
    const auto same = [caseSensitive](char a, char b) {
        return caseSensitive ? a == b
                             : foldUpper(static_cast<unsigned char>(a)) ==
                                   foldUpper(static_cast<unsigned char>(b));
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (;; ++pattern, ++text) {
        // Reached when either side runs out; the match holds only if the text is used up and
        // nothing but stars is left of the pattern.
        if (*pattern == 0 || *text == 0) {
            // A rest of stars alone matches the empty text as one star does.
            const char* rest = pattern;
            while (*rest == '*')
                ++rest;
            return *text == 0 && *rest == 0;
        }
        switch (*pattern) {
        case '#':
            if (!isDigit(*text))
                return false;
            break;
        case '?':
            break;
        case '*': {
            while (*pattern == '*')
                ++pattern;
            if (*pattern == 0)
                return true;
            // Only positions where the next pattern character can match are tried: '?'
            // takes any character and '#' a digit, as in the walk itself.
            const auto canMatch = [&](char c) {
                return *pattern == '?' || (*pattern == '#' ? isDigit(c) : same(*pattern, c));
            };
            // Starts at the current character, so a star may match nothing. With "*.c" and "a.b.c"
            // the dot at index 1 fails in the recursion and the one at 3 succeeds.
            for (; *text; ++text)
                if (canMatch(*text) && matchesPattern(pattern, text, caseSensitive))
                    return true;
            return false;
        }
        default:
            if (!same(*pattern, *text))
                return false;
        }
    }
}

bool vString::matchesAny(const char* patterns, bool caseSensitive, bool invert) const
{
    const vString all(patterns);
    int32_t start = 0;
    bool matched = false;
    while (!matched) {
        // For "*.c;*.h" end is 3 and the next start 4; the last alternative has no ';' and runs to
        // the end. An empty alternative matches only the empty text.
        int32_t end = all.indexOf(';', start);
        const vString one = all.substring(start, end < 0 ? -1 : end - start);
        matched = matchesPattern(one.text(), text(), caseSensitive);
        if (end < 0)
            break;
        start = end + 1;
    }
    return matched != invert;
}

vString operator+(const vString& a, const vString& b)
{
    vString out(a);
    return out.append(b);
}

vString operator+(const vString& a, const char* b)
{
    vString out(a);
    return out.append(b);
}

vString operator+(const vString& a, char b)
{
    vString out(a);
    return out.append(b);
}

vString operator+(const char* a, const vString& b)
{
    vString out(a);
    // The left operand is plain text without a style, so the result takes the separator of b;
    // where the left operand is a vString, its own is kept.
    out.setUnixStyle(b.isUnixStyle());
    return out.append(b);
}

vString operator+(char a, const vString& b)
{
    vString out(a);
    out.setUnixStyle(b.isUnixStyle());
    return out.append(b);
}

// Writes to out only after printing, so the arguments may point into the text of out itself. If
// memory or formatting fails, out ends up empty.
void formatList(vString& out, const char* format, va_list arguments)
{
    size_t size = 4096;
    for (;;) {
        char* buffer = static_cast<char*>(allocMemory(size));
        if (!buffer) {
            out.clear();
            return;
        }
        va_list attempt;
        // Each attempt uses up its argument list, so a repeat needs a fresh copy.
        va_copy(attempt, arguments);
        const int needed = std::vsnprintf(buffer, size, format, attempt);
        va_end(attempt);
        if (needed >= 0 && size_t(needed) < size) {
            out.assign(buffer);
            freeMemory(buffer);
            return;
        }
        freeMemory(buffer);
        if (needed < 0 && size > (size_t(1) << 30)) {
            out.clear();
            return;
        }
        // A known length is met exactly on the next pass: 5000 characters give a size of 5001.
        // Without one, the block grows by 4096 until the cap above ends the attempts.
        size = needed >= 0 ? size_t(needed) + 1 : size + 4096;
    }
}

void format(vString& out, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    formatList(out, format, arguments);
    va_end(arguments);
}

void format(vString& out, uint32_t formatNumber, ...)
{
    vString text;
    // An unknown number leaves the format empty, so out becomes empty too.
    text.loadResource(formatNumber);
    va_list arguments;
    va_start(arguments, formatNumber);
    formatList(out, text.text(), arguments);
    va_end(arguments);
}

vString modulePath()
{
    vString path;
    vPlatform::modulePath(path);
    return path;
}
