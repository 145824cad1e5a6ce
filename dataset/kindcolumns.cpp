/*
 * Turns a kind's settings file into one column per parameter, section by section. Trouble with the
 * file does not stop the reading: it becomes a warning, where those are wanted, and the defaults
 * fill in.
 */
#include "dataset/kindcolumns.h"

#include "vLib/vsettings.h"

std::string parameterSection(int32_t p)
{
    // Sections count from 1 and parameters from 0: parameter 0 is in "Parameter1".
    return "Parameter" + std::to_string(p + 1);
}

std::vector<ParameterColumn> readKindColumns(RecordKind kind, std::vector<std::string>* warnings)
{
    const RecordKindFacts& facts = kindFacts(kind);
    const vSettingsFile settings(facts.settingsFile);
    if (warnings && settings.hasError())
        warnings->emplace_back(settings.errorText());
    std::vector<ParameterColumn> columns(std::size_t(facts.parameterCount));
    for (std::size_t p = 0; p < columns.size(); ++p) {
        const std::string section = parameterSection(int32_t(p));
        ParameterColumn& column = columns[p];
        // The section's name is passed a second time as the default caption.
        column.caption = settings.getString(section.c_str(), "Name", section.c_str()).text();
        if (column.caption.size() > longestCaption) {
            column.caption.resize(longestCaption);
            if (warnings)
                warnings->push_back(std::string(settings.filePath().text()) + ": the caption of " + section +
                                    " is cut to its first 255 bytes");
        }
        // These fallbacks repeat ParameterColumn's initial values and must change together with
        // them.
        column.width = settings.getInt(section.c_str(), "Width", -1);
        column.hex = settings.getBool(section.c_str(), "Hex", false);
        column.shown = settings.getBool(section.c_str(), "Show", true);
    }
    return columns;
}
