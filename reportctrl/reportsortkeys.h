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
    explicit ReportSortKeys(std::size_t rows);

    // The key of the next row, rows being added in their present order.
    void add(std::uint64_t number, std::string_view text);

    // order[i] is the present index of the row that goes to i.
    std::vector<int> order(bool ascending) const;

private:
    std::vector<int> orderByNumber(bool ascending) const;
    std::vector<int> orderByText(bool ascending) const;

    std::vector<std::uint64_t> numbers_;
    std::string texts_; // every row's text, end to end
    std::vector<std::uint32_t> ends_; // where each row's text ends in texts_
};
