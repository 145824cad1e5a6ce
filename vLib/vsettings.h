// vSettingsFile: a read-only text file of [section] headers and key = value lines, with
// text, integer and boolean lookups that fall back to a default for anything missing.
#pragma once

#include "varray.h"
#include "vstring.h"

// One key = value line; the entry's own text is its key.
class vSettingsEntry : public vString {
public:
    // Parses a trimmed line: the key is the text before the first '=', the value the text
    // after it, both trimmed; a value between two equal quotes (" or ') loses them and is
    // marked quoted. A line without '=' is a key with an empty value.
    explicit vSettingsEntry(const vString& line);

    vString value;
    bool quoted = false;
};

// The entries of one section, ordered by key ignoring case; a repeated key is refused.
class vSettingsSection : public vSortedArray {
public:
    explicit vSettingsSection(const vString& name);

    int keyCompare(const void* keyA, const void* keyB) const override;
    const void* keyOf(const vObject* e) const override;

    // The entry with key (ignoring case), or null.
    vSettingsEntry* findEntry(const char* key) const;
    vSettingsEntry* entry(uint32_t index) const;

    vString sectionName;
};

// The sections of one file, in file order. A missing or unreadable file is an empty one;
// nothing is reported.
class vSettingsFile : public vObjectArray {
public:
    // Reads name, with the extension ini added when it has none, from the program's folder
    // unless it is absolute; an empty name reads the program's own name with extension ini.
    explicit vSettingsFile(const char* name);

    // The value of key in the first section named section, or defaultValue.
    vString getString(const char* sectionName, const char* key, const char* defaultValue) const;
    // The value read as a decimal number ("%ld": leading blanks and a sign allowed, the
    // digits up to the first other character); defaultValue when it holds none. Numbers
    // beyond the 32-bit range are clamped.
    int32_t getInt(const char* sectionName, const char* key, int32_t defaultValue) const;
    // True for True, Yes or 1, false for False, No or 0 (ignoring case), else defaultValue.
    bool getBool(const char* sectionName, const char* key, bool defaultValue) const;
    // The first section whose name equals name ignoring case, or null.
    vSettingsSection* findSection(const char* name) const;
    vSettingsSection* section(uint32_t index) const;

    const vString& filePath() const { return filePath_; }

private:
    void readFile();

    vString filePath_;
};
