// Load, save and export of a generated Data.set of about 400,000 records, beside the raw
// cost of reading and writing the same bytes with plain read and write.
#include "benchgame.h"
#include "dataset.h"


#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr uint32_t records = 400000;
constexpr size_t chunk = 0x10000;

struct Fixture {
    Fixture()
    {
        dataFile = dataFilePath().text();
        dataBytes = std::filesystem::file_size(dataFile);
        exportFolder = game.root / "export";
        std::filesystem::create_directory(exportFolder);
    }

    BenchGame game{{42, records, true}};
    const std::filesystem::path& root = game.root;
    std::filesystem::path dataFile;
    std::filesystem::path exportFolder;
    size_t dataBytes = 0;
    size_t exportBytes = 0;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void rawRead(const std::filesystem::path& path)
{
    std::vector<char> buffer(chunk);
    const int fd = open(path.c_str(), O_RDONLY);
    size_t total = 0;
    ssize_t n;
    while ((n = read(fd, buffer.data(), chunk)) > 0)
        total += size_t(n);
    close(fd);
    benchmark::DoNotOptimize(total);
}

void rawWrite(const std::filesystem::path& path, size_t bytes, bool sync)
{
    std::vector<char> buffer(chunk, 'x');
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (size_t done = 0; done < bytes;) {
        const size_t n = bytes - done < chunk ? bytes - done : chunk;
        if (write(fd, buffer.data(), n) != ssize_t(n))
            std::abort();
        done += n;
    }
    if (sync)
        fsync(fd);
    close(fd);
}

void BM_Load(benchmark::State& state)
{
    Fixture& f = fixture();
    double perRecord = 0;
    for (auto _ : state) {
        // Destroying the records is timed with the next load's clear, not here.
        state.PauseTiming();
        auto data = std::make_unique<DataSet>();
        const size_t before = heapInUse();
        state.ResumeTiming();
        if (!data->loadFile())
            state.SkipWithError(data->errorReason());
        state.PauseTiming();
        perRecord = double(heapInUse() - before) / data->recordCount();
        data.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * f.dataBytes));
    state.counters["heap_bytes_per_record"] = perRecord;
    state.counters["records"] = records;
}

void BM_RawRead(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        rawRead(f.dataFile);
    state.SetBytesProcessed(int64_t(state.iterations() * f.dataBytes));
}

void BM_Save(benchmark::State& state)
{
    Fixture& f = fixture();
    DataSet data;
    if (!data.loadFile())
        state.SkipWithError(data.errorReason());
    for (auto _ : state)
        if (!data.saveFile())
            state.SkipWithError(data.errorReason());
    state.SetBytesProcessed(int64_t(state.iterations() * f.dataBytes));
}

// Writing and syncing the same number of bytes, as the save does.
void BM_RawWriteSynced(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::filesystem::path path = f.root / "raw.bin";
    for (auto _ : state)
        rawWrite(path, f.dataBytes, true);
    state.SetBytesProcessed(int64_t(state.iterations() * f.dataBytes));
}

void BM_Export(benchmark::State& state)
{
    Fixture& f = fixture();
    DataSet data;
    if (!data.loadFile())
        state.SkipWithError(data.errorReason());
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(f.exportFolder);
    for (auto _ : state)
        if (!data.exportFiles())
            state.SkipWithError(data.errorReason());
    std::filesystem::current_path(saved);
    f.exportBytes = 0;
    for (const char* name : {"weapon.txt", "ammo.txt", "unit.txt", "stuff.txt"})
        f.exportBytes += std::filesystem::file_size(f.exportFolder / name);
    state.SetBytesProcessed(int64_t(state.iterations() * f.exportBytes));
}

// Writing the number of bytes the export wrote, in four files as the export does.
void BM_RawWriteExport(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        for (int i = 0; i < 4; ++i)
            rawWrite(f.root / ("raw" + std::to_string(i) + ".txt"), f.exportBytes / 4, false);
    state.SetBytesProcessed(int64_t(state.iterations() * f.exportBytes));
}

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteSynced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteExport)->Unit(benchmark::kMillisecond);

// Keeps each case's real time per iteration, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median, which comes after the single runs, is kept.
        for (const Run& run : runs)
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> seconds;
};

void printRatio(const RatioReporter& r, const char* what, const char* measured, const char* raw,
                double aim)
{
    const auto a = r.seconds.find(measured);
    const auto b = r.seconds.find(raw);
    if (a == r.seconds.end() || b == r.seconds.end() || b->second <= 0)
        return;
    std::printf("%-6s %8.2f ms vs raw %8.2f ms: %5.1f times the raw cost (aim: within %.0f)\n",
                what, a->second, b->second, a->second / b->second, aim);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const Fixture& f = fixture();
    std::printf("Data.set: %u records, %.1f MB\n", records, f.dataBytes / 1e6);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("Export: %.1f MB of text\n", f.exportBytes / 1e6);
    printRatio(reporter, "Load", "BM_Load", "BM_RawRead", 10);
    printRatio(reporter, "Save", "BM_Save", "BM_RawWriteSynced", 10);
    printRatio(reporter, "Export", "BM_Export", "BM_RawWriteExport", 20);
    benchmark::Shutdown();
    return 0;
}
