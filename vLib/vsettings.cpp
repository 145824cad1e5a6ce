#include "vsettings.h"

#include "vcdstrm.h"
#include "vfilestrm.h"
#include "vprogdir.h"

#include <cstdlib>

namespace {

bool isHeader(const vString& line)
{
    return line.length() >= 2 && line.text()[0] == '[' && line.text()[line.length() - 1] == ']';
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// An entry read, and the section it goes to once the file's code page is known.
struct PendingEntry {
    vSettingsSection* section;
    vSettingsEntry* entry;
};

} // namespace

vSettingsEntry::vSettingsEntry(const vString& line)
{
    const int32_t equals = line.indexOf('=');
    if (equals < 0) {
        assign(line);
        return;
    }
    assign(line.left(equals));
    trim();
    value = line.substring(equals + 1, -1);
    value.trim();
    const uint32_t n = value.length();
    if (n >= 2 && isQuote(value.text()[0]) && value.text()[n - 1] == value.text()[0]) {
        value = value.substring(1, int32_t(n) - 2);
        quoted = true;
    }
}

vSettingsSection::vSettingsSection(const vString& name) : sectionName(name)
{
}

int vSettingsSection::keyCompare(const void* keyA, const void* keyB) const
{
    return static_cast<const vString*>(keyA)->compareNoCase(static_cast<const vString*>(keyB)->text());
}

const void* vSettingsSection::keyOf(const vObject* e) const
{
    return static_cast<const vString*>(static_cast<const vSettingsEntry*>(e));
}

vSettingsEntry* vSettingsSection::findEntry(const char* key) const
{
    const vString wanted(key);
    uint32_t position = 0;
    if (!search(&wanted, position))
        return nullptr;
    return entry(position);
}

vSettingsEntry* vSettingsSection::entry(uint32_t index) const
{
    return static_cast<vSettingsEntry*>(item(index));
}

vSettingsFile::vSettingsFile(const char* name) : vObjectArray(10, 10)
{
    const vString given(name);
    if (given.isEmpty()) {
        vString own;
        modulePath().namePart(own).setExtension("ini");
        filePath_ = programDirectory() + own;
    } else {
        filePath_ = given;
        filePath_.defaultExtension("ini").makeAbsolute(programDirectory().text());
    }
    readFile();
}

void vSettingsFile::readFile()
{
    vFileStream file(-1, 0x10000);
    if (!file.openRead(filePath_.text()))
        return;
    vCodePageStream text(&file);
    // Lines end at LF; a CR before it goes with the trimming.
    text.setUnixLineMode(true);

    // Entries join their sections only after the whole file is read, so that keys are
    // ordered and compared in the code page they end up in.
    vArray<PendingEntry> pending;
    vSettingsSection* current = nullptr; // null before the first header and inside []
    vString line;
    for (bool more = true; more;) {
        // A last line without LF arrives with the failed read.
        more = text.readLine(line, 0);
        line.trim();
        if (line.isEmpty())
            continue;
        if (isHeader(line)) {
            current = nullptr;
            const vString name = line.substring(1, int32_t(line.length()) - 2);
            if (!name.isEmpty()) {
                current = new vSettingsSection(name);
                add(current);
            }
        } else if (current && line.text()[0] != ';') {
            pending.add(PendingEntry{current, new vSettingsEntry(line)});
        }
    }

    const bool oem = text.isOemText();
    if (oem)
        for (uint32_t i = 0; i < count(); ++i)
            section(i)->sectionName.oemToAnsi();
    for (uint32_t i = 0; i < pending.count(); ++i) {
        PendingEntry& p = pending.item(i);
        if (oem) {
            p.entry->oemToAnsi();
            p.entry->value.oemToAnsi();
        }
        vObject* e = p.entry;
        if (!p.section->add(e))
            delete p.entry; // a repeated key: the first one stays
    }
}

vSettingsSection* vSettingsFile::section(uint32_t index) const
{
    return static_cast<vSettingsSection*>(item(index));
}

vSettingsSection* vSettingsFile::findSection(const char* name) const
{
    for (uint32_t i = 0; i < count(); ++i)
        if (section(i)->sectionName.compareNoCase(name) == 0)
            return section(i);
    return nullptr;
}

vString vSettingsFile::getString(const char* sectionName, const char* key, const char* defaultValue) const
{
    const vSettingsSection* found = findSection(sectionName);
    const vSettingsEntry* entry = found ? found->findEntry(key) : nullptr;
    return entry ? entry->value : vString(defaultValue);
}

int32_t vSettingsFile::getInt(const char* sectionName, const char* key, int32_t defaultValue) const
{
    vString fallback;
    format(fallback, "%ld", long(defaultValue));
    const vString value = getString(sectionName, key, fallback.text());
    // strtol converts what "%ld" converts, and is defined beyond the range as well.
    char* end = nullptr;
    const long number = std::strtol(value.text(), &end, 10);
    if (end == value.text())
        return defaultValue;
    if (number > INT32_MAX)
        return INT32_MAX;
    if (number < INT32_MIN)
        return INT32_MIN;
    return int32_t(number);
}

bool vSettingsFile::getBool(const char* sectionName, const char* key, bool defaultValue) const
{
    const vString value = getString(sectionName, key, defaultValue ? "True" : "False");
    static const char* const yes[] = {"True", "Yes", "1"};
    static const char* const no[] = {"False", "No", "0"};
    for (const char* word : yes)
        if (value.compareNoCase(word) == 0)
            return true;
    for (const char* word : no)
        if (value.compareNoCase(word) == 0)
            return false;
    return defaultValue;
}
