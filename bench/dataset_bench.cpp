// Load, teardown, save and export of generated Data.set files of 400,000, 100,000 and
// 2,000,000 records, in this process and as whole lumdata processes, and lumdata import
// beside lumdata export. Each case also times its floor, plain read or write of the same
// bytes (in a process of its own beside lumdata), and shows its ratio to it as counters:
// x_floor beside aim, heap_x_file for the loaded heap, x_400k, the cost per record against
// the same case at 400,000 records, and x_export for the import against the export.
#include "bench/benchchild.h"
#include "bench/benchgame.h"
#include "bench/rawfile.h"
#include "dataset/dataset.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int64_t smallGame = 400000;
constexpr int64_t smallestGame = 100000;
constexpr int64_t largeGame = 2000000;

struct Fixture {
    explicit Fixture(uint32_t records) : game({42, records, true})
    {
        dataFile = dataFilePath().text();
        dataBytes = std::filesystem::file_size(dataFile);
        exportFolder = game.root / "export";
        std::filesystem::create_directory(exportFolder);
    }

    BenchGame game;
    std::filesystem::path dataFile;
    std::filesystem::path exportFolder;
    size_t dataBytes = 0;
};

// The game of records records, made the program's folder.
Fixture& fixture(int64_t records)
{
    static std::map<int64_t, std::unique_ptr<Fixture>> games;
    std::unique_ptr<Fixture>& f = games[records];
    if (!f)
        f = std::make_unique<Fixture>(uint32_t(records));
    setProgramDirectory(f->game.root.c_str());
    return *f;
}

// The bytes of memory the process holds: pool blocks are mapped larger than a load may fill,
// and only what is touched takes memory.
size_t residentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long long size = 0;
    unsigned long long resident = 0;
    const bool read = statm && std::fscanf(statm, "%llu %llu", &size, &resident) == 2;
    if (statm)
        std::fclose(statm);
    return read ? size_t(resident) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Per-record seconds of each case at the smaller game, for x_400k at the larger one.
std::map<std::string, double>& perRecordAtSmall()
{
    static std::map<std::string, double> costs;
    return costs;
}

// Seconds of one lumdata export process at each size, for the import's x_export.
std::map<int64_t, double>& exportSeconds()
{
    static std::map<int64_t, double> seconds;
    return seconds;
}

// The counters of one case: its time against its floor and against the smaller game.
void report(benchmark::State& state, const char* name, double measured, double floor, double aim)
{
    const int64_t records = state.range(0);
    const double iterations = double(state.iterations());
    const double perRecord = measured / iterations / double(records);
    state.counters["floor_ms"] = floor / iterations * 1e3;
    state.counters["x_floor"] = measured / floor;
    state.counters["aim"] = aim;
    state.counters["ns_per_record"] = perRecord * 1e9;
    if (records == smallGame)
        perRecordAtSmall()[name] = perRecord;
    else if (const auto small = perRecordAtSmall().find(name); small != perRecordAtSmall().end())
        state.counters["x_400k"] = perRecord / small->second;
}

void BM_Load(benchmark::State& state)
{
    Fixture& f = fixture(state.range(0));
    double measured = 0;
    double floor = 0;
    double heap = 0;
    for (auto _ : state) {
        auto data = std::make_unique<DataSet>();
        // Memory the heap kept from before goes back first, so that the load's shows whole.
        malloc_trim(0);
        const size_t before = residentBytes();
        const double taken = seconds([&] {
            if (!data->loadFile())
                state.SkipWithError(data->errorReason());
        });
        heap = double(residentBytes() - before);
        state.SetIterationTime(taken);
        measured += taken;
        data.reset();
        floor += seconds([&] { rawRead(f.dataFile); });
    }
    report(state, "load", measured, floor, 10);
    state.counters["heap_x_file"] = heap / double(f.dataBytes);
    state.SetBytesProcessed(int64_t(state.iterations() * f.dataBytes));
}

