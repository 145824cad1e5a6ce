// Feeds arbitrary text to the import as one export file of a small sample game: the first
// byte chooses the kind, the rest is the file. An import that is accepted, once applied,
// finds nothing more to change in the same text.
#include "fuzz/memorystream.h"

#include "dataset/cellchange.h"
#include "dataset/columncaptions.h"
#include "dataset/dataset.h"
#include "dataset/textimport.h"
#include "fuzz/fuzzsample.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {
// The folder of the export file, named by the process; the file is replaced for each input.
const std::filesystem::path folder =
    std::filesystem::temp_directory_path() / ("textimport_fuzz-" + std::to_string(getpid()));

// The sample game's Data.set: a few records of each kind.
const std::string& sampleBytes()
{
    static const std::string bytes = [] {
        MemoryStream out;
        if (!writeSampleData(out, fuzzSample) || !out.flush(-1))
            std::abort();
        return out.written();
    }();
    return bytes;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const RecordKindFacts& kind = recordKinds[data[0] % kindCount];
    std::filesystem::create_directories(folder);
    const std::string path = (folder / kind.exportFile).string();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data + 1, 1, size - 1, file) != size - 1 || std::fclose(file) != 0)
        std::abort();

    DataSet set;
    MemoryStream sample(sampleBytes().data(), sampleBytes().size());
    if (!set.read(sample))
        std::abort();
    const ColumnCaptions captions;
    TextImport import;
    const bool accepted = import.read(folder.string().c_str(), set, captions);
    // Refused: a reason for each problem and no change; every line a line.
    if (!accepted && (import.problems().empty() || !import.changes().empty()))
        std::abort();
    for (const std::string& problem : import.problems())
        if (problem.empty() || problem.size() > 400 || problem.find('\n') != std::string::npos)
            std::abort();
    if (accepted) {
        applyChanges(import.changes(), set);
        TextImport again;
        if (!again.read(folder.string().c_str(), set, captions) || !again.changes().empty())
            std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
