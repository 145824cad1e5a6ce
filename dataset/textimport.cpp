#include "dataset/textimport.h"

#include "dataset/cellrules.h"
#include "dataset/dataset.h"
#include "dataset/importfile.h"
#include "dataset/importline.h"
#include "dataset/messagetext.h"
#include "dataset/parametertext.h"
#include "dataset/recordlabel.h"

#include "vLib/vcodepage.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

constexpr uint32_t longestName = 255;
// Of a field no more is kept than a name can take: 255 characters of the code page are at
// most 765 bytes of UTF-8; one more shows that the field is longer. A longer field is only
// measured, so memory stays within the file's text and one line of these.
constexpr size_t keptFieldBytes = 3 * longestName + 1;
// A name may hold tabs, at most 255 of them; one more field is the trailing tab's.
constexpr size_t namedTabs = longestName + 1;
// "UTF-16" or "UTF-32" when text is in one of them (a byte order mark, or zero bytes beside
// the first character, which no export line starts with); null otherwise.
const char* wideEncoding(std::string_view text)
{
    if (text.starts_with(std::string_view("\xFF\xFE\0\0", 4)) || text.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        return "UTF-32";
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return "UTF-16";
    if (text.size() >= 4 && ((text[0] != 0 && text[1] == 0 && text[2] == 0 && text[3] == 0) ||
                             (text[0] == 0 && text[1] == 0 && text[2] == 0 && text[3] != 0)))
        return "UTF-32";
    if (text.size() >= 2 && (text[0] == 0) != (text[1] == 0))
        return "UTF-16";
    return nullptr;
}

bool isHexDigits(std::string_view text)
{
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return !text.empty();
}


// A field typed into a number cell: decimal digits only, or hexadecimal digits after "0x" as
// the export for spreadsheets writes a hex column, within 32 bits.
bool readNumber(const ImportField& field, uint32_t& value, std::string& reason, bool utf8)
{
    if (field.length() == 0) {
        reason = "an empty field is not a number";
        return false;
    }
    // Decimal digits are read as they are checked: one pass over most fields.
    const std::string_view text = field.text();
    uint64_t decimal = 0;
    size_t digits = 0;
    for (; digits < text.size(); ++digits) {
        const unsigned digit = unsigned(static_cast<unsigned char>(text[digits])) - '0';
        if (digit > 9)
            break;
        decimal = std::min<uint64_t>(decimal * 10 + digit, uint64_t(1) << 32);
    }
    if (digits == text.size() && field.isWhole() && decimal <= 0xFFFFFFFFu) {
        value = uint32_t(decimal);
        return true;
    }
    const bool hex = field.isWhole() && (text.starts_with("0x") || text.starts_with("0X")) && isHexDigits(text.substr(2));
    if (hex) {
        const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
        if (error == std::errc() && end == text.data() + text.size())
            return true;
    } else if (digits != text.size()) {
        reason = messageValue(text, utf8, field.length()) + " is not a number";
        return false;
    } else if (!field.isWhole()) {
        reason = "a number of " + groupedNumber(field.length()) + " characters is out of range";
        return false;
    }
    reason = messageValue(text, utf8) + " is out of range";
    return false;
}

// A field for the Name cell as code page 1251 bytes in name: a UTF-8 file's text must be in
// the code page.
bool readName(const ImportField& field, bool utf8, std::string& name, std::string& reason)
{
    if (!field.isWhole()) {
        reason = "a name of " + groupedNumber(field.length()) + " bytes is longer than 255";
        return false;
    }
    if (utf8) {
        const Utf8Conversion conversion = utf8ToCp1251(field.text(), name);
        if (!conversion.valid) {
            reason = "the text is not well-formed UTF-8";
            return false;
        }
        if (conversion.unheld != 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", unsigned(conversion.unheld));
            reason = std::string(code) + " is not in the Cyrillic Windows code page";
            return false;
        }
    } else {
        name = field.text();
    }
    return true;
}

// Why the Name cell refused name, which replaces current.
std::string nameRefusal(CellRefusal refusal, const std::string& name, std::string_view current)
{
    if (refusal == CellRefusal::NameTooLong)
        return "a name of " + std::to_string(name.size()) + " bytes is longer than 255";
    for (const char c : name)
        if ((static_cast<unsigned char>(c) < 0x20 || c == 0x7F) && current.find(c) == std::string_view::npos)
            return "a name cannot take the control character " + std::to_string(int(c));
    return "a name cannot be " + messageValue(name, false);
}

// The line of one record in text, from its start: its fields (at most the reader keeps) and
// the number of all of them.
struct RecordLine {
    std::vector<ImportField> fields;
    size_t count = 0;
    // The name field is exactly what the export writes for the record: taken as it is,
    // whatever it holds (quotes, tabs, line breaks).
    bool nameAsExported = false;
    // Whether more text after the text read could have made the line other fields.
    bool sawEnd = false;
};

// The fields of a line at the start of text after the fields already in line; with a
// lineBreak, the line's first field is line's last one continued after that break. The bytes
// read.
size_t readJoined(std::string_view text, const char* lineBreak, size_t kept, RecordLine& line)
{
    ImportLineReader reader(text, kept, keptFieldBytes);
    const size_t from = line.fields.size();
    size_t moreCount = 0;
    reader.next(line.fields, from, moreCount);
    if (lineBreak && from > 0 && line.fields.size() > from) {
        line.fields[from - 1].join(lineBreak, line.fields[from], keptFieldBytes);
        line.fields.erase(line.fields.begin() + std::ptrdiff_t(from));
        --moreCount;
    }
    line.count += moreCount;
    if (line.fields.size() > kept)
        line.fields.resize(kept);
    line.sawEnd = line.sawEnd || reader.sawEnd();
    return reader.position();
}

// The line at the start of text when it is exactly as the export writes it for a record whose
// name the export writes as exported: that name, then count numbers of decimal digits (or of
// hexadecimal ones after "0x"), each within 32 bits, a tab before each, a trailing tab or
// none, and a line break or the text's end. The numbers into values and the bytes read; 0 for
// any other line, which is then read field by field.
size_t readExportedLine(std::string_view text, std::string_view exported, size_t count, uint32_t* values)
{
    if (!text.starts_with(exported))
        return 0;
    const char* p = text.data() + exported.size();
    const char* const end = text.data() + text.size();
    for (size_t i = 0; i < count; ++i) {
        if (p == end || *p != '\t')
            return 0;
        ++p;
        const bool hex = end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
        if (hex)
            p += 2;
        const char* const first = p;
        // One digit more than a 64-bit number has room for in hexadecimal ends the reading.
        const char* const stop = end - p > 17 ? p + 17 : end;
        uint64_t value = 0;
        if (hex) {
            for (; p != stop; ++p) {
                const auto c = unsigned(static_cast<unsigned char>(*p));
                const unsigned digit = c - '0' <= 9 ? c - '0' : (c | 0x20) - 'a' + 10;
                if (digit > 15)
                    break;
                value = value * 16 + digit;
            }
        } else {
            for (unsigned digit; p != stop && (digit = unsigned(static_cast<unsigned char>(*p)) - '0') <= 9; ++p)
                value = value * 10 + digit;
        }
        // More digits than a 32-bit number has room for are left to the reading field by field.
        if (p == first || p - first > (hex ? 16 : 10) || value > 0xFFFFFFFFu)
            return 0;
        values[i] = uint32_t(value);
    }
    if (p != end && *p == '\t')
        ++p;
    if (p == end)
        return text.size();
    if (*p == '\n')
        return size_t(p + 1 - text.data());
    if (*p == '\r' && end - p > 1 && p[1] == '\n')
        return size_t(p + 2 - text.data());
    return 0;
}

// The number of fields of line without the empty one a trailing tab leaves.
size_t filledFields(const RecordLine& line)
{
    return line.fields.size() > 2 && line.fields.back().length() == 0 ? line.fields.size() - 1 : line.fields.size();
}

// Reads the line of the record whose name the export writes as exported (in the file's
// encoding) and whose ID is id from the start of text into line; the bytes read. A line that
// starts with that name and a tab is the record's, whatever the name holds. Otherwise it is
// read as a spreadsheet saves it, and a line with too few fields is joined with the ones after
// it, across the line breaks a name held, when then the fields are enough and the ID is the
// record's. line.sawEnd says whether where text ends had a part in it.
size_t readRecordLine(std::string_view text, const std::string& exported, uint32_t id, size_t expected,
                      RecordLine& line)
{
    const size_t kept = expected + namedTabs;
    line.fields.clear();
    line.count = 0;
    line.sawEnd = text.size() <= exported.size();
    if (text.size() > exported.size() && text.starts_with(exported) && text[exported.size()] == '\t') {
        line.fields.emplace_back().append(text.substr(0, exported.size()), keptFieldBytes);
        line.count = 1;
        const size_t used = exported.size() + 1 + readJoined(text.substr(exported.size() + 1), nullptr, kept, line);
        line.nameAsExported = true;
        // A name that is only a part of the first field is not the record's name.
        if (filledFields(line) == expected && line.count == line.fields.size())
            return used;
        line.fields.clear();
        line.count = 0;
    }
    line.nameAsExported = false;
    const size_t used = readJoined(text, nullptr, kept, line);
    if (filledFields(line) >= expected || line.count > line.fields.size())
        return used;
    RecordLine joined = line;
    size_t joinedUsed = used;
    // A line joined is at most a longest name, its tabs and the numbers long: the search for
    // the end of a record's line goes no further.
    const size_t longestLine = keptFieldBytes + namedTabs + 12 * expected;
    while (filledFields(joined) < expected && joinedUsed < text.size() && joinedUsed <= longestLine &&
           joined.count == joined.fields.size()) {
        const char* lineBreak = text.substr(0, joinedUsed).ends_with("\r\n") ? "\r\n" : "\n";
        joinedUsed += readJoined(text.substr(joinedUsed), lineBreak, kept, joined);
    }
    line.sawEnd = joined.sawEnd || joinedUsed >= text.size();
    const size_t filled = filledFields(joined);
    if (filled >= expected && joined.fields[filled - expected + 1].text() == std::to_string(id)) {
        line = std::move(joined);
        return joinedUsed;
    }
    return used;
}

} // namespace

