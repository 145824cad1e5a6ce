/*
 * Tries the line as a column condition first and builds the find text only when that reading is
 * Text; matches then asks the one that applies.
 */
#include "dataset/rowfilter.h"

RowFilter::RowFilter(std::string_view text, const ColumnSet& columns, const std::vector<bool>& searched)
    : reading_(condition_.read(text, columns))
{
    if (reading_ == ColumnCondition::Reading::Text)
        text_ = RecordFilter(text, columns.hex, searched);
}

bool RowFilter::isEmpty() const
{
    // A valid condition counts as a filter even if every record passes it.
    return reading_ == ColumnCondition::Reading::Wrong ||
           (reading_ == ColumnCondition::Reading::Text && text_.isEmpty());
}

bool RowFilter::matches(const GameRecord& record) const
{
    switch (reading_) {
    case ColumnCondition::Reading::Text:
        return text_.matches(record);
    case ColumnCondition::Reading::Condition:
        return condition_.matches(record);
    case ColumnCondition::Reading::Wrong:
        break;
    }
    return true;
}
