// SelectionStatistics: Count, Sum, Min, Max and Average of the numbers in the selected cells, as
// a spreadsheet's status bar shows them.
#pragma once

#include <cstdint>
#include <string>

class SelectionStatistics {
public:
    // Adds a number cell's value; hex when the cell shows it in hexadecimal.
    void add(uint32_t value, bool hex)
    {
        ++count_;
        sum_ += value;
        min_ = value < min_ ? value : min_;
        max_ = value > max_ ? value : max_;
        allHex_ = allHex_ && hex;
    }

    uint64_t count() const { return count_; }
    uint64_t sum() const { return sum_; }
    uint32_t min() const { return min_; }
    uint32_t max() const { return max_; }
    double average() const { return count_ ? double(sum_) / double(count_) : 0; }

    // "Count 3   Sum 60   Min 10   Max 30   Average 20", the average to two decimals at most;
    // in hexadecimal when every number was ("Sum 3C", the average rounded to a whole number).
    // Empty when no number was added.
    std::string text() const;

private:
    uint64_t count_ = 0;
    uint64_t sum_ = 0;
    uint32_t min_ = UINT32_MAX;
    uint32_t max_ = 0;
    bool allHex_ = true;
};
