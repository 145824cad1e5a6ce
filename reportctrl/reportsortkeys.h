// ReportSortKeys: the sort keys of one column's rows, and the stable order they give.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A key is a number and a text: rows are ordered by the number, then by the text's bytes
// (unsigned, a text before a longer one it begins); rows with equal keys keep their order,
// descending as well as ascending.
class ReportSortKeys {
public:
    // Every row's key is number 0 and an empty text until it is set.
    explicit ReportSortKeys(std::size_t rows);

    // Sets the key of a row (below rows), once, in any order of the rows.
    void set(std::size_t row, std::uint64_t number, std::string_view text);

    // order[i] is the present index of the row that goes to i.
    std::vector<int> order(bool ascending) const;

private:
    // A text's first headBytes bytes as two numbers, the first byte highest, 0 past its end.
    static constexpr std::size_t headBytes = 16;
    struct Head {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
    };

    // The bytes of the row's text past its head.
    std::string_view tail(std::size_t row) const;
    std::vector<int> orderByNumber(bool ascending) const;

    std::vector<std::uint64_t> numbers_;
    std::vector<Head> heads_;
    // The texts' bytes past their head, end to end in the order they were set.
    std::string tails_;
    std::vector<std::uint32_t> tailBegins_;
    std::vector<std::uint32_t> lengths_; // of the whole texts
};
