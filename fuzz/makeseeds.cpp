// Writes the fuzzers' seed corpora: small valid Data.set files into the folder given, and
// with a second folder the export files of the text import's sample game into it, each
// after the byte that chooses its kind.
#include "fuzz/fuzzsample.h"

#include "dataset/dataset.h"
#include "vLib/vfilestrm.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
// The seed counts as written only when opening, filling and closing all succeed, so a failure that
// shows up only at the close is reported too.
bool writeData(const char* path, const SampleOptions& options)
{
    vFileStream file(-1, 0x10000);
    return file.openWrite(path) && writeSampleData(file, options) && file.close();
}

// Builds the sample game as a temporary sample.set, loads it back, lets the data set export its
// text files, then turns each of those into a seed.
bool writeTextSeeds(const std::filesystem::path& folder)
{
    const std::string data = (folder / "sample.set").string();
    DataSet set;
    vFileStream file(-1, 0x10000);
    if (!writeData(data.c_str(), fuzzSample) || !file.openRead(data.c_str()) || !set.read(file))
        return false;
    file.close();
    std::filesystem::remove(data);
    const std::filesystem::path saved = std::filesystem::current_path();
    // The export takes no folder, so the current directory is moved for its duration. It is put
    // back before the result is looked at, because a relative folder resolves correctly again only
    // from the old directory.
    std::filesystem::current_path(folder);
    const bool exported = set.exportFiles();
    std::filesystem::current_path(saved);
    if (!exported)
        return false;
    for (uint32_t k = 0; k < kindCount; ++k) {
        const std::filesystem::path text = folder / recordKinds[k].exportFile;
        std::ifstream in(text, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Closed before the removal below, since some platforms refuse to delete an open file.
        in.close();
        std::ofstream out(folder / ("text-" + std::to_string(k)), std::ios::binary);
        // The import fuzzer picks the kind as its first byte modulo kindCount, so k selects
        // itself: text-2 starts with byte 2, followed by the unchanged export of kind 2.
        out << char(k) << bytes;
        std::filesystem::remove(text);
        if (!out)
            return false;
    }
    return true;
}
}

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fputs("Usage: makeseeds FOLDER [TEXTFOLDER]\n", stderr);
        return 2;
    }
    const SampleOptions seeds[] = {
        {1, 0, true}, {2, 1, true}, {3, 2, false}, {4, 4, true}, {5, 8, true}, {6, 12, false},
    };
    for (const SampleOptions& options : seeds) {
        vString path;
        format(path, "%s/seed-%u", argv[1], options.seed);
        if (!writeData(path.text(), options)) {
            std::fprintf(stderr, "makeseeds: %s: cannot be written\n", path.text());
            return 1;
        }
    }
    if (argc == 3 && !writeTextSeeds(argv[2])) {
        std::fprintf(stderr, "makeseeds: %s: the text seeds cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
