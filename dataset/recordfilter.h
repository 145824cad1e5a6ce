// RecordFilter: which records a find text shows: those whose name holds the text (letters
// folded as the name sort folds them), or whose ID or a searched parameter cell shows exactly
// the text.
#pragma once

#include "dataset/gamerecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class RecordFilter {
public:
    // An empty filter: every record matches.
    RecordFilter() = default;
    // text in code page 1251; hex[p] true when parameter p is shown in hexadecimal ("%08X"),
    // searched[p] true when its cell is searched (the column is shown). A parameter beyond
    // either vector is decimal and searched.
    RecordFilter(std::string_view text, std::vector<bool> hex, std::vector<bool> searched);

    bool isEmpty() const { return folded_.empty(); }
    bool matches(const GameRecord& record) const;

private:
    bool nameHolds(const char* name) const;
    bool parameterMatches(int32_t parameter, uint32_t value) const;

    std::string folded_;        // the text with its letters folded to capitals
    std::vector<bool> hex_;
    std::vector<bool> searched_;
    bool isDecimal_ = false;    // the text is a decimal cell's text; then decimal_ its value
    uint32_t decimal_ = 0;
    bool isHex_ = false;        // the text is a hexadecimal cell's digits; then hex_ its value
    uint32_t hexValue_ = 0;
};
