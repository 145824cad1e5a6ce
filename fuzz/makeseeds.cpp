// Writes the fuzzer's seed corpus: small valid Data.set files into the folder given.
#include "tools/samplegame.h"

#include "vLib/vfilestrm.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("Usage: makeseeds FOLDER\n", stderr);
        return 2;
    }
    const SampleOptions seeds[] = {
        {1, 0, true}, {2, 1, true}, {3, 2, false}, {4, 4, true}, {5, 8, true}, {6, 12, false},
    };
    for (const SampleOptions& options : seeds) {
        vString path;
        format(path, "%s/seed-%u", argv[1], options.seed);
        vFileStream file(-1, 0x10000);
        if (!file.openWrite(path.text()) || !writeSampleData(file, options) || !file.close()) {
            std::fprintf(stderr, "makeseeds: %s: cannot be written\n", path.text());
            return 1;
        }
    }
    return 0;
}
