// ImportLineReader: the export files' text, as a spreadsheet saves it, read line by line as
// tab-separated fields in memory that the limits bound, whatever the text holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One field of a line: its first bytes and its whole length. A value that is one run of the
// text's bytes is a view of them; one made of several (a quoted field holding a doubled quote,
// fields joined) is a copy of its own.
class ImportField {
public:
    // At most keptBytes bytes of the field's value (those given to append and join).
    std::string_view text() const { return owned_ ? std::string_view(own_) : view_; }
    // Of the whole value, in bytes.
    size_t length() const { return length_; }
    bool isWhole() const { return text().size() == length_; }

    void clear();
    // Adds part to the value, of which the first keptBytes bytes are kept. part must outlive
    // the field while it is the field's first part.
    void append(std::string_view part, size_t keptBytes);
    // Adds separator and the whole of next to the value, as one field split in two is joined.
    void join(std::string_view separator, const ImportField& next, size_t keptBytes);

private:
    std::string_view view_;
    std::string own_;
    bool owned_ = false;
    size_t length_ = 0;
};

// CR LF or LF ends a line, and a last line break starts no further line. A field in double
// quotes may hold tabs, line breaks and doubled quotes; a quote that does not close its
// field where a field ends is text. Each line and each field is read once: the time is
// linear in the text's size. Fields view the text, which must outlive them.
class ImportLineReader {
public:
    // Of each line the first keptFields fields are kept, of each field its first keptBytes
    // bytes; the others are only counted.
    ImportLineReader(std::string_view text, size_t keptFields, size_t keptBytes)
        : text_(text), keptFields_(keptFields), keptBytes_(keptBytes)
    {
    }

    // The next line's kept fields into fields from position from on (fields then ends with
    // them; their storage is reused) and the number of all its fields into count; false after
    // the last line.
    bool next(std::vector<ImportField>& fields, size_t from, size_t& count);
    // The position of the line next() reads next.
    size_t position() const { return at_; }
    // Whether what was read depends on where the text ends: more text after it could have
    // made it other fields.
    bool sawEnd() const { return looked_ > text_.size(); }

private:
    // The bytes up to the position were looked at (the position itself at most the text's size,
    // which says its end was).
    void look(size_t upTo) { looked_ = upTo > looked_ ? upTo : looked_; }
    size_t lineBreakAt(size_t at);
    bool fieldEndsAt(size_t at);
    // The field at the position, into field (null: only counted).
    void readField(ImportField* field);
    bool readQuoted(ImportField* field);

    std::string_view text_;
    size_t keptFields_;
    size_t keptBytes_;
    size_t at_ = 0;
    size_t looked_ = 0;
};
