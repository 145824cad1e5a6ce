#include "textimport.h"

#include "dataset.h"
#include "failurereason.h"
#include "parametertext.h"

#include "vcodepage.h"
#include "vfilestrm.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

constexpr RecordKind kindsInFileOrder[] = {RecordKind::Weapon, RecordKind::Ammo, RecordKind::Unit,
                                           RecordKind::Stuff};
constexpr uint32_t longestName = 255;

// Reads the whole file at path into bytes. False with the reason when it is there but cannot
// be read; false with an empty reason when there is no such file.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& reason)
{
    vFileStream stream;
    if (!stream.openRead(path.c_str())) {
        if (stream.systemError() != ENOENT)
            reason = failureReason(path.c_str(), "cannot be opened", stream.systemError()).text();
        return false;
    }
    const int64_t size = stream.size();
    bytes.resize(size > 0 ? size_t(size) : 0);
    if (size < 0 || (size > 0 && !stream.readExact(bytes.data(), uint32_t(size))) || size > 0xFFFFFFFFll) {
        reason = failureReason(path.c_str(), "cannot be read", stream.systemError()).text();
        return false;
    }
    return true;
}

// Splits text into lines of tab-separated fields. CR LF or LF ends a line, and a last line
// break starts no further line. A field in double quotes may hold tabs, line breaks and
// doubled quotes; a quote that does not close its field where a field ends is text.
std::vector<std::vector<std::string>> splitLines(std::string_view text)
{
    const auto lineBreakAt = [text](size_t at) -> size_t {
        if (at < text.size() && text[at] == '\n')
            return 1;
        return at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n' ? 2 : 0;
    };
    const auto fieldEndsAt = [text, lineBreakAt](size_t at) {
        return at >= text.size() || text[at] == '\t' || lineBreakAt(at) > 0;
    };
    std::vector<std::vector<std::string>> lines;
    size_t i = 0;
    while (i < text.size()) {
        std::vector<std::string> fields;
        for (;;) {
            std::string field;
            size_t next = i;
            bool quoted = false;
            if (i < text.size() && text[i] == '"') {
                std::string inside;
                size_t j = i + 1;
                while (j < text.size()) {
                    if (text[j] != '"') {
                        inside += text[j++];
                    } else if (j + 1 < text.size() && text[j + 1] == '"') {
                        inside += '"';
                        j += 2;
                    } else {
                        break;
                    }
                }
                if (j < text.size() && fieldEndsAt(j + 1)) {
                    field = std::move(inside);
                    next = j + 1;
                    quoted = true;
                }
            }
            if (!quoted) {
                while (!fieldEndsAt(next))
                    ++next;
                field.assign(text.substr(i, next - i));
            }
            fields.push_back(std::move(field));
            i = next;
            if (i < text.size() && text[i] == '\t') {
                ++i;
                continue;
            }
            break;
        }
        i += lineBreakAt(i);
        lines.push_back(std::move(fields));
    }
    return lines;
}

// The field as the text it holds, for a message: UTF-8, at most 40 characters.
std::string shown(const std::string& field, bool utf8)
{
    std::string text = utf8 ? field : cp1251ToUtf8(field);
    if (text.size() > 40) {
        size_t cut = 40;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text = text.substr(0, cut) + "...";
    }
    return text.empty() ? std::string("an empty field") : text;
}

// A field typed into a number cell: decimal digits only, within 32 bits.
bool readNumber(const std::string& field, uint32_t& value, std::string& reason, bool utf8)
{
    for (const char c : field) {
        if (c < '0' || c > '9') {
            reason = shown(field, utf8) + " is not a number";
            return false;
        }
    }
    if (field.empty()) {
        reason = "an empty field is not a number";
        return false;
    }
    if (!scanParameter(field.c_str(), false, value)) {
        reason = field + " is out of range";
        return false;
    }
    return true;
}

// A field typed into the Name cell, given as code page 1251 bytes in name; the rules of the
// cell editor: the code page, at most 255 bytes, no control character the name did not hold.
bool readName(const std::string& field, bool utf8, const char* current, std::string& name,
              std::string& reason)
{
    if (utf8) {
        const Utf8Conversion conversion = utf8ToCp1251(field, name);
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
        name = field;
    }
    if (name.size() > longestName) {
        reason = "a name of " + std::to_string(name.size()) + " bytes is longer than 255";
        return false;
    }
    const std::string_view held(current);
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 && held.find(c) == std::string_view::npos) {
            reason = "a name cannot take the control character " + std::to_string(int(c));
            return false;
        }
    }
    return true;
}

} // namespace

