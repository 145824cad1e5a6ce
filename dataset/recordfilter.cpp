#include "dataset/recordfilter.h"

#include "vLib/vstring.h"


namespace {
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}

RecordFilter::RecordFilter(std::string_view text, std::vector<bool> hex, std::vector<bool> searched)
    : hex_(std::move(hex)), searched_(std::move(searched))
{
    folded_.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        folded_[i] = char(foldUpper(static_cast<unsigned char>(text[i])));

    // A decimal cell shows its number without leading zeros.
    uint64_t value = 0;
    isDecimal_ = !folded_.empty() && folded_.size() <= 10 && (folded_[0] != '0' || folded_.size() == 1);
    for (const char c : folded_) {
        if (c < '0' || c > '9') {
            isDecimal_ = false;
            break;
        }
        value = value * 10 + unsigned(c - '0');
    }
    isDecimal_ = isDecimal_ && value <= 0xFFFFFFFFu;
    decimal_ = uint32_t(value);

    // A hexadecimal cell shows eight digits; its digits without the leading zeros match too.
    isHex_ = !folded_.empty() && folded_.size() <= 8 &&
             (folded_.size() == 8 || folded_[0] != '0' || folded_.size() == 1);
    hexValue_ = 0;
    for (const char c : folded_) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            isHex_ = false;
            break;
        }
        hexValue_ = hexValue_ << 4 | uint32_t(digit);
    }
}

bool RecordFilter::matches(const GameRecord& record) const
{
    if (isEmpty())
        return true;
    if (isDecimal_ && record.id == decimal_)
        return true;
    if (isDecimal_ || isHex_) {
        for (int32_t p = 0; p < record.parameterCount(); ++p)
            if (parameterMatches(p, record.getParameter(p)))
                return true;
    }
    return nameHolds(record.name.text());
}

bool RecordFilter::nameHolds(const char* name) const
{
    const auto* text = reinterpret_cast<const unsigned char*>(name);
    const auto* wanted = reinterpret_cast<const unsigned char*>(folded_.c_str());
    for (; *text; ++text) {
        size_t k = 0;
        while (wanted[k] && text[k] && foldUpper(text[k]) == wanted[k])
            ++k;
        if (!wanted[k])
            return true;
        // The rest of the name is shorter than the text.
        if (!text[k])
            return false;
    }
    return false;
}

bool RecordFilter::parameterMatches(int32_t parameter, uint32_t value) const
{
    const size_t p = size_t(parameter);
    if (p < searched_.size() && !searched_[p])
        return false;
    const bool hex = p < hex_.size() && hex_[p];
    return hex ? isHex_ && value == hexValue_ : isDecimal_ && value == decimal_;
}
