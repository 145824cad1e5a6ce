/*
 * Decides which records a find text shows. The constructor does the work once: it folds the text,
 * reads it as a decimal and as a hexadecimal number, and keeps for each searched parameter the
 * number that would show as that text. matches then compares numbers without formatting a cell,
 * and tries the name last.
 */
#include "dataset/recordfilter.h"

#include "vLib/vstring.h"


namespace {
// Takes capitals only, because the text is folded before it gets here.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}

RecordFilter::RecordFilter(std::string_view text, const std::vector<bool>& hex, const std::vector<bool>& searched)
{
    folded_.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        folded_[i] = char(foldUpper(static_cast<unsigned char>(text[i])));

    // A decimal cell shows its number without leading zeros.
    uint64_t value = 0;
    // "007" is no decimal text, as no cell shows it. Ten digits fit in 64 bits, so the range can
    // wait until after the loop.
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
    bool isHex = !folded_.empty() && folded_.size() <= 8 &&
                 (folded_.size() == 8 || folded_[0] != '0' || folded_.size() == 1);
    uint32_t hexValue = 0;
    for (const char c : folded_) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            isHex = false;
            break;
        }
        // Eight digits fill the 32 bits; a longer text pushes digits out, but isHex is already
        // false then.
        hexValue = hexValue << 4 | uint32_t(digit);
    }

    for (size_t p = 0; p < size_t(maxParameterCount); ++p) {
        // The text "10" wants 16 in a hexadecimal column and 10 in a decimal one.
        const bool isHexColumn = p < hex.size() && hex[p];
        const bool shows = isHexColumn ? isHex : isDecimal_;
        if (shows && (p >= searched.size() || searched[p])) {
            // One bit for each parameter, so maxParameterCount must not exceed 32.
            searchedParameters_ |= 1u << p;
            wanted_[p] = isHexColumn ? hexValue : decimal_;
        }
    }
}

bool RecordFilter::matches(const GameRecord& record) const
{
    if (isEmpty())
        return true;
    if (isDecimal_ && record.id == decimal_)
        return true;
    if (searchedParameters_ != 0) {
        uint32_t values[maxParameterCount];
        record.getParameters(values);
        uint32_t equal = 0;
        for (int32_t p = 0; p < record.parameterCount(); ++p)
            equal |= uint32_t(values[p] == wanted_[p]) << p;
        // The mask drops unsearched parameters: their wanted_ is 0 and would equal any parameter
        // holding 0.
        if (equal & searchedParameters_)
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
