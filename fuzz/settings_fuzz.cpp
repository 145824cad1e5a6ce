// Feeds arbitrary bytes to the settings-file reader, through a file as the views read it.
#include "vLib/vsettings.h"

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
        const vSettingsSection section = settings.section(i);
        const char* name = section.name();
        const vSettingsSection first = settings.findSection(name);
        if (!*name || !first)
            std::abort();
        for (uint32_t k = 0; k < section.count(); ++k) {
            const vSettingsEntry entry = section.entry(k);
            if (section.findEntry(entry.key).key != entry.key)
                std::abort(); // keys are unique and in order
            if (k > 0 && compareNoCase(section.entry(k - 1).key, entry.key) >= 0)
                std::abort();
            if (first.name() == name &&
                std::strcmp(settings.getString(name, entry.key, "").text(), entry.value) != 0)
                std::abort();
            settings.getInt(name, entry.key, 0);
            settings.getBool(name, entry.key, false);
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