bool TextImport::read(const char* folder, DataSet& data, const ColumnCaptions& captions)
{
    changes_.clear();
    problems_.clear();
    problemCount_ = 0;
    bool anyFile = false;
    for (const RecordKind kind : kindsInFileOrder) {
        std::string path = folder;
        const char separator = vString().separator();
        if (!path.empty() && path.back() != separator)
            path += separator;
        path += ColumnCaptions::exportFileName(kind);
        std::string bytes;
        std::string reason;
        if (readWholeFile(path, bytes, reason)) {
            anyFile = true;
            readFile(ColumnCaptions::exportFileName(kind), bytes, kind, data, captions);
        } else if (!reason.empty()) {
            anyFile = true;
            problem(reason);
        }
    }
    if (!anyFile)
        problem(std::string(folder) + ": holds none of weapon.txt, ammo.txt, unit.txt and stuff.txt");
    if (problemCount_ > problemsListed)
        problems_.push_back("... and " + std::to_string(problemCount_ - problemsListed) + " more");
    if (problemCount_ > 0)
        changes_.clear();
    return problemCount_ == 0;
}

void TextImport::readFile(const std::string& fileName, std::string_view text, RecordKind kind,
                          DataSet& data, const ColumnCaptions& captions)
{
    bool utf8 = text.starts_with("\xEF\xBB\xBF");
    if (utf8)
        text.remove_prefix(3);
    else
        utf8 = looksLikeUtf8(text);
    std::vector<std::vector<std::string>> lines = splitLines(text);
    RecordList& list = data.list(kind);
    const uint32_t count = list.count();
    if (lines.size() != count)
        problem(fileName + ": " + std::to_string(lines.size()) + " lines for " + std::to_string(count) + " " +
                ColumnCaptions::kindName(kind) + " records");
    const size_t expected = 2 + size_t(parameterCount(kind));
    const std::unique_ptr<GameRecord> scratch(createRecord(kind));
    for (uint32_t n = 0; n < count && n < lines.size(); ++n) {
        std::vector<std::string>& fields = lines[n];
        // An empty last field is what the trailing tab leaves.
        if (fields.size() > 2 && fields.back().empty())
            fields.pop_back();
        // The fields after the name are counted, so a name holding tabs is found whole.
        if (fields.size() > expected) {
            const size_t extra = fields.size() - expected;
            for (size_t k = 1; k <= extra; ++k)
                fields[0] += '\t' + fields[k];
            fields.erase(fields.begin() + 1, fields.begin() + 1 + std::ptrdiff_t(extra));
        }
        const std::string where = fileName + ":" + std::to_string(n + 1) + ": ";
        if (fields.size() != expected) {
            problem(where + std::to_string(fields.size()) + " fields, " + std::to_string(expected) + " expected");
            continue;
        }
        GameRecord* record = list.item(n);
        std::string reason;
        const auto refuse = [&](uint32_t field, int32_t cell) {
            problem(where + "field " + std::to_string(field) + " (" + captions.caption(kind, cell) + "): " + reason);
        };
        CellChange change;
        change.kind = kind;
        change.record = n;
        if (!readName(fields[0], utf8, record->name.text(), change.nameAfter, reason)) {
            refuse(1, CellChange::nameCell);
        } else if (change.nameAfter != record->name.text()) {
            change.cell = CellChange::nameCell;
            change.nameBefore = record->name.text();
            changes_.push_back(change);
        }
        uint32_t id = 0;
        if (!readNumber(fields[1], id, reason, utf8)) {
            refuse(2, CellChange::idCell);
        } else if (id != record->id) {
            reason = std::to_string(id) + " is not the record's ID " + std::to_string(record->id);
            refuse(2, CellChange::idCell);
        }
        for (int32_t p = 0; p < parameterCount(kind); ++p) {
            uint32_t value = 0;
            if (!readNumber(fields[2 + size_t(p)], value, reason, utf8)) {
                refuse(3 + uint32_t(p), p);
                continue;
            }
            // As typed into the cell: the value is narrowed as the record stores it.
            scratch->setParameter(p, value);
            CellChange parameter;
            parameter.kind = kind;
            parameter.record = n;
            parameter.cell = p;
            parameter.before = record->getParameter(p);
            parameter.after = scratch->getParameter(p);
            if (parameter.after != parameter.before)
                changes_.push_back(std::move(parameter));
        }
    }
}

void TextImport::problem(std::string text)
{
    if (++problemCount_ <= problemsListed)
        problems_.push_back(std::move(text));
}

void applyChanges(const std::vector<CellChange>& changes, DataSet& data)
{
    for (const CellChange& change : changes) {
        GameRecord* record = data.list(change.kind).item(change.record);
        if (change.cell == CellChange::nameCell)
            record->name.assign(change.nameAfter.c_str());
        else if (change.cell == CellChange::idCell)
            record->id = change.after;
        else
            record->setParameter(change.cell, change.after);
    }
}

std::string describeChange(const CellChange& change, DataSet& data, const ColumnCaptions& captions)
{
    const GameRecord* record = data.list(change.kind).item(change.record);
    std::string line = std::string(ColumnCaptions::kindName(change.kind)) + " " + std::to_string(change.record + 1) +
                       " (ID " + std::to_string(record->id) + " \"" + cp1251ToUtf8(record->name.text()) +
                       "\"): " + captions.caption(change.kind, change.cell) + " ";
    if (change.cell == CellChange::nameCell)
        return line + "\"" + cp1251ToUtf8(change.nameBefore) + "\" -> \"" + cp1251ToUtf8(change.nameAfter) + "\"";
    return line + std::to_string(change.before) + " -> " + std::to_string(change.after);
}
