/*
 * Formats the gathered figures as one line, empty when nothing was counted; hexadecimal applies
 * only when allHex_ is set, and never to the count.
 */
#include "dataset/selectionstatistics.h"

#include <charconv>
#include <cmath>

namespace {
std::string number(uint64_t value, bool hex)
{
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value, hex ? 16 : 10).ptr;
    std::string s(text, end);
    for (char& c : s)
        if (c >= 'a' && c <= 'f')
            c = char(c - 'a' + 'A');
    return s;
}
}

std::string SelectionStatistics::text() const
{
    if (count_ == 0)
        return {};
    const bool hex = allHex_;
    std::string average;
    if (hex) {
        // Hexadecimal shows whole numbers, so the average is rounded, halves away from zero: 2.5
        // gives 3.
        average = number(uint64_t(std::llround(this->average())), true);
    } else {
        char text[32];
        average.assign(text, std::to_chars(text, text + sizeof text, this->average(), std::chars_format::fixed, 2).ptr);
        // 12.50 becomes 12.5 and 12.00 becomes 12; the point stops the loop, so 100.00 keeps its
        // whole zeros.
        while (average.back() == '0')
            average.pop_back();
        if (average.back() == '.')
            average.pop_back();
    }
    return "Count " + number(count_, false) + "   Sum " + number(sum_, hex) + "   Min " + number(min_, hex) +
           "   Max " + number(max_, hex) + "   Average " + average;
}
