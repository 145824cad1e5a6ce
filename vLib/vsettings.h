// vSettingsFile: a read-only text file of [section] headers and key = value lines, with
// text, integer and boolean lookups that fall back to a default for anything missing.
#pragma once

#include "vLib/varray.h"
#include "vLib/vstring.h"

class vSettingsFile;

// One key = value line of a section, as read: the key is the text before the first '=',
// the value the text after it, both trimmed; a value between two equal quotes (" or ')
// loses them and is marked quoted. A line without '=' is a key with an empty value.
// A null key stands for no entry. The texts live as long as their settings file.
struct vSettingsEntry {
    const char* key = nullptr;
    const char* value = "";
    bool quoted = false;

    explicit operator bool() const { return key != nullptr; }
};

// One section of a settings file, its entries ordered by key ignoring case, each key once.
// A view into the file, valid as long as the file; a default one stands for no section.
class vSettingsSection {
public:
    vSettingsSection() = default;
    vSettingsSection(const vSettingsFile* file, uint32_t index) : file_(file), index_(index) {}

    explicit operator bool() const { return file_ != nullptr; }
    const char* name() const;
    uint32_t count() const;
    // The entry at index in key order; no entry outside the section.
    vSettingsEntry entry(uint32_t index) const;
    // The entry with key (ignoring case), or no entry.
    vSettingsEntry findEntry(const char* key) const;

private:
    const vSettingsFile* file_ = nullptr;
    uint32_t index_ = 0;
};

// The sections of one file, in file order. A missing file is an empty one and no error. A
// file that is not a regular file, is larger than sizeLimit, cannot be read or does not fit
// in memory is empty as well, and the error state says why ("<path>: <what>"). The file's
// text is held once; memory stays within a small multiple of the file's size.
class vSettingsFile : public vObject {
public:
    enum : uint32_t { sizeLimit = 16u << 20 };

    // Reads name, with the extension ini added when it has none, from the program's folder
    // unless it is absolute; an empty name reads the program's own name with extension ini.
    explicit vSettingsFile(const char* name);
    vSettingsFile(const vSettingsFile&) = delete;
    vSettingsFile& operator=(const vSettingsFile&) = delete;

    // The value of key in the first section named section, or defaultValue.
    vString getString(const char* sectionName, const char* key, const char* defaultValue) const;
    // The value read as a decimal number ("%ld": leading blanks and a sign allowed, the
    // digits up to the first other character); defaultValue when it holds none. Numbers
    // beyond the 32-bit range are clamped.
    int32_t getInt(const char* sectionName, const char* key, int32_t defaultValue) const;
    // True for True, Yes or 1, false for False, No or 0 (ignoring case), else defaultValue.
    bool getBool(const char* sectionName, const char* key, bool defaultValue) const;

    uint32_t count() const { return sections_.count(); }
    vSettingsSection section(uint32_t index) const;
    // The first section whose name equals name ignoring case, or no section.
    vSettingsSection findSection(const char* name) const;

    const vString& filePath() const { return filePath_; }

private:
    friend class vSettingsSection;
    struct Section {
        uint32_t name;  // offset of the name in text_
        uint32_t first; // its entries: slots_[first .. first + count - 1]
        uint32_t count;
    };
    // An entry: the offset of its key in text_, the value following the key's zero, and
    // the flags below.
    enum : uint32_t { slotQuoted = 0x80000000u, slotNoValue = 0x40000000u, slotOffset = 0x3FFFFFFFu };

    bool readText();
    bool parse();
    void sortSections();
    vSettingsEntry entryOf(uint32_t slot) const;
    bool refuse(uint32_t code, const char* what, int systemError);

    vString filePath_;
    vString text_;
    vArray<Section> sections_;
    vArray<uint32_t> slots_;
};
