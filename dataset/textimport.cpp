#include "dataset/textimport.h"

#include "dataset/cellrules.h"
#include "dataset/dataset.h"
#include "dataset/failurereason.h"
#include "dataset/parametertext.h"
#include "dataset/recordfactory.h"
#include "dataset/recordlabel.h"

#include "vLib/vcodepage.h"
#include "vLib/vfilestrm.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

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

// Reads text line by line as tab-separated fields. CR LF or LF ends a line, and a last line
// break starts no further line. A field in double quotes may hold tabs, line breaks and
// doubled quotes; a quote that does not close its field where a field ends is text.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line's fields into fields (reusing their storage); false after the last line.
    bool next(std::vector<std::string>& fields)
    {
        if (at_ >= text_.size())
            return false;
        size_t count = 0;
        for (;;) {
            if (count == fields.size())
                fields.emplace_back();
            std::string& field = fields[count++];
            if (!readQuoted(field)) {
                size_t end = at_;
                while (!fieldEndsAt(end))
                    ++end;
                field.assign(text_.substr(at_, end - at_));
                at_ = end;
            }
            if (at_ < text_.size() && text_[at_] == '\t') {
                ++at_;
                continue;
            }
            break;
        }
        fields.resize(count);
        at_ += lineBreakAt(at_);
        return true;
    }

private:
    size_t lineBreakAt(size_t at) const
    {
        if (at < text_.size() && text_[at] == '\n')
            return 1;
        return at + 1 < text_.size() && text_[at] == '\r' && text_[at + 1] == '\n' ? 2 : 0;
    }
    bool fieldEndsAt(size_t at) const
    {
        return at >= text_.size() || text_[at] == '\t' || lineBreakAt(at) > 0;
    }
    // A quoted field at the position into field; false (nothing read) when there is none.
    bool readQuoted(std::string& field)
    {
        if (at_ >= text_.size() || text_[at_] != '"')
            return false;
        field.clear();
        size_t j = at_ + 1;
        while (j < text_.size()) {
            const size_t quote = text_.find('"', j);
            if (quote == std::string_view::npos)
                return false;
            field.append(text_.substr(j, quote - j));
            if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
                field += '"';
                j = quote + 2;
                continue;
            }
            if (!fieldEndsAt(quote + 1))
                return false;
            at_ = quote + 1;
            return true;
        }
        return false;
    }

    std::string_view text_;
    size_t at_ = 0;
};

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

// A field for the Name cell as code page 1251 bytes in name: a UTF-8 file's text must be in
// the code page.
bool readName(const std::string& field, bool utf8, std::string& name, std::string& reason)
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
    return "a name cannot be " + shown(name, false);
}

} // namespace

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
        path += kind.exportFile;
        std::string bytes;
        std::string reason;
        if (readWholeFile(path, bytes, reason)) {
            anyFile = true;
            readFile(kind.exportFile, bytes, kind.kind, data, captions);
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

void TextImport::readFile(const std::string& fileName, std::string_view text, RecordKind kind,
                          DataSet& data, const ColumnCaptions& captions)
{
    bool utf8 = text.starts_with("\xEF\xBB\xBF");
    if (utf8)
        text.remove_prefix(3);
    else
        utf8 = looksLikeUtf8(text);
    RecordList& list = data.list(kind);
    const uint32_t count = list.count();
    const size_t expected = 2 + size_t(parameterCount(kind));
    const std::unique_ptr<GameRecord> scratch(createRecord(kind));
    LineReader reader(text);
    std::vector<std::string> fields;
    uint32_t lines = 0;
    std::string name;
    std::string reason;
    for (; reader.next(fields); ++lines) {
        const uint32_t n = lines;
        if (n >= count)
            continue;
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
        const auto where = [&] { return fileName + ":" + std::to_string(n + 1) + ": "; };
        if (fields.size() != expected) {
            problem(where() + std::to_string(fields.size()) + " fields, " + std::to_string(expected) + " expected");
            continue;
        }
        GameRecord* record = list.item(n);
        const auto refuse = [&](uint32_t field, RecordCell cell) {
            problem(where() + "field " + std::to_string(field) + " (" + captions.caption(kind, cell) + "): " + reason);
        };
        const char* current = record->name.text();
        // A name as it was, in the code page, needs no check.
        if (utf8 || fields[0] != current) {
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
            const RecordCell cell = RecordCell::parameter(p);
            const std::string& field = fields[2 + size_t(p)];
            uint32_t value = 0;
            if (!readNumber(field, value, reason, utf8)) {
                refuse(3 + uint32_t(p), cell);
                continue;
            }
            CellEntry entry = changeFromText(kind, n, *record, cell, field, false);
            // As typed into the cell: the value is narrowed as the record stores it, and
            // only a value that then shows differently is a change.
            scratch->setParameter(p, entry.change.after);
            entry.change.after = scratch->getParameter(p);
            if (entry.change.after != record->getParameter(p))
                changes_.push_back(std::move(entry.change));
        }
    }
    if (lines != count)
        problem(fileName + ": " + std::to_string(lines) + " lines for " + std::to_string(count) + " " +
                kindFacts(kind).name + " records");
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
        return line + "\"" + cp1251ToUtf8(record->name.text()) + "\" -> \"" + cp1251ToUtf8(change.nameAfter) + "\"";
    const uint32_t before = change.cell.isId() ? record->id : record->getParameter(change.cell.number());
    return line + std::to_string(before) + " -> " + std::to_string(change.after);
}