// What the fields that differ from the export say of the encoding: characters of UTF-8 beyond
// ASCII, and bytes that are not UTF-8, with the first of these and its line.
struct Utf8Evidence {
    size_t valid = 0;
    size_t invalid = 0;
    unsigned char firstInvalidByte = 0;
    uint32_t firstInvalidLine = 0;

    void add(std::string_view text, uint32_t line)
    {
        for (size_t i = 0; i < text.size();) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const size_t length = byte < 0x80 ? 1 : byte >= 0xC2 && byte <= 0xDF ? 2 : byte >= 0xE0 && byte <= 0xEF ? 3
                                  : byte >= 0xF0 && byte <= 0xF4                ? 4
                                                                                : 0;
            bool ok = length > 0 && i + length <= text.size();
            for (size_t k = 1; ok && k < length; ++k)
                ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (byte == '\n')
                ++line;
            if (length == 1) {
                ++i;
            } else if (ok) {
                ++valid;
                i += length;
            } else {
                if (invalid++ == 0) {
                    firstInvalidByte = byte;
                    firstInvalidLine = line;
                }
                ++i;
            }
        }
    }
};

bool TextImport::read(const char* folder, DataSet& data, const ColumnCaptions& captions)
{
    changes_.clear();
    problems_.clear();
    problemCount_ = 0;
    bool anyFile = false;
    for (const RecordKindFacts& kind : recordKinds) {
        std::string path = folder;
        const char separator = vString().separator();
        if (!path.empty() && path.back() != separator)
            path += separator;
        // The plain export's file or the one for spreadsheets, never both at once.
        ImportFile files[2];
        std::string reason;
        const char* found = nullptr;
        ImportFile* foundFile = nullptr;
        for (int i = 0; i < 2; ++i) {
            const char* file = i == 0 ? kind.exportFile : kind.spreadsheetFile;
            if (files[i].open(path + file, reason)) {
                if (found) {
                    reason = path + kind.exportFile + ": and " + kind.spreadsheetFile + " are both there; move one away";
                    found = nullptr;
                    break;
                }
                found = file;
                foundFile = &files[i];
            } else if (!reason.empty()) {
                break;
            }
        }
        if (found) {
            anyFile = true;
            readFile(found, *foundFile, kind.kind, data, captions);
        } else if (!reason.empty()) {
            anyFile = true;
            problem(reason);
        }
    }
    if (!anyFile)
        problem(std::string(folder) + ": holds none of " + exportFileNames());
    if (problemCount_ > problemsListed)
        problems_.push_back("... and " + std::to_string(problemCount_ - problemsListed) + " more");
    if (problemCount_ > 0)
        changes_.clear();
    return problemCount_ == 0;
}

