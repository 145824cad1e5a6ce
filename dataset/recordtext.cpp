#include "dataset/recordtext.h"

#include "vLib/vstring.h"

#include <cstdarg>
#include <cstring>

alignas(2) const char RecordText::emptyStorage[2] = {0, 0};
alignas(2) const char RecordText::emptyInPool[2] = {0, 0};

uint32_t RecordText::length() const
{
    return uint32_t(std::strlen(text()));
}

bool RecordText::assign(const char* value)
{
    const size_t n = std::strlen(value);
    // Whole values are kept, so that text() shows what was assigned; the codec writes the
    // stored length, which a length byte limits to 255.
    char* own = static_cast<char*>(allocMemory(n + 2));
    if (!own)
        return false;
    own[0] = static_cast<char>(n < 255 ? n : 255);
    std::memcpy(own + 1, value, n + 1);
    take(own, true);
    return true;
}

bool RecordText::load(const unsigned char* bytes, uint32_t n, RecordPool* pool)
{
    // Empty texts, most of the further texts, share one storage.
    if (n == 0) {
        take(pool ? emptyInPool : emptyStorage, false);
        return true;
    }
    char* place = static_cast<char*>(pool ? pool->allocate(n + 2, 2) : allocMemory(n + 2));
    if (!place)
        return false;
    place[0] = static_cast<char>(n);
    std::memcpy(place + 1, bytes, n);
    place[n + 1] = 0;
    take(place, !pool);
    return true;
}

bool format(RecordText& text, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vString formatted;
    formatList(formatted, format, arguments);
    va_end(arguments);
    return text.assign(formatted.text());
}
