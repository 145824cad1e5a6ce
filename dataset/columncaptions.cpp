#include "columncaptions.h"

#include "cellchange.h"
#include "vsettings.h"
#include "vstring.h"

namespace {
const std::string nameCaption = "Name";
const std::string idCaption = "ID";

const char* settingsName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Weapon:
        return "weapon.ini";
    case RecordKind::Ammo:
        return "ammo.ini";
    case RecordKind::Unit:
        return "unit.ini";
    case RecordKind::Stuff:
        break;
    }
    return "stuff.ini";
}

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
        const vSettingsFile settings(settingsName(kind));
        std::vector<std::string>& captions = captions_[uint32_t(kind)];
        for (int32_t p = 0; p < parameterCount(kind); ++p) {
            const std::string section = sectionName(p);
            captions[size_t(p)] = settings.getString(section.c_str(), "Name", section.c_str()).text();
        }
    }
}

const std::string& ColumnCaptions::caption(RecordKind kind, int32_t cell) const
{
    if (cell == CellChange::nameCell)
        return nameCaption;
    if (cell == CellChange::idCell)
        return idCaption;
    return captions_[uint32_t(kind)][size_t(cell)];
}

const char* ColumnCaptions::kindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Weapon:
        return "weapon";
    case RecordKind::Ammo:
        return "ammo";
    case RecordKind::Unit:
        return "unit";
    case RecordKind::Stuff:
        break;
    }
    return "stuff";
}

const char* ColumnCaptions::exportFileName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Weapon:
        return "weapon.txt";
    case RecordKind::Ammo:
        return "ammo.txt";
    case RecordKind::Unit:
        return "unit.txt";
    case RecordKind::Stuff:
        break;
    }
    return "stuff.txt";
}
