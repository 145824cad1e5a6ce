// A program for the scratch directory tests: it writes what it sees of its scratch
// directory (and of its own path) as key=value lines into the report file, then exits
// normally.
//   scratchchild REPORT run [make:FOLDER]...  its directory; marked scratch directories are
//                                             made before exit
//   scratchchild REPORT reuse                 a second instance finds the directory in use
//   scratchchild REPORT link TARGET           a link in place of the directory is refused
//   scratchchild REPORT module                its own path as modulePath gives it
#include "vLib/vsystem.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string describe(const vProcessTempDir* scratch)
{
    return scratch ? scratch->text() : "none";
}

void reportDirectory(std::ofstream& report, const char* key, const vProcessTempDir* scratch)
{
    report << key << "=" << describe(scratch) << "\n";
    if (!scratch)
        return;
    uint32_t mode = 0;
    vPlatform::fileMode(scratch->text(), mode);
    report << key << ".own=" << vPlatform::isOwnDirectory(scratch->text()) << "\n";
    report << key << ".mode=" << (mode & 0777) << "\n";
    report << key << ".marked=" << vPlatform::isMarkedDirectory(scratch->text(), vProcessTempDir::markerName)
           << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    std::ofstream report(argv[1]);
    const std::string mode = argv[2];
    const vProcessTempDir* global = processTempDir();
    reportDirectory(report, "scratch", global);
    report << "expected=" << tempPath().text();
    char id[9];
    std::snprintf(id, sizeof id, "%08X", processId());
    report << id << "\n";

    if (mode == "run") {
        for (int i = 3; i < argc; ++i)
            if (std::strncmp(argv[i], "make:", 5) == 0) {
                std::filesystem::create_directory(argv[i] + 5);
                std::ofstream(std::filesystem::path(argv[i] + 5) / vProcessTempDir::markerName);
            }
    } else if (mode == "reuse" && global) {
        const std::string kept = std::string(global->text()) + "/kept.txt";
        std::ofstream(kept) << "left";
        {
            const vProcessTempDir second;
            report << "second.current=" << (processTempDir() == &second) << "\n";
            report << "second.same=" << (std::string(second.text()) == global->text()) << "\n";
            report << "second.kept=" << std::filesystem::exists(kept) << "\n";
        }
        report << "after.current=" << describe(processTempDir()) << "\n";
        report << "after.exists=" << std::filesystem::exists(global->text()) << "\n";
    } else if (mode == "link" && global && argc > 3) {
        const std::string path = global->text();
        std::filesystem::remove_all(path);
        std::filesystem::create_directory_symlink(argv[3], path);
        {
            const vProcessTempDir second;
            report << "second.current=" << describe(processTempDir()) << "\n";
            report << "second.text=" << second.text() << "\n";
        }
        report << "link.exists=" << std::filesystem::is_symlink(path) << "\n";
        std::filesystem::remove(path);
    } else if (mode == "module") {
        report << "module=" << modulePath().text() << "\n";
    }
    return 0;
}
