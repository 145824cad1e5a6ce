// The import of a 400,000-record export beside the export itself: reading the four files
// back, checking every field and finding the changed cells.
#include "bench/benchgame.h"
#include "dataset/dataset.h"
#include "dataset/textimport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

// Times the export of one loaded data set and the import of the files it wrote, then prints how
// many times longer the import took. Both benchmarks share one fixture, whose folder the export
// fills and the import reads, so the export has to run first.
constexpr uint32_t records = 400000;

struct Fixture {
    Fixture()
    {
        exportFolder = game.root / "export";
        std::filesystem::create_directory(exportFolder);
        if (!data.loadFile())
            std::abort();
    }

    BenchGame game{{42, records, true}};
    std::filesystem::path exportFolder;
    DataSet data;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_Export(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::filesystem::path saved = std::filesystem::current_path();
    // exportFiles takes no folder, so the working directory moves to the one BM_Import reads and
    // is put back after the loop.
    std::filesystem::current_path(f.exportFolder);
    for (auto _ : state)
        if (!f.data.exportFiles())
            state.SkipWithError(f.data.errorReason());
    std::filesystem::current_path(saved);
}

void BM_Import(benchmark::State& state)
{
    Fixture& f = fixture();
    const ColumnCaptions captions;
    for (auto _ : state) {
        TextImport import;
        if (!import.read(f.exportFolder.c_str(), f.data, captions))
            state.SkipWithError(import.problems().front().c_str());
        benchmark::DoNotOptimize(import.changes().size());
    }
}

// Benchmarks run in the order of their registration, which puts the export first.
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);

class TimeReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions the median arrives after the single runs and replaces their figure; other
    // aggregates are passed over. Times are in the benchmark's own unit, here milliseconds.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    fixture();
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A name with no recorded run reads as 0, and without an export time no ratio is printed.
    // Export 200 and import 500 give 2.5.
    const double exported = reporter.seconds["BM_Export"];
    const double imported = reporter.seconds["BM_Import"];
    if (exported > 0)
        std::printf("Import %8.2f ms vs export %8.2f ms: %4.1f times the export (aim: within 3)\n", imported,
                    exported, imported / exported);
    benchmark::Shutdown();
    return 0;
}
