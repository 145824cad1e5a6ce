// RowFilter: which records a filter line shows: those a find text finds (RecordFilter), or
// those that pass conditions on columns by caption (ColumnCondition). A faulty condition shows
// every record and says what is wrong.
#pragma once

#include "dataset/columncondition.h"
#include "dataset/recordfilter.h"

#include <string>
#include <string_view>
#include <vector>

class RowFilter {
public:
    // An empty filter: every record matches.
    RowFilter() = default;
    // text (code page 1251) over columns; searched[p] says whether a find text searches
    // parameter p (RecordFilter).
    RowFilter(std::string_view text, const ColumnSet& columns, const std::vector<bool>& searched);

    // True when every record matches: no text, or a faulty condition.
    bool isEmpty() const;
    // Why the text is a faulty condition (UTF-8); empty otherwise.
    const std::string& fault() const { return condition_.reason(); }
    bool matches(const GameRecord& record) const;

private:
    ColumnCondition condition_; // before reading_, which the constructor reads from it
    ColumnCondition::Reading reading_ = ColumnCondition::Reading::Text;
    RecordFilter text_;
};
