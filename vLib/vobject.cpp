/*
 * Keeps an object's error in a heap record that setError creates and fills; copying, check,
 * takeError and read all go through setError, and releaseError frees the record. A null pointer
 * and a record with code 0 both count as no error. When no record can be allocated, the object
 * points at one static record shared by all objects, which must never be written or freed. The
 * memory functions at the end supply the storage for records and their texts.
 */
#include "vLib/vobject.h"

#include "vLib/vstream.h"
#include "vLib/vstring.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

vObject::ErrorState vObject::outOfMemory_ = {erInsufMemory, 0, nullptr};

vObject::vObject(const vObject& other)
{
    setError(other.errorCode(), other.errorText(), other.errorValue());
}

vObject& vObject::operator=(const vObject& other)
{
    if (this != &other)
        setError(other.errorCode(), other.errorText(), other.errorValue());
    return *this;
}

vObject::~vObject()
{
    releaseError();
}

void vObject::releaseError()
{
    if (error_ && error_ != &outOfMemory_) {
        freeMemory(error_->text);
        freeMemory(error_);
    }
    error_ = nullptr;
}

uint32_t vObject::setError(uint32_t code, const char* text, int32_t value)
{
    const uint32_t previous = errorCode();
    if (code == 0 && !text && value == 0) {
        releaseError();
        return previous;
    }
    // An object on the shared record gets a fresh try at a record of its own, so the static one is
    // not overwritten.
    if (!error_ || error_ == &outOfMemory_) {
        auto* state = static_cast<ErrorState*>(allocMemory(sizeof(ErrorState)));
        if (!state) {
            error_ = &outOfMemory_;
            return previous;
        }
        *state = {0, 0, nullptr};
        error_ = state;
    }
    // The caller may pass this object's own errorText() back; that string is kept, since freeing
    // it first would leave nothing to copy.
    if (text != error_->text) {
        freeMemory(error_->text);
        error_->text = text ? duplicateText(text) : nullptr;
    }
    error_->code = code;
    error_->value = value;
    return previous;
}

bool vObject::check(bool condition, uint32_t code, const char* text, int32_t value)
{
    const uint32_t pending = errorCode();
    const bool sameClass = errorClass(pending) == errorClass(code);
    if (condition) {
        if (!sameClass)
            return true;
        // With erRead pending (level 0x0F), a successful erSeek check (level 0x19) clears it and
        // returns true; with erClose pending (0x1E) the same success returns false and the error
        // stays.
        if (errorLevel(pending) < errorLevel(code)) {
            clearError();
            return true;
        }
        return false;
    }
    if (!sameClass || errorLevel(pending) <= errorLevel(code))
        setError(code, text, value);
    return false;
}

bool vObject::takeError(vObject& other)
{
    // The first error wins: when this object already has one, other keeps its own.
    if (!hasError()) {
        setError(other.errorCode(), other.errorText(), other.errorValue());
        other.clearError();
    }
    return !hasError();
}

const char* vObject::describeError(vString& out, bool clearAfter)
{
    out.clear();
    if (hasError() && errorClass(errorCode()) != 0) {
        // The low 16 bits select the message resource, so erRead (0x010F2714) looks up 0x2714, or
        // 10004.
        const uint32_t number = errorNumber(errorCode());
        vString message;
        if (message.loadResource(number))
            format(out, message.text(), errorText() ? errorText() : "", errorValue());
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
    // The fields are stored only after all three were read, so a failed read leaves the previous
    // error in place.
    if (stream.hasError())
        return false;
    setError(code, text.isEmpty() ? nullptr : text.text(), value);
    return true;
}

bool vObject::write(vStream& stream)
{
    stream.writeInt32(errorCode());
    stream.writeInt32(errorValue());
    stream.writeString(vString(errorText()));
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
    // When realloc fails it returns null and the old block stays allocated, so the caller must
    // keep p until the result is known.
    return std::realloc(p, n);
}

char* duplicateText(const char* t)
{
    // Null is copied as an empty string, so a null result means that memory ran out.
    if (!t)
        t = "";
    const size_t n = std::strlen(t) + 1;
    char* copy = static_cast<char*>(allocMemory(n));
    if (copy)
        std::memcpy(copy, t, n);
    return copy;
}
