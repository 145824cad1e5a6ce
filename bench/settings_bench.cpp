// The settings reader on generated files of many keys, in file order and in reverse order,
// with the peak memory of the process beside the file's size.
#include "vLib/vsettings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// A file of one section of keys k0000000=0 and onwards, written once per run and size.
std::string settingsFile(uint32_t keys, bool reverse)
{
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("lumbench-settings-" + std::to_string(getpid()) + "-" +
                               std::to_string(keys) + (reverse ? "r" : "f") + ".ini"))
                                 .string();
    std::string text = "[S]\n";
    char line[32];
    for (uint32_t n = 0; n < keys; ++n) {
        const uint32_t i = reverse ? keys - 1 - n : n;
        text.append(line, size_t(std::snprintf(line, sizeof line, "k%07u=%u\n", i, i)));
    }
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void readSettings(benchmark::State& state)
{
    const uint32_t keys = uint32_t(state.range(0));
    const std::string path = settingsFile(keys, state.range(1) != 0);
    for (auto _ : state) {
        const vSettingsFile settings(path.c_str());
        if (settings.findSection("S").count() != keys)
            std::abort();
        benchmark::DoNotOptimize(settings.count());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_MB"] = double(std::filesystem::file_size(path)) / (1 << 20);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024;
    state.SetItemsProcessed(int64_t(state.iterations()) * keys);
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(readSettings)
    ->ArgNames({"keys", "reverse"})
    ->Args({300000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
