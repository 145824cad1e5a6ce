// ImportLineReader: the export files' text, as a spreadsheet saves it, read line by line as
// tab-separated fields in memory that the limits bound, whatever the text holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One field of a line: its first bytes and its whole length.
struct ImportField {
    std::string text; // at most the reader's keptBytes bytes of the field's value
    size_t length = 0; // of the whole value, in bytes
    bool isWhole() const { return text.size() == length; }
};

// CR LF or LF ends a line, and a last line break starts no further line. A field in double
// quotes may hold tabs, line breaks and doubled quotes; a quote that does not close its
// field where a field ends is text. Each line and each field is read once: the time is
// linear in the text's size.
class ImportLineReader {
public:
    // Of each line the first keptFields fields are kept, of each field its first keptBytes
    // bytes; the others are only counted.
    ImportLineReader(std::string_view text, size_t keptFields, size_t keptBytes)
        : text_(text), keptFields_(keptFields), keptBytes_(keptBytes)
    {
    }

    // The next line's kept fields into fields (reusing their storage) and the number of all
    // its fields into count; false after the last line.
    bool next(std::vector<ImportField>& fields, size_t& count);
    // The position of the line next() reads next.
    size_t position() const { return at_; }

private:
    size_t lineBreakAt(size_t at) const;
    bool fieldEndsAt(size_t at) const { return at >= text_.size() || text_[at] == '\t' || lineBreakAt(at) > 0; }
    // The field at the position, into field (null: only counted).
    void readField(ImportField* field);
    bool readQuoted(ImportField* field);
    void keep(ImportField* field, std::string_view part);

    std::string_view text_;
    size_t keptFields_;
    size_t keptBytes_;
    size_t at_ = 0;
};
