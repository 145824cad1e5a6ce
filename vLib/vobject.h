// vObject: the root of every library and data class, carrying one error state.
#pragma once

#include <cstddef>
#include <cstdint>

class vStream;
class vString;

// Error codes: bits 31..24 class, 23..16 level (graver is higher), 15..0 number.
enum : uint32_t {
    erEndOfFile = 0x010A2715,
    erRead = 0x010F2714,
    erWrite = 0x01142716,
    erSeek = 0x01192717,
    erClose = 0x011E2718,
    erOpen = 0x011E2719,
    erIndexRange = 0x020A2725,
    erInsufMemory = 0x030A2726,
};

constexpr uint32_t errorClass(uint32_t code) { return code >> 24; }
constexpr uint32_t errorLevel(uint32_t code) { return (code >> 16) & 0xFF; }
constexpr uint32_t errorNumber(uint32_t code) { return code & 0xFFFF; }

class vObject {
public:
    vObject() = default;
    vObject(const vObject& other);
    vObject& operator=(const vObject& other);
    virtual ~vObject();

    // Puts the text of the current error into out and returns out's characters; the
    // error is cleared afterwards when clearAfter is true.
    virtual const char* describeError(vString& out, bool clearAfter);
    // Persistent state: the root reads and writes code, value and text.
    virtual bool read(vStream& stream);
    virtual bool write(vStream& stream);

    // Records (code, text, value) when condition is false, unless a graver error of the
    // same class is pending; a success clears a pending lesser error of the same class.
    // Returns true when the condition held and no graver error of that class is pending.
    bool check(bool condition, uint32_t code, const char* text, int32_t value);
    // Records the error unconditionally and returns the previous code.
    uint32_t setError(uint32_t code, const char* text, int32_t value);
    void clearError() { setError(0, nullptr, 0); }
    // Moves other's error here when this object has none; true when this one has none after.
    bool takeError(vObject& other);

    bool hasError() const { return error_ && error_->code != 0; }
    bool isEndOfFile() const { return errorCode() == erEndOfFile; }
    uint32_t errorCode() const { return error_ ? error_->code : 0; }
    const char* errorText() const { return error_ ? error_->text : nullptr; }
    int32_t errorValue() const { return error_ ? error_->value : 0; }

private:
    // The error is held apart while there is one: most objects (every record of a data set)
    // never have one, and carry only the pointer.
    struct ErrorState {
        uint32_t code;
        int32_t value;
        char* text;
    };
    void releaseError();

    ErrorState* error_ = nullptr;
    // The error of an object that found no memory to hold its own: insufficient memory.
    static ErrorState outOfMemory_;
};

// Formats "Assertion `%s` failed at %s:%u." and returns; nothing is shown or stopped.
void assertionFailed(const char* expression, const char* sourceFile, unsigned line);
// The text of the last failed assertion (empty when none failed yet).
const char* lastAssertion();

#define vASSERT(expression) \
    ((expression) ? true : (assertionFailed(#expression, __FILE__, __LINE__), false))
// Records a failure of condition on object, reported also as a failed assertion of the
// check's own text; the result is the condition itself, whatever error was pending.
#define vCHECK(object, condition, code, text, value)                                  \
    ((condition) ? true                                                              \
                 : ((object).check(false, (code), (text), (value)),                  \
                    assertionFailed("check(" #condition "," #code "," #text "," #value ")", \
                                    __FILE__, __LINE__),                             \
                    false))

// All library storage goes through these.
void* allocMemory(size_t n);
void freeMemory(void* p);
void* resizeMemory(void* p, size_t n);
char* duplicateText(const char* t);
