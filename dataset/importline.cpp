#include "dataset/importline.h"

#include <algorithm>

void ImportField::clear()
{
    view_ = {};
    own_.clear();
    owned_ = false;
    length_ = 0;
}

void ImportField::append(std::string_view part, size_t keptBytes)
{
    const size_t kept = text().size();
    length_ += part.size();
    if (!owned_ && kept == 0) {
        view_ = part.substr(0, keptBytes);
        return;
    }
    if (kept >= keptBytes || part.empty())
        return;
    if (!owned_) {
        own_.assign(view_);
        owned_ = true;
    }
    own_.append(part.substr(0, keptBytes - kept));
}

void ImportField::join(std::string_view separator, const ImportField& next, size_t keptBytes)
{
    append(separator, keptBytes);
    append(next.text(), keptBytes);
    length_ += next.length() - next.text().size();
}

bool ImportLineReader::next(std::vector<ImportField>& fields, size_t from, size_t& count)
{
    if (at_ >= text_.size()) {
        look(at_ + 1);
        return false;
    }
    count = 0;
    for (;;) {
        ImportField* field = nullptr;
        if (count < keptFields_) {
            if (from + count >= fields.size())
                fields.resize(from + count + 1);
            field = &fields[from + count];
            field->clear();
        }
        ++count;
        readField(field);
        look(at_ + 1);
        if (at_ < text_.size() && text_[at_] == '\t') {
            ++at_;
            continue;
        }
        break;
    }
    fields.resize(from + std::min(count, keptFields_));
    at_ += lineBreakAt(at_);
    return true;
}

size_t ImportLineReader::lineBreakAt(size_t at)
{
    look(at + 1);
    if (at < text_.size() && text_[at] == '\n')
        return 1;
    if (at >= text_.size() || text_[at] != '\r')
        return 0;
    look(at + 2);
    return at + 1 < text_.size() && text_[at + 1] == '\n' ? 2 : 0;
}

bool ImportLineReader::fieldEndsAt(size_t at)
{
    look(at + 1);
    return at >= text_.size() || text_[at] == '\t' || lineBreakAt(at) > 0;
}

void ImportLineReader::readField(ImportField* field)
{
    if (readQuoted(field))
        return;
    // Every byte that can end a field is at most '\r': most bytes are passed by one compare.
    size_t end = at_;
    while (end < text_.size() && (static_cast<unsigned char>(text_[end]) > '\r' || !fieldEndsAt(end)))
        ++end;
    look(end + 1);
    if (field)
        field->append(text_.substr(at_, end - at_), keptBytes_);
    at_ = end;
}

bool ImportLineReader::readQuoted(ImportField* field)
{
    look(at_ + 1);
    if (at_ >= text_.size() || text_[at_] != '"')
        return false;
    // The search goes from quote to quote; where it fails, the field is read as text. A
    // field that starts inside the part searched starts at a run of quotes that the search
    // passed, which ends its own search: each byte is searched once as quoted text and once
    // as plain text at most.
    size_t j = at_ + 1;
    while (j < text_.size()) {
        const size_t quote = text_.find('"', j);
        if (quote == std::string_view::npos) {
            look(text_.size() + 1);
            break;
        }
        if (field)
            field->append(text_.substr(j, quote - j), keptBytes_);
        look(quote + 2);
        if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
            if (field)
                field->append(text_.substr(quote, 1), keptBytes_);
            j = quote + 2;
            continue;
        }
        if (!fieldEndsAt(quote + 1))
            break;
        at_ = quote + 1;
        return true;
    }
    look(j + 1);
    if (field)
        field->clear();
    return false;
}
