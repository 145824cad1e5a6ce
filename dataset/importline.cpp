#include "dataset/importline.h"

bool ImportLineReader::next(std::vector<ImportField>& fields, size_t& count)
{
    if (at_ >= text_.size())
        return false;
    count = 0;
    for (;;) {
        ImportField* field = nullptr;
        if (count < keptFields_) {
            if (count == fields.size())
                fields.emplace_back();
            field = &fields[count];
            field->text.clear();
            field->length = 0;
        }
        ++count;
        readField(field);
        if (at_ < text_.size() && text_[at_] == '\t') {
            ++at_;
            continue;
        }
        break;
    }
    fields.resize(count < keptFields_ ? count : keptFields_);
    at_ += lineBreakAt(at_);
    return true;
}

size_t ImportLineReader::lineBreakAt(size_t at) const
{
    if (at < text_.size() && text_[at] == '\n')
        return 1;
    return at + 1 < text_.size() && text_[at] == '\r' && text_[at + 1] == '\n' ? 2 : 0;
}

void ImportLineReader::readField(ImportField* field)
{
    if (readQuoted(field))
        return;
    size_t end = at_;
    while (!fieldEndsAt(end))
        ++end;
    keep(field, text_.substr(at_, end - at_));
    at_ = end;
}

bool ImportLineReader::readQuoted(ImportField* field)
{
    if (at_ >= text_.size() || text_[at_] != '"')
        return false;
    // The search goes from quote to quote; where it fails, the field is read as text. A
    // field that starts inside the part searched starts at a run of quotes that the search
    // passed, which ends its own search: each byte is searched once as quoted text and once
    // as plain text at most.
    size_t j = at_ + 1;
    while (j < text_.size()) {
        const size_t quote = text_.find('"', j);
        if (quote == std::string_view::npos)
            break;
        keep(field, text_.substr(j, quote - j));
        if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
            keep(field, "\"");
            j = quote + 2;
            continue;
        }
        if (!fieldEndsAt(quote + 1))
            break;
        at_ = quote + 1;
        return true;
    }
    if (field) {
        field->text.clear();
        field->length = 0;
    }
    return false;
}

void ImportLineReader::keep(ImportField* field, std::string_view part)
{
    if (!field)
        return;
    field->length += part.size();
    if (field->text.size() < keptBytes_)
        field->text.append(part.substr(0, keptBytes_ - field->text.size()));
}
