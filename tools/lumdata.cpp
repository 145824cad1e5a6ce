// lumdata: the game's Data.set from the command line: its summary and the text export.
#include "dataset.h"
#include "failurereason.h"

#include "vprogdir.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
const char usage[] =
    "Usage: lumdata info [GAMEDIR]\n"
    "       lumdata export [GAMEDIR]\n"
    "\n"
    "GAMEDIR is the game's installation folder, which holds data/GameData/Data.set;\n"
    "it defaults to the folder lumdata itself is in, as for the editor.\n"
    "\n"
    "  info    prints the data file's path, its version and the number of records of\n"
    "          each kind.\n"
    "  export  writes weapon.txt, ammo.txt, unit.txt and stuff.txt, tab-separated, into\n"
    "          the current directory, as the editor's Export does.\n"
    "\n"
    "Exit status: 0 on success, 1 when the data file does not load, an export file or\n"
    "the standard output cannot be written (the reason is printed on standard error),\n"
    "2 for a usage error.\n";

int info(DataSet& data)
{
    std::printf("Data file: %s\n", dataFilePath().text());
    std::printf("Version: 7\n");
    std::printf("Weapon: %u\nAmmo: %u\nUnit: %u\nStuff: %u\n", data.weapons.count(),
                data.ammo.count(), data.units.count(), data.stuff.count());
    return 0;
}

int exportText(DataSet& data)
{
    if (!data.exportFiles()) {
        std::fprintf(stderr, "lumdata: %s\n", data.errorReason());
        return 1;
    }
    return 0;
}

int run(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
    }
    const bool isInfo = argc >= 2 && std::strcmp(argv[1], "info") == 0;
    const bool isExport = argc >= 2 && std::strcmp(argv[1], "export") == 0;
    if ((!isInfo && !isExport) || argc > 3) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (argc == 3)
        setProgramDirectory(argv[2]);

    DataSet data;
    if (!data.loadFile()) {
        std::fprintf(stderr, "lumdata: %s\n", data.errorReason());
        return 1;
    }
    return isInfo ? info(data) : exportText(data);
}
}

int main(int argc, char** argv)
{
    const int status = run(argc, argv);
    // Output that never arrived (a full disk, a closed pipe) is a failure, not a success.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const vString reason = failureReason("standard output", "cannot be written", errno);
        std::fprintf(stderr, "lumdata: %s\n", reason.text());
        return 1;
    }
    return status;
}
