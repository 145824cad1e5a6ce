#include "reportctrl/reportsortkeys.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// A row's key as the comparison sort holds it.
struct Entry {
    std::uint64_t number;
    std::uint64_t high;
    std::uint64_t low;
    std::uint32_t row;
};

// A radix sort of items by the bytes set in differing, a byte per pass from the lowest; each
// pass is stable.
void radixSort(std::vector<std::uint64_t>& items, std::uint64_t differing)
{
    std::vector<std::uint64_t> spare(items.size());
    for (int shift = 0; shift < 64; shift += 8) {
        if (((differing >> shift) & 0xFF) == 0)
            continue;
        std::array<std::size_t, 257> starts{};
        for (const std::uint64_t item : items)
            ++starts[((item >> shift) & 0xFF) + 1];
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (const std::uint64_t item : items)
            spare[starts[(item >> shift) & 0xFF]++] = item;
        items.swap(spare);
    }
}

} // namespace

ReportSortKeys::ReportSortKeys(std::size_t rows)
    : numbers_(rows), heads_(rows), tailBegins_(rows), lengths_(rows)
{
}

void ReportSortKeys::set(std::size_t row, std::uint64_t number, std::string_view text)
{
    numbers_[row] = number;
    std::uint64_t half[2] = {0, 0};
    for (std::size_t i = 0; i < headBytes && i < text.size(); ++i)
        half[i / 8] |= std::uint64_t(static_cast<unsigned char>(text[i])) << (8 * (7 - i % 8));
    heads_[row] = {half[0], half[1]};
    tailBegins_[row] = static_cast<std::uint32_t>(tails_.size());
    lengths_[row] = static_cast<std::uint32_t>(text.size());
    if (text.size() > headBytes)
        tails_ += text.substr(headBytes);
}

std::string_view ReportSortKeys::tail(std::size_t row) const
{
    const std::size_t length = lengths_[row];
    return std::string_view(tails_).substr(tailBegins_[row], length > headBytes ? length - headBytes : 0);
}

std::vector<int> ReportSortKeys::order(bool ascending) const
{
    const std::size_t count = numbers_.size();
    const bool numbersOnly = std::all_of(lengths_.begin(), lengths_.end(), [](std::uint32_t n) { return n == 0; });
    if (numbersOnly && std::all_of(numbers_.begin(), numbers_.end(), [](std::uint64_t n) { return n >> 32 == 0; }))
        return orderByNumber(ascending);

    // A comparison sort of the numbers and heads, held side by side; only rows alike in both
    // compare the rest of their texts, and the row decides between equal keys.
    std::vector<Entry> entries(count);
    for (std::size_t row = 0; row < count; ++row)
        entries[row] = {numbers_[row], heads_[row].high, heads_[row].low, static_cast<std::uint32_t>(row)};
    const auto compareKeys = [this](const Entry& a, const Entry& b) {
        if (a.number != b.number)
            return a.number < b.number ? -1 : 1;
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        // Alike in their heads: a text that ended there was padded with zeros.
        const int c = tail(a.row).compare(tail(b.row));
        if (c != 0)
            return c;
        return lengths_[a.row] == lengths_[b.row] ? 0 : (lengths_[a.row] < lengths_[b.row] ? -1 : 1);
    };
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const int c = compareKeys(a, b);
        return (ascending ? c < 0 : c > 0) || (c == 0 && a.row < b.row);
    });
    std::vector<int> rows(count);
    for (std::size_t i = 0; i < count; ++i)
        rows[i] = static_cast<int>(entries[i].row);
    return rows;
}

// A radix sort of only the bytes in which the numbers differ, each number of 32 bits in the
// high half of an integer whose low half is its row: equal numbers keep their order, and
// descending sorts the complements.
std::vector<int> ReportSortKeys::orderByNumber(bool ascending) const
{
    const std::size_t count = numbers_.size();
    const std::uint64_t flip = ascending ? 0 : 0xFFFFFFFF;
    std::vector<std::uint64_t> items(count);
    std::uint64_t differing = 0;
    for (std::size_t row = 0; row < count; ++row) {
        items[row] = (numbers_[row] ^ flip) << 32 | row;
        differing |= (items[row] ^ items[0]) >> 32;
    }
    radixSort(items, differing << 32);
    std::vector<int> rows(count);
    for (std::size_t i = 0; i < count; ++i)
        rows[i] = static_cast<int>(items[i] & 0xFFFFFFFF);
    return rows;
}
