/*
 * Builds the columns of a kind from its parameters and resolves captions to cells and back. A
 * parameter's number is its index in captions, and captions and hex are filled in step so that one
 * index serves both.
 */
#include "dataset/columnset.h"

#include "dataset/kindcolumns.h"
#include "vLib/vcodepage.h"
#include "vLib/vstring.h"

namespace {
bool equalFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldUpper(static_cast<unsigned char>(a[i])) != foldUpper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}

ColumnSet ColumnSet::of(RecordKind kind, const std::vector<ParameterColumn>& parameters)
{
    ColumnSet columns;
    columns.kind = kind;
    for (const ParameterColumn& parameter : parameters) {
        columns.captions.push_back(parameter.caption);
        columns.hex.push_back(parameter.hex);
    }
    return columns;
}

ColumnSet::Lookup ColumnSet::find(std::string_view caption, RecordCell& cell) const
{
    // Name and ID are tried before the parameters, so a parameter with either caption cannot be
    // reached through here.
    if (equalFolded(caption, "Name")) {
        cell = RecordCell::name();
        return Lookup::Found;
    }
    if (equalFolded(caption, "ID")) {
        cell = RecordCell::id();
        return Lookup::Found;
    }
    int exact = 0;
    int folded = 0;
    int32_t exactCell = 0;
    int32_t foldedCell = 0;
    for (size_t p = 0; p < captions.size(); ++p) {
        if (captions[p] == caption) {
            ++exact;
            exactCell = int32_t(p);
        } else if (equalFolded(captions[p], caption)) {
            ++folded;
            foldedCell = int32_t(p);
        }
    }
    // With the captions Range and RANGE, "Range" gives exact 1 and folded 1 and finds parameter 0,
    // while "range" gives exact 0 and folded 2 and is ambiguous, leaving cell as it was.
    if (exact > 1 || (exact == 0 && folded > 1))
        return Lookup::Ambiguous;
    if (exact + folded == 0)
        return Lookup::Unknown;
    cell = RecordCell::parameter(exact == 1 ? exactCell : foldedCell);
    return Lookup::Found;
}

std::string ColumnSet::captionText(RecordCell cell) const
{
    if (cell.isName())
        return "Name";
    if (cell.isId())
        return "ID";
    // A parameter's number must be below captions.size().
    return cp1251ToUtf8(captions[size_t(cell.number())]);
}