void TextImport::readFile(const std::string& fileName, ImportFile& file, RecordKind kind, DataSet& data,
                          const ColumnCaptions& captions)
{
    // The first window holds the file's start, or all of a shorter file.
    if (const char* encoding = wideEncoding(file.window())) {
        problem(fileName + ": is " + encoding + " text; save it as UTF-8 or as the Cyrillic Windows code page");
        return;
    }
    // What a reading of this file found goes where the file is read again or could not be read.
    const size_t changesBefore = changes_.size();
    const size_t problemsBefore = problems_.size();
    const size_t problemCountBefore = problemCount_;
    const auto forget = [&] {
        changes_.erase(changes_.begin() + std::ptrdiff_t(changesBefore), changes_.end());
        problems_.erase(problems_.begin() + std::ptrdiff_t(problemsBefore), problems_.end());
        problemCount_ = problemCountBefore;
    };
    const auto readFailed = [&] {
        forget();
        problem(file.reason());
    };
    bool utf8 = file.window().starts_with("\xEF\xBB\xBF");
    if (utf8) {
        if (!file.consume(3))
            return readFailed();
    } else {
        // Only what differs from the export tells the encoding. The file is read in the code
        // page, which also finds it; where it is UTF-8 after all, what that reading found of
        // this file goes and the file is read again as UTF-8.
        Utf8Evidence evidence;
        if (!readRecords(fileName, file, kind, data, captions, false, &evidence))
            return readFailed();
        const bool mixed = evidence.invalid > 0 && evidence.valid > evidence.invalid;
        utf8 = evidence.valid > 0 && evidence.invalid == 0;
        if (!mixed && !utf8)
            return;
        forget();
        if (!file.rewind())
            return readFailed();
        if (mixed) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", unsigned(evidence.firstInvalidByte));
            problem(fileName + ":" + std::to_string(evidence.firstInvalidLine) + ": byte " + byte +
                    " is not UTF-8, in a file that is UTF-8 elsewhere; save it whole as UTF-8 or as the Cyrillic "
                    "Windows code page");
            return;
        }
    }
    if (!readRecords(fileName, file, kind, data, captions, utf8, nullptr))
        readFailed();
}

