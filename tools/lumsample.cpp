// lumsample: makes a sample game folder to try the editor on.
#include "tools/samplegame.h"

#include "vLib/varguments.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {
// Goes to stdout for --help and to stderr for a wrong command line. The defaults it names repeat
// those in SampleOptions, so change both together.
const char usage[] =
    "Usage: lumsample [--seed N] [--records N] [--grouped] [--hard] [--force] FOLDER\n"
    "Makes FOLDER a sample game folder: data/GameData/Data.set with N random records\n"
    "(default 200, seed 1), an identical Data.set.bak, and weapon.ini, ammo.ini, unit.ini\n"
    "and stuff.ini with example column settings. --grouped stores the records grouped by\n"
    "kind instead of interleaved. A folder that holds a game already is replaced only\n"
    "with --force. --hard makes about a third of the records hard to read back from the\n"
    "export: names with quotes, tabs, line breaks, every byte of the code page, 255 bytes\n"
    "or bytes after a zero, weapons with a bit the cells do not show.\n";

// Takes plain decimal digits up to 4294967295 and leaves out untouched on failure: "12" gives 12,
// while "12x" and "4294967296" are refused.
bool parseNumber(const char* text, uint32_t& out)
{
    // strtoull itself would skip leading spaces and accept a sign, so "-1" would wrap to a huge
    // value. Asking for a digit first also refuses null and empty text.
    if (!text || *text < '0' || *text > '9')
        return false;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    // On overflow strtoull returns its largest value, which is above the limit too, so errno needs
    // no look.
    if (*end != 0 || v > 0xFFFFFFFFull)
        return false;
    out = uint32_t(v);
    return true;
}
}

// Exits with 0 on success or help, 1 when the folder is refused or cannot be made, and 2 for wrong
// arguments. The disk is not touched until the whole command line is read.
int main(int count, char** given)
{
    vArguments arguments(count, given);
    if (!arguments.valid()) {
        std::fputs("lumsample: an argument is not well-formed Unicode\n", stderr);
        return 2;
    }
    const int argc = arguments.count();
    char** argv = arguments.values();
    SampleOptions options;
    const char* folder = nullptr;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(a, "--seed") == 0 || std::strcmp(a, "--records") == 0) {
            // Both names begin with "--", so the third character, 's' or 'r', tells them apart.
            uint32_t& target = a[2] == 's' ? options.seed : options.records;
            // An option at the very end has no value; the null passed for it is refused like a bad
            // number.
            if (!parseNumber(i + 1 < argc ? argv[i + 1] : nullptr, target)) {
                std::fprintf(stderr, "lumsample: %s needs a number from 0 to 4294967295\n", a);
                return 2;
            }
            ++i;
        } else if (std::strcmp(a, "--grouped") == 0) {
            options.interleaved = false;
        } else if (std::strcmp(a, "--hard") == 0) {
            options.hardCases = true;
        } else if (std::strcmp(a, "--force") == 0) {
            force = true;
        } else if (a[0] == '-' || folder) {
            std::fputs(usage, stderr);
            return 2;
        } else {
            folder = a;
        }
    }
    if (!folder) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (!force)
        for (const char* file : {"Data.set", "Data.set.bak"}) {
            const std::filesystem::path existing = std::filesystem::path(folder) / "data" / "GameData" / file;
            std::error_code ignored;
            // symlink_status does not follow links, so even a dangling link counts as an existing
            // file.
            if (std::filesystem::exists(std::filesystem::symlink_status(existing, ignored))) {
                std::fprintf(stderr, "lumsample: %s exists: %s holds a game already; --force replaces it\n",
                             existing.string().c_str(), folder);
                return 1;
            }
        }
    vString error;
    if (!makeSampleGame(folder, options, error)) {
        std::fprintf(stderr, "lumsample: %s\n", error.text());
        return 1;
    }
    return 0;
}
