/*
 * Keeps one UTF-8 caption per parameter of each record kind, filled with defaults at construction
 * and overwritten in place when the settings are read.
 */
#include "dataset/columncaptions.h"

#include "dataset/kindcolumns.h"

#include "vLib/vcodepage.h"

namespace {
// caption returns references, so these two need static lifetime.
const std::string nameCaption = "Name";
const std::string idCaption = "ID";
}

ColumnCaptions::ColumnCaptions()
{
    for (const RecordKindFacts& kind : recordKinds)
        for (int32_t p = 0; p < kind.parameterCount; ++p)
            captions_[uint32_t(kind.kind)].push_back(parameterSection(p));
}

void ColumnCaptions::readSettings()
{
    warnings_.clear();
    for (const RecordKindFacts& kind : recordKinds) {
        std::vector<std::string>& captions = captions_[uint32_t(kind.kind)];
        const std::vector<ParameterColumn> columns = readKindColumns(kind.kind, &warnings_);
        // Overwrites only the entries that readKindColumns returned; there must be no more of them
        // than parameters.
        for (size_t p = 0; p < columns.size(); ++p)
            captions[p] = cp1251ToUtf8(columns[p].caption);
    }
}

const std::string& ColumnCaptions::caption(RecordKind kind, RecordCell cell) const
{
    if (cell.isName())
        return nameCaption;
    if (cell.isId())
        return idCaption;
    return captions_[uint32_t(kind)][size_t(cell.number())];
}
