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
    RecordFilter(std::string_view text, const std::vector<bool>& hex, const std::vector<bool>& searched);

    bool isEmpty() const { return folded_.empty(); }
    bool matches(const GameRecord& record) const;

private:
    bool nameHolds(const char* name) const;

    std::string folded_;        // the text with its letters folded to capitals
    bool isDecimal_ = false;    // the text is a decimal cell's text; then decimal_ its value
    uint32_t decimal_ = 0;
    // Bit p set: parameter p is searched and shows the text when it holds wanted_[p].
    uint32_t searchedParameters_ = 0;
    uint32_t wanted_[maxParameterCount] = {};
};
