#include "vLib/vsettings.h"

#include "vLib/vcdstrm.h"
#include "vLib/vcodepage.h"
#include "vLib/vfilestrm.h"
#include "vLib/vprogdir.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t readChunk = 0x10000;

bool isBlank(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// The lines of a text, trimmed at both ends of the codes 1 to 32. A line ends at LF or at
// a zero byte (a CR before the LF goes with the trimming). Each byte is searched once for
// each mark: the time is linear in the text's size whatever it holds.
class LineReader {
public:
    LineReader(const char* text, uint32_t size) : text_(text), size_(size) { findLineFeed(); }

    // The next line as [begin, end), and the index of its end mark; false after the last.
    bool next(uint32_t& begin, uint32_t& end)
    {
        if (at_ >= size_)
            return false;
        // The LF found last still ends the lines that zero bytes end before it.
        if (lineFeed_ < at_)
            findLineFeed();
        uint32_t stop = lineFeed_;
        const void* zero = std::memchr(text_ + at_, 0, stop - at_);
        if (zero)
            stop = uint32_t(static_cast<const char*>(zero) - text_);
        begin = at_;
        end = stop;
        at_ = stop + 1;
        while (begin < end && isBlank(text_[begin]))
            ++begin;
        while (end > begin && isBlank(text_[end - 1]))
            --end;
        return true;
    }

private:
    void findLineFeed()
    {
        const void* mark = at_ < size_ ? std::memchr(text_ + at_, '\n', size_ - at_) : nullptr;
        lineFeed_ = mark ? uint32_t(static_cast<const char*>(mark) - text_) : size_;
    }

    const char* text_;
    uint32_t size_;
    uint32_t at_ = 0;
    uint32_t lineFeed_ = 0; // the first LF at or after at_, or size_
};

bool isHeader(const char* text, uint32_t begin, uint32_t end)
{
    return end - begin >= 2 && text[begin] == '[' && text[end - 1] == ']';
}

} // namespace

const char* vSettingsSection::name() const
{
    return file_ ? file_->text_.text() + file_->sections_.item(index_).name : "";
}

uint32_t vSettingsSection::count() const
{
    return file_ ? file_->sections_.item(index_).count : 0;
}

vSettingsEntry vSettingsSection::entry(uint32_t index) const
{
    if (index >= count())
        return {};
    return file_->entryOf(file_->slots_.item(file_->sections_.item(index_).first + index));
}

vSettingsEntry vSettingsSection::findEntry(const char* key) const
{
    uint32_t low = 0;
    uint32_t high = count();
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        const vSettingsEntry candidate = entry(middle);
        const int r = compareNoCase(candidate.key, key);
        if (r == 0)
            return candidate;
        if (r < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return {};
}

vSettingsFile::vSettingsFile(const char* name) : sections_(0, 0), slots_(0, 0)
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
    if (!readText())
        return;
    if (!parse()) {
        refuse(erInsufMemory, "out of memory", 0);
        return;
    }
    sortSections();
}

bool vSettingsFile::refuse(uint32_t code, const char* what, int systemError)
{
    sections_.setCapacity(0);
    slots_.setCapacity(0);
    text_.setCapacity(1);
    text_.clear();
    vString reason;
    vString system;
    if (systemError != 0)
        vPlatform::errorMessage(systemError, system);
    if (vPlatform::describesFile(systemError))
        format(reason, "%s: %s", filePath_.text(), system.text());
    else if (systemError != 0)
        format(reason, "%s: %s: %s", filePath_.text(), what, system.text());
    else
        format(reason, "%s: %s", filePath_.text(), what);
    setError(code, reason.text(), 0);
    return false;
}

bool vSettingsFile::readText()
{
    vFileStream file(-1, readChunk);
    if (!file.openRead(filePath_.text())) {
        // A missing file is an empty one; anything else there is refused with its reason.
        if (file.systemError() == ENOENT)
            return false;
        return refuse(erOpen, "cannot be opened", file.systemError());
    }
    const int64_t size = file.size();
    if (size < 0)
        return refuse(erRead, "cannot be read", file.systemError());
    if (size > int64_t(sizeLimit)) {
        vString what;
        format(what, "is larger than the limit of %u bytes", uint32_t(sizeLimit));
        return refuse(erRead, what.text(), 0);
    }
    // The text is held once, with room for the zero after it.
    if (!text_.setCapacity(uint32_t(size) + 1))
        return refuse(erInsufMemory, "out of memory", 0);
    vCodePageStream text(&file);
    uint32_t got = 0;
    while (got < uint32_t(size)) {
        const uint32_t n = text.readSome(text_.items() + got, std::min(uint32_t(size) - got, readChunk));
        if (n == 0)
            break;
        got += n;
    }
    if (text.hasError() && !text.isEndOfFile())
        return refuse(erRead, "cannot be read", file.systemError());
    // Keys are ordered and compared as the text they end up in; the conversions keep every
    // byte below 0x80, so the lines and their marks stay in order. A file saved as UTF-8 (as
    // Notepad saves one, with or without its mark) is read in code page 1251 as well; the OEM
    // code page is told apart only in other text.
    text_.setLength(got);
    size_t length = got;
    if (utf8FileToCp1251(text_.items(), length))
        text_.setLength(uint32_t(length));
    else if (text.isOemText())
        text_.oemToAnsi();
    return true;
}

