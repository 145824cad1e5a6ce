#include "reportsortkeys.h"

#include <algorithm>
#include <array>
#include <numeric>

ReportSortKeys::ReportSortKeys(std::size_t rows)
{
    numbers_.reserve(rows);
    ends_.reserve(rows);
}

void ReportSortKeys::add(std::uint64_t number, std::string_view text)
{
    numbers_.push_back(number);
    texts_ += text;
    ends_.push_back(static_cast<std::uint32_t>(texts_.size()));
}

std::vector<int> ReportSortKeys::order(bool ascending) const
{
    return texts_.empty() ? orderByNumber(ascending) : orderByText(ascending);
}

// A radix sort, a byte per pass from the lowest, of the bytes in which the keys differ: each
// pass is stable, so equal keys keep their order. Descending sorts the complements.
std::vector<int> ReportSortKeys::orderByNumber(bool ascending) const
{
    const std::size_t count = numbers_.size();
    std::vector<std::uint64_t> keys(count);
    std::uint64_t differing = 0;
    for (std::size_t i = 0; i < count; ++i) {
        keys[i] = ascending ? numbers_[i] : ~numbers_[i];
        differing |= keys[i] ^ keys[0];
    }
    std::vector<int> rows(count);
    std::iota(rows.begin(), rows.end(), 0);
    std::vector<std::uint64_t> nextKeys(count);
    std::vector<int> nextRows(count);
    for (int shift = 0; shift < 64; shift += 8) {
        if (((differing >> shift) & 0xFF) == 0)
            continue;
        std::array<std::size_t, 257> starts{};
        for (const std::uint64_t key : keys)
            ++starts[((key >> shift) & 0xFF) + 1];
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t to = starts[(keys[i] >> shift) & 0xFF]++;
            nextKeys[to] = keys[i];
            nextRows[to] = rows[i];
        }
        keys.swap(nextKeys);
        rows.swap(nextRows);
    }
    return rows;
}

// Compares first the number, then eight bytes of the text past the prefix all texts share,
// held in one integer, and only for rows alike so far the texts' rest; the row index decides
// between equal keys.
std::vector<int> ReportSortKeys::orderByText(bool ascending) const
{
    const std::size_t count = numbers_.size();
    const auto text = [this](std::size_t row) {
        const std::uint32_t begin = row > 0 ? ends_[row - 1] : 0;
        return std::string_view(texts_).substr(begin, ends_[row] - begin);
    };
    std::size_t shared = count > 0 ? text(0).size() : 0;
    for (std::size_t row = 1; row < count && shared > 0; ++row) {
        const std::string_view t = text(row);
        shared = std::min(shared, t.size());
        shared = static_cast<std::size_t>(std::mismatch(t.begin(), t.begin() + shared, text(0).begin()).first - t.begin());
    }
    constexpr std::size_t prefixBytes = 8;
    struct Entry {
        std::uint64_t number;
        std::uint64_t prefix; // the bytes past the shared part, first byte highest, 0 past the end
        int row;
    };
    std::vector<Entry> entries(count);
    for (std::size_t row = 0; row < count; ++row) {
        const std::string_view t = text(row).substr(shared);
        std::uint64_t prefix = 0;
        for (std::size_t i = 0; i < prefixBytes; ++i)
            prefix = prefix << 8 | (i < t.size() ? static_cast<unsigned char>(t[i]) : 0u);
        entries[row] = {numbers_[row], prefix, static_cast<int>(row)};
    }
    const std::size_t compared = shared + prefixBytes;
    const auto compareKeys = [&](const Entry& a, const Entry& b) {
        if (a.number != b.number)
            return a.number < b.number ? -1 : 1;
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        const std::string_view textA = text(a.row);
        const std::string_view textB = text(b.row);
        // Alike in the bytes compared: a text that ended there was padded with zeros.
        const int rest = textA.substr(std::min(compared, textA.size())).compare(textB.substr(std::min(compared, textB.size())));
        if (rest != 0)
            return rest;
        return textA.size() == textB.size() ? 0 : (textA.size() < textB.size() ? -1 : 1);
    };
    if (ascending)
        std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            const int c = compareKeys(a, b);
            return c < 0 || (c == 0 && a.row < b.row);
        });
    else
        std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            const int c = compareKeys(a, b);
            return c > 0 || (c == 0 && a.row < b.row);
        });
    std::vector<int> rows(count);
    for (std::size_t i = 0; i < count; ++i)
        rows[i] = entries[i].row;
    return rows;
}
