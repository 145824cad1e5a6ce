#include "vLib/vobject.h"

#include "vLib/vstream.h"
#include "vLib/vstring.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

vObject::vObject(const vObject& other)
{
    setError(other.errorCode_, other.errorText_, other.errorValue_);
}

vObject& vObject::operator=(const vObject& other)
{
    if (this != &other)
        setError(other.errorCode_, other.errorText_, other.errorValue_);
    return *this;
}

vObject::~vObject()
{
    freeMemory(errorText_);
}

uint32_t vObject::setError(uint32_t code, const char* text, int32_t value)
{
    const uint32_t previous = errorCode_;
    if (text != errorText_) {
        freeMemory(errorText_);
        errorText_ = text ? duplicateText(text) : nullptr;
    }
    errorCode_ = code;
    errorValue_ = value;
    return previous;
}

bool vObject::check(bool condition, uint32_t code, const char* text, int32_t value)
{
    const bool sameClass = errorClass(errorCode_) == errorClass(code);
    if (condition) {
        if (!sameClass)
            return true;
        if (errorLevel(errorCode_) < errorLevel(code)) {
            clearError();
            return true;
        }
        return false;
    }
    if (!sameClass || errorLevel(errorCode_) <= errorLevel(code))
        setError(code, text, value);
    return false;
}

bool vObject::takeError(vObject& other)
{
    if (!hasError()) {
        setError(other.errorCode_, other.errorText_, other.errorValue_);
        other.clearError();
    }
    return !hasError();
}

const char* vObject::describeError(vString& out, bool clearAfter)
{
    out.clear();
    if (hasError() && errorClass(errorCode_) != 0) {
        const uint32_t number = errorNumber(errorCode_);
        vString message;
        if (message.loadResource(number))
            format(out, message.text(), errorText_ ? errorText_ : "", errorValue_);
        else
            format(out, "Unspecified error = %u", number);
    }
    if (clearAfter)
        clearError();
    return out.text();
}

bool vObject::read(vStream& stream)
{
    uint32_t code = 0;
    int32_t value = 0;
    vString text;
    stream.readInt32(code);
    stream.readInt32(value);
    stream.readString(text, 0);
    if (stream.hasError())
        return false;
    setError(code, text.isEmpty() ? nullptr : text.text(), value);
    return true;
}

bool vObject::write(vStream& stream)
{
    stream.writeInt32(errorCode_);
    stream.writeInt32(errorValue_);
    stream.writeString(vString(errorText_));
    return !stream.hasError();
}

namespace {
char assertionText[256];
}

void assertionFailed(const char* expression, const char* sourceFile, unsigned line)
{
    std::snprintf(assertionText, sizeof assertionText, "Assertion `%s` failed at %s:%u.",
                  expression, sourceFile, line);
}

const char* lastAssertion()
{
    return assertionText;
}

void* allocMemory(size_t n)
{
    return n == 0 ? nullptr : std::malloc(n);
}

void freeMemory(void* p)
{
    std::free(p);
}

void* resizeMemory(void* p, size_t n)
{
    if (n == 0) {
        std::free(p);
        return nullptr;
    }
    return std::realloc(p, n);
}

char* duplicateText(const char* t)
{
    if (!t)
        t = "";
    const size_t n = std::strlen(t) + 1;
    char* copy = static_cast<char*>(allocMemory(n));
    if (copy)
        std::memcpy(copy, t, n);
    return copy;
}