bool vSettingsFile::parse()
{
    char* text = text_.items();
    const uint32_t size = text_.length();
    // The first pass counts, the second stores into storage of exactly that size; only the
    // second writes into the text, and only inside the line it is at and its end mark.
    uint32_t sectionCount = 0;
    uint32_t entryCount = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool store = pass == 1;
        if (store && (!sections_.setCapacity(sectionCount) || !slots_.setCapacity(entryCount)))
            return false;
        bool inSection = false; // false before the first header and inside []
        LineReader lines(text, size);
        uint32_t begin = 0;
        uint32_t end = 0;
        while (lines.next(begin, end)) {
            if (begin == end)
                continue;
            if (isHeader(text, begin, end)) {
                // The name is everything between the brackets, not trimmed again.
                inSection = end - begin > 2;
                if (inSection && store) {
                    text[end - 1] = 0;
                    sections_.add(Section{begin + 1, slots_.count(), 0});
                } else if (inSection) {
                    ++sectionCount;
                }
                continue;
            }
            if (!inSection || text[begin] == ';')
                continue;
            if (!store) {
                ++entryCount;
                continue;
            }
            uint32_t slot = begin;
            const void* equals = std::memchr(text + begin, '=', end - begin);
            if (!equals) {
                text[end] = 0;
                slot |= slotNoValue;
            } else {
                const uint32_t at = uint32_t(static_cast<const char*>(equals) - text);
                uint32_t keyEnd = at;
                while (keyEnd > begin && isBlank(text[keyEnd - 1]))
                    --keyEnd;
                uint32_t valueBegin = at + 1;
                uint32_t valueEnd = end;
                while (valueBegin < valueEnd && isBlank(text[valueBegin]))
                    ++valueBegin;
                if (valueEnd - valueBegin >= 2 && isQuote(text[valueBegin]) &&
                    text[valueEnd - 1] == text[valueBegin]) {
                    ++valueBegin;
                    --valueEnd;
                    slot |= slotQuoted;
                }
                // The value moves to just after the key's zero: one offset finds both.
                text[keyEnd] = 0;
                std::memmove(text + keyEnd + 1, text + valueBegin, valueEnd - valueBegin);
                text[keyEnd + 1 + valueEnd - valueBegin] = 0;
            }
            slots_.add(slot);
            ++sections_.item(sections_.count() - 1).count;
        }
    }
    return true;
}

void vSettingsFile::sortSections()
{
    const char* text = text_.text();
    uint32_t* slots = slots_.items();
    const auto key = [text](uint32_t slot) { return text + (slot & slotOffset); };
    // Sorted once per section by key, equal keys in file order, so the first of a run is
    // the one that was first in the file; the others are dropped.
    uint32_t kept = 0;
    for (uint32_t s = 0; s < sections_.count(); ++s) {
        Section& section = sections_.item(s);
        uint32_t* begin = slots + section.first;
        std::sort(begin, begin + section.count, [&key](uint32_t a, uint32_t b) {
            const int r = compareNoCase(key(a), key(b));
            return r != 0 ? r < 0 : (a & slotOffset) < (b & slotOffset);
        });
        const uint32_t first = kept;
        for (uint32_t i = 0; i < section.count; ++i)
            if (kept == first || compareNoCase(key(slots[kept - 1]), key(begin[i])) != 0)
                slots[kept++] = begin[i];
        section.first = first;
        section.count = kept - first;
    }
    if (kept < slots_.count())
        slots_.removeRange(kept, slots_.count() - 1);
}

vSettingsEntry vSettingsFile::entryOf(uint32_t slot) const
{
    vSettingsEntry entry;
    entry.key = text_.text() + (slot & slotOffset);
    if (!(slot & slotNoValue))
        entry.value = entry.key + std::strlen(entry.key) + 1;
    entry.quoted = (slot & slotQuoted) != 0;
    return entry;
}

vSettingsSection vSettingsFile::section(uint32_t index) const
{
    return index < count() ? vSettingsSection(this, index) : vSettingsSection();
}

vSettingsSection vSettingsFile::findSection(const char* name) const
{
    for (uint32_t i = 0; i < count(); ++i)
        if (compareNoCase(section(i).name(), name) == 0)
            return section(i);
    return {};
}

vString vSettingsFile::getString(const char* sectionName, const char* key, const char* defaultValue) const
{
    const vSettingsEntry entry = findSection(sectionName).findEntry(key);
    return vString(entry ? entry.value : defaultValue);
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