// Destroying a loaded data set, as exit, lumdata and (emptying the lists) Reload do.
void BM_Teardown(benchmark::State& state)
{
    Fixture& f = fixture(state.range(0));
    double measured = 0;
    double floor = 0;
    for (auto _ : state) {
        auto data = std::make_unique<DataSet>();
        if (!data->loadFile())
            state.SkipWithError(data->errorReason());
        const double taken = seconds([&] { data.reset(); });
        state.SetIterationTime(taken);
        measured += taken;
        floor += seconds([&] { rawRead(f.dataFile); });
    }
    report(state, "teardown", measured, floor, 1);
}

// Saving against writing and syncing the same number of bytes, as the save does.
void BM_Save(benchmark::State& state)
{
    Fixture& f = fixture(state.range(0));
    DataSet data;
    if (!data.loadFile())
        state.SkipWithError(data.errorReason());
    const std::filesystem::path raw = f.game.root / "raw.bin";
    double measured = 0;
    double floor = 0;
    for (auto _ : state) {
        const double taken = seconds([&] {
            if (!data.saveFile())
                state.SkipWithError(data.errorReason());
        });
        state.SetIterationTime(taken);
        measured += taken;
        floor += seconds([&] { rawWrite(raw, f.dataBytes, true); });
    }
    std::filesystem::remove(raw);
    report(state, "save", measured, floor, 10);
}

// The export against writing and syncing the bytes it wrote, in four files as the export
// does.
void BM_Export(benchmark::State& state)
{
    Fixture& f = fixture(state.range(0));
    DataSet data;
    if (!data.loadFile())
        state.SkipWithError(data.errorReason());
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(f.exportFolder);
    double measured = 0;
    double floor = 0;
    size_t exportBytes = 0;
    for (auto _ : state) {
        const double taken = seconds([&] {
            if (!data.exportFiles())
                state.SkipWithError(data.errorReason());
        });
        state.SetIterationTime(taken);
        measured += taken;
        exportBytes = 0;
        for (const char* name : {"weapon.txt", "ammo.txt", "unit.txt", "stuff.txt"})
            exportBytes += std::filesystem::file_size(f.exportFolder / name);
        floor += seconds([&] {
            for (int i = 0; i < 4; ++i)
                rawWrite(f.game.root / ("raw" + std::to_string(i) + ".txt"), exportBytes / 4, true);
        });
    }
    std::filesystem::current_path(saved);
    report(state, "export", measured, floor, 5);
    state.SetBytesProcessed(int64_t(state.iterations() * exportBytes));
}

// Seconds of a whole process: the program at path run with arguments to its end.
double processSeconds(benchmark::State& state, const std::string& path, std::vector<std::string> arguments)
{
    std::string output;
    const auto start = std::chrono::steady_clock::now();
    if (!runProgram(path, std::move(arguments), output))
        state.SkipWithError(path.c_str());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// lumdata info as a whole process (start, load, exit) against a process that only reads the
// data file.
void BM_LumdataInfo(benchmark::State& state)
{
    Fixture& f = fixture(state.range(0));
    const std::string root = f.game.root.string();
    double measured = 0;
    double floor = 0;
    for (auto _ : state) {
        const double taken = processSeconds(state, LUMDATA_PATH, {"info", root});
        state.SetIterationTime(taken);
        measured += taken;
        floor += processSeconds(state, "/proc/self/exe", {"--raw-read", f.dataFile.string()});
    }
    report(state, "lumdata info", measured, floor, 10);
}

// lumdata export as a whole process against one that only reads the data file and writes
// and syncs as many bytes into four files.
void BM_LumdataExport(benchmark::State& state)
{
    Fixture& f = fixture(state.range(0));
    const std::string root = f.game.root.string();
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(f.exportFolder);
    double measured = 0;
    double floor = 0;
    for (auto _ : state) {
        const double taken = processSeconds(state, LUMDATA_PATH, {"export", root});
        state.SetIterationTime(taken);
        measured += taken;
        std::vector<std::string> floorArguments{"--raw-export", f.dataFile.string()};
        for (const char* name : {"weapon.txt", "ammo.txt", "unit.txt", "stuff.txt"})
            floorArguments.push_back(std::to_string(std::filesystem::file_size(f.exportFolder / name)));
        floor += processSeconds(state, "/proc/self/exe", floorArguments);
    }
    std::filesystem::current_path(saved);
    report(state, "lumdata export", measured, floor, 3);
    exportSeconds()[state.range(0)] = measured / double(state.iterations());
}

// Copies the export files of a game of records records from the export folder into folder,
// with the last parameter of the first line of each changed, so that an import of them
// changes four cells and saves.
void makeChangedExport(Fixture& f, const std::filesystem::path& folder)
{
    std::filesystem::create_directory(folder);
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(f.exportFolder);
    std::string output;
    const bool exported = runProgram(LUMDATA_PATH, {"export", f.game.root.string()}, output);
    std::filesystem::current_path(saved);
    if (!exported)
        std::abort();
    for (const char* name : {"weapon.txt", "ammo.txt", "unit.txt", "stuff.txt"}) {
        std::FILE* in = std::fopen((f.exportFolder / name).c_str(), "rb");
        std::string text(std::filesystem::file_size(f.exportFolder / name), '\0');
        if (!in || std::fread(text.data(), 1, text.size(), in) != text.size())
            std::abort();
        std::fclose(in);
        // "...\t<last>\t\r\n": the last parameter becomes 0, or 1 where it is 0.
        const size_t lineEnd = text.find("\t\r\n");
        const size_t last = text.rfind('\t', lineEnd - 1) + 1;
        const char changed = text.compare(last, lineEnd - last, "0") == 0 ? '1' : '0';
        text.replace(last, lineEnd - last, 1, changed);
        std::FILE* out = std::fopen((folder / name).c_str(), "wb");
        if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0)
            std::abort();
    }
}

