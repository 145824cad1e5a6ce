#include "dataset/columncaptions.h"

#include "vLib/vsettings.h"
#include "vLib/vstring.h"

namespace {
const std::string nameCaption = "Name";
const std::string idCaption = "ID";

std::string sectionName(int32_t parameter)
{
    return "Parameter" + std::to_string(parameter + 1);
}
}

ColumnCaptions::ColumnCaptions()
{
    for (const RecordKindFacts& kind : recordKinds)
        for (int32_t p = 0; p < kind.parameterCount; ++p)
            captions_[uint32_t(kind.kind)].push_back(sectionName(p));
}

void ColumnCaptions::readSettings()
{
    for (const RecordKindFacts& kind : recordKinds) {
        const vSettingsFile settings(kind.settingsFile);
        std::vector<std::string>& captions = captions_[uint32_t(kind.kind)];
        for (int32_t p = 0; p < kind.parameterCount; ++p) {
            const std::string section = sectionName(p);
            captions[size_t(p)] = settings.getString(section.c_str(), "Name", section.c_str()).text();
        }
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