bool TextImport::readRecords(const std::string& fileName, ImportFile& file, RecordKind kind, DataSet& data,
                             const ColumnCaptions& captions, bool utf8, Utf8Evidence* evidence)
{
    RecordList& list = data.list(kind);
    const uint32_t count = list.count();
    const size_t expected = 2 + size_t(parameterCount(kind));
    RecordLine line;
    std::string exported;
    std::string name;
    std::string reason;
    uint32_t numbers[1 + maxParameterCount];
    uint32_t lines = 0;
    uint32_t lineNumber = 1;
    // The bytes of the window read last: the window moves past them before the next line.
    size_t used = 0;
    // The export for spreadsheets starts with a header row of the captions.
    std::string_view text = file.window();
    if (text.starts_with("Name\tID\t") || text.starts_with("\"Name\"\t\"ID\"\t")) {
        size_t end = text.find('\n');
        if (end == std::string_view::npos && !file.atEnd()) {
            if (!file.readRest())
                return false;
            text = file.window();
            end = text.find('\n');
        }
        used = end == std::string_view::npos ? text.size() : end + 1;
        lineNumber = 2;
    }
    for (uint32_t n = 0; n < count; ++n, ++lines) {
        if (!file.consume(used))
            return false;
        text = file.window();
        if (text.empty())
            break;
        GameRecord* record = list.item(n);
        const char* current = record->name.text();
        if (utf8)
            exported = cp1251ToUtf8(current);
        else
            exported.assign(current);
        const uint32_t firstLine = lineNumber;
        const auto where = [&] { return fileName + ":" + std::to_string(firstLine) + ": "; };
        uint32_t shown[maxParameterCount];
        record->getParameters(shown);
        // As typed into the cell: a value the record would narrow is refused, and only a
        // value that shows differently is a change.
        const auto take = [&](int32_t p, uint32_t value) {
            CellNarrowing narrowing;
            if (const CellRefusal refusal = checkStorable(*record, p, value, narrowing); refusal != CellRefusal::None)
                problem(where() + "field " + std::to_string(3 + p) + ": " +
                        refusalText(refusal, captions.caption(kind, RecordCell::parameter(p)), false, narrowing));
            else if (value != shown[p])
                changes_.push_back(parameterChange(kind, n, *record, p, value));
        };
        // A line as the export writes it, by far the most common, is read in one pass.
        used = readExportedLine(text, exported, expected - 1, numbers);
        if (used > 0 && (used < text.size() || file.atEnd()) && numbers[0] == record->id) {
            lineNumber += text[used - 1] == '\n' ? 1 : 0;
            for (int32_t p = 0; p < parameterCount(kind); ++p)
                take(p, numbers[1 + size_t(p)]);
            continue;
        }
        // Otherwise field by field, with as much of the file as the line's reading needs.
        used = readRecordLine(text, exported, record->id, expected, line);
        if (line.sawEnd && !file.atEnd()) {
            if (!file.readRest())
                return false;
            text = file.window();
            used = readRecordLine(text, exported, record->id, expected, line);
        }
        lineNumber += uint32_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(used), '\n'));
        std::vector<ImportField>& fields = line.fields;
        // More fields than a name's tabs can explain: no field of the line is looked at.
        if (line.count > fields.size()) {
            problem(where() + groupedNumber(line.count) + " fields, " + std::to_string(expected) + " expected");
            continue;
        }
        // An empty last field is what the trailing tab leaves.
        if (fields.size() > 2 && fields.back().length() == 0)
            fields.pop_back();
        // The fields after the name are counted, so a name holding tabs is found whole.
        if (fields.size() > expected && !line.nameAsExported) {
            const size_t extra = fields.size() - expected;
            for (size_t k = 1; k <= extra; ++k)
                fields[0].join("\t", fields[k], keptFieldBytes);
            fields.erase(fields.begin() + 1, fields.begin() + 1 + std::ptrdiff_t(extra));
        }
        if (evidence && !line.nameAsExported && fields[0].text() != current)
            evidence->add(fields[0].text(), firstLine);
        if (fields.size() != expected) {
            problem(where() + std::to_string(fields.size()) + " fields, " + std::to_string(expected) + " expected");
            continue;
        }
        const auto refuse = [&](uint32_t field, RecordCell cell) {
            problem(where() + "field " + std::to_string(field) + " (" + captions.caption(kind, cell) + "): " + reason);
        };
        // A name as the export writes it needs no reading; nor one as it was, in the code page.
        if (!line.nameAsExported && (utf8 || !fields[0].isWhole() || fields[0].text() != current)) {
            if (!readName(fields[0], utf8, name, reason)) {
                refuse(1, RecordCell::name());
            } else if (CellEntry entry = changeFromText(kind, n, *record, RecordCell::name(), name, false);
                       entry.refusal != CellRefusal::None) {
                reason = nameRefusal(entry.refusal, name, current);
                refuse(1, RecordCell::name());
            } else if (name != current) {
                changes_.push_back(std::move(entry.change));
            }
        }
        uint32_t id = 0;
        if (!readNumber(fields[1], id, reason, utf8)) {
            refuse(2, RecordCell::id());
        } else if (id != record->id) {
            reason = std::to_string(id) + " is not the record's ID " + std::to_string(record->id);
            refuse(2, RecordCell::id());
        }
        for (int32_t p = 0; p < parameterCount(kind); ++p) {
            uint32_t value = 0;
            if (readNumber(fields[2 + size_t(p)], value, reason, utf8))
                take(p, value);
            else
                refuse(3 + uint32_t(p), RecordCell::parameter(p));
        }
    }
    // Lines after the last record's are counted, in the rest of the file read whole.
    if (!file.consume(used))
        return false;
    if (!file.readRest())
        return false;
    ImportLineReader rest(file.window(), 1, 0);
    size_t restCount = 0;
    while (rest.next(line.fields, 0, restCount))
        ++lines;
    if (lines != count)
        problem(fileName + ": " + std::to_string(lines) + " lines for " + std::to_string(count) + " " +
                kindFacts(kind).name + " records");
    return true;
}

void TextImport::problem(std::string text)
{
    if (++problemCount_ <= problemsListed)
        problems_.push_back(std::move(text));
}

std::string describeChange(const CellChange& change, DataSet& data, const ColumnCaptions& captions)
{
    const GameRecord* record = data.list(change.kind).item(change.record);
    std::string line =
        recordLabel(change.kind, change.record, *record) + ": " + captions.caption(change.kind, change.cell) + " ";
    if (change.cell.isName())
        return line + quotedText(record->name.text()) + " -> " + quotedText(change.nameAfter);
    const uint32_t before = change.cell.isId() ? record->id : record->getParameter(change.cell.number());
    return line + std::to_string(before) + " -> " + std::to_string(change.after);
}