// lumdata import as a whole process (start, load, read and compare the four files, save the
// four changed cells, exit) against lumdata export of the same game: within 2x at every size.
// The data file is put back from its backup between runs, untimed.
void BM_LumdataImport(benchmark::State& state)
{
    Fixture& f = fixture(state.range(0));
    const std::string root = f.game.root.string();
    const std::filesystem::path folder = f.game.root / "import";
    makeChangedExport(f, folder);
    const std::filesystem::path backup = backupFilePath().text();
    double measured = 0;
    for (auto _ : state) {
        const double taken = processSeconds(state, LUMDATA_PATH, {"import", folder.string(), root});
        state.SetIterationTime(taken);
        measured += taken;
        std::filesystem::copy_file(backup, f.dataFile, std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove_all(folder);
    const int64_t records = state.range(0);
    const double perRecord = measured / double(state.iterations()) / double(records);
    state.counters["ns_per_record"] = perRecord * 1e9;
    if (const auto exported = exportSeconds().find(records); exported != exportSeconds().end()) {
        state.counters["x_export"] = measured / double(state.iterations()) / exported->second;
        state.counters["aim"] = 2;
    }
    if (records == smallGame)
        perRecordAtSmall()["lumdata import"] = perRecord;
    else if (const auto small = perRecordAtSmall().find("lumdata import"); small != perRecordAtSmall().end())
        state.counters["x_400k"] = perRecord / small->second;
}

// The floors' processes: --raw-read FILE reads the file; --raw-export FILE N1 N2 N3 N4 reads
// it and writes and syncs files of those sizes in the current directory.
int runFloor(int argc, char** argv)
{
    rawRead(argv[2]);
    for (int i = 3; i < argc; ++i)
        rawWrite("raw" + std::to_string(i) + ".txt", std::strtoull(argv[i], nullptr, 10), true);
    return 0;
}

void sizes(benchmark::internal::Benchmark* b)
{
    // The smallest after the one that the others' cost per record is set against.
    b->Arg(smallGame)->Arg(smallestGame)->Arg(largeGame)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Load)->Apply(sizes);
BENCHMARK(BM_Teardown)->Apply(sizes);
BENCHMARK(BM_Save)->Apply(sizes);
BENCHMARK(BM_Export)->Apply(sizes);
BENCHMARK(BM_LumdataInfo)->Apply(sizes);
BENCHMARK(BM_LumdataExport)->Apply(sizes);
BENCHMARK(BM_LumdataImport)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && (std::strcmp(argv[1], "--raw-read") == 0 || std::strcmp(argv[1], "--raw-export") == 0))
        return runFloor(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const int64_t records : {smallestGame, smallGame, largeGame}) {
        const Fixture& f = fixture(records);
        std::printf("Data.set: %lld records, %.1f MB\n", static_cast<long long>(records), f.dataBytes / 1e6);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
