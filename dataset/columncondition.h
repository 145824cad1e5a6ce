// ColumnCondition: a filter on columns by their captions, such as "Damage > 1000",
// "Name ~ sniper and Range <= 50" or "ID = 4711 or ID = 4712".
#pragma once

#include "dataset/columnset.h"
#include "dataset/gamerecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ColumnCondition {
public:
    // What a filter text is.
    enum class Reading {
        Text,      // no caption and operator at its start: a find text (see RecordFilter)
        Condition, // a condition; matches() applies it
        Wrong,     // a condition with a fault; reason() says what
    };

    // Reads text (code page 1251) over columns. A comparison is a caption (see
    // ColumnSet::find; in brackets or quotes where it would not be clear: "[Fire rate] > 2"),
    // an operator and a value: for ID and the parameters = != <> < <= > >= and a number as the
    // column shows it (hexadecimal in a hexadecimal column); for Name ~ (holds), !~ (does not
    // hold), = and != and a text, its letters in either case, in quotes where it holds "and"
    // or "or". Comparisons are joined by "and", which binds first, and "or".
    Reading read(std::string_view text, const ColumnSet& columns);
    // Why the last text read is Wrong (UTF-8).
    const std::string& reason() const { return reason_; }

    // Whether record passes the condition last read (every record passes one that is not a
    // Condition).
    bool matches(const GameRecord& record) const;

private:
    enum class Operator { Equal, Unequal, Less, LessOrEqual, Greater, GreaterOrEqual, Holds, LacksText };
    struct Comparison {
        RecordCell cell = RecordCell::id();
        Operator op = Operator::Equal;
        uint32_t number = 0;
        std::string folded; // a Name comparison's text, letters folded to capitals
    };

    bool compare(const Comparison& comparison, const GameRecord& record) const;
    Reading wrong(std::string why);

    // Any of the groups, each of whose comparisons all hold.
    std::vector<std::vector<Comparison>> groups_;
    std::string reason_;
};
