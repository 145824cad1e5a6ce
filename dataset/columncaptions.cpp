#include "dataset/columncaptions.h"

#include "vLib/vsettings.h"
#include "vLib/vstring.h"

namespace {
const std::string nameCaption = "Name";
const std::string idCaption = "ID";

// The names of each kind, indexed by its tag.
struct KindNames {
    const char* name;
    const char* exportFile;
    const char* settingsFile;
};
constexpr KindNames kindNames[] = {
    {"stuff", "stuff.txt", "stuff.ini"},
    {"ammo", "ammo.txt", "ammo.ini"},
    {"weapon", "weapon.txt", "weapon.ini"},
    {"unit", "unit.txt", "unit.ini"},
};

std::string sectionName(int32_t parameter)
{
    return "Parameter" + std::to_string(parameter + 1);
}
}

ColumnCaptions::ColumnCaptions()
{
    for (const RecordKind kind : {RecordKind::Stuff, RecordKind::Ammo, RecordKind::Weapon, RecordKind::Unit})
        for (int32_t p = 0; p < parameterCount(kind); ++p)
            captions_[uint32_t(kind)].push_back(sectionName(p));
}

void ColumnCaptions::readSettings()
{
    for (const RecordKind kind : {RecordKind::Stuff, RecordKind::Ammo, RecordKind::Weapon, RecordKind::Unit}) {
        const vSettingsFile settings(kindNames[uint32_t(kind)].settingsFile);
        std::vector<std::string>& captions = captions_[uint32_t(kind)];
        for (int32_t p = 0; p < parameterCount(kind); ++p) {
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

const char* ColumnCaptions::kindName(RecordKind kind)
{
    return kindNames[uint32_t(kind)].name;
}

const char* ColumnCaptions::exportFileName(RecordKind kind)
{
    return kindNames[uint32_t(kind)].exportFile;
}
