// Feeds arbitrary bytes to the settings-file reader, through a file as the views read it.
#include "vsettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {
// The file of one input, named by the process, removed after each input.
const std::string inputPath = (std::filesystem::temp_directory_path() /
                               ("settings_fuzz-" + std::to_string(getpid()) + ".ini"))
                                  .string();

// Every key that was read is found again as itself in its section, and the lookups by name
// give its value in the first section of its name.
void checkSettings(const vSettingsFile& settings)
{
    for (uint32_t i = 0; i < settings.count(); ++i) {
        const vSettingsSection* section = settings.section(i);
        const char* name = section->sectionName.text();
        const vSettingsSection* first = settings.findSection(name);
        if (section->sectionName.isEmpty() || !first)
            std::abort();
        for (uint32_t k = 0; k < section->count(); ++k) {
            const vSettingsEntry* entry = section->entry(k);
            if (section->findEntry(entry->text()) != entry)
                std::abort(); // keys are unique and in order
            if (first == section &&
                std::strcmp(settings.getString(name, entry->text(), "").text(), entry->value.text()) != 0)
                std::abort();
            settings.getInt(name, entry->text(), 0);
            settings.getBool(name, entry->text(), false);
        }
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* out = std::fopen(inputPath.c_str(), "wb");
    if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0)
        std::abort();
    checkSettings(vSettingsFile(inputPath.c_str()));
    std::remove(inputPath.c_str());
    return 0;
}
