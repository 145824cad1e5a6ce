// Hostile input at full size: each case made once in a temporary game folder, then dealt with
// in a child process of its own, which reports its time and the peak memory it reached.
#include "bench/benchchild.h"
#include "bench/benchgame.h"

#include "dataset/columncaptions.h"
#include "dataset/dataset.h"
#include "dataset/textimport.h"
#include "vLib/vsettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

constexpr uint64_t MB = 1 << 20;

struct Fixture {
    Fixture()
    {
        importFolder = game.root / "import";
        fs::create_directory(importFolder);
        if (!data.loadFile())
            std::abort();
    }

    BenchGame game{{42, 40, true}};
    fs::path importFolder;
    DataSet data;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void writeFile(const fs::path& path, const std::string& head, uint64_t fill, char with, uint64_t size = 0)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    const std::string chunk(MB, with);
    for (uint64_t left = fill; left > 0; left -= std::min<uint64_t>(left, MB))
        out.write(chunk.data(), std::streamsize(std::min<uint64_t>(left, MB)));
    out.close();
    if (size > 0)
        fs::resize_file(path, size);
}

std::string u32(uint32_t v)
{
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// Runs work in a child; the time it took and the peak memory it reached, as counters.
void measure(benchmark::State& state, const std::function<void()>& work)
{
    for (auto _ : state) {
        int result[2];
        if (pipe(result) != 0)
            std::abort();
        const pid_t child = fork();
        if (child == 0) {
            const long before = peakKilobytes();
            const auto start = std::chrono::steady_clock::now();
            work();
            const double figures[] = {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                                      double(peakKilobytes() - before) / 1024};
            const ssize_t written = write(result[1], figures, sizeof figures);
            _exit(written == ssize_t(sizeof figures) ? 0 : 1);
        }
        close(result[1]);
        double figures[2] = {0, 0};
        const bool got = read(result[0], figures, sizeof figures) == ssize_t(sizeof figures);
        close(result[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!got) {
            state.SkipWithError("the child ended without its figures");
            return;
        }
        state.SetIterationTime(figures[0]);
        state.counters["peak_MB"] = figures[1];
    }
}

void loadData()
{
    DataSet loaded;
    benchmark::DoNotOptimize(loaded.loadFile());
}

void importFolder()
{
    Fixture& f = fixture();
    const ColumnCaptions captions;
    TextImport import;
    benchmark::DoNotOptimize(import.read(f.importFolder.c_str(), f.data, captions));
}

fs::path dataFile()
{
    return fixture().game.root / "data" / "GameData" / "Data.set";
}

// Data.set 07 00 00 00 FF FF FF FF and a hole up to the size in MB.
void BM_HugeRecordCountBeforeAHole(benchmark::State& state)
{
    const std::string original = [] {
        std::ifstream in(dataFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    writeFile(dataFile(), u32(7) + u32(0xFFFFFFFF), 0, 0, uint64_t(state.range(0)) * MB);
    measure(state, loadData);
    writeFile(dataFile(), original, 0, 0);
}

// One weapon whose value count is 0xFFFFFFFF, then a hole.
void BM_HugeValueCountBeforeAHole(benchmark::State& state)
{
    const std::string original = [] {
        std::ifstream in(dataFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    std::string head = u32(7) + u32(1) + u32(2) + u32(1) + std::string(4, '\0');
    for (int p = 0; p < 17; ++p)
        head += u32(0);
    writeFile(dataFile(), head + u32(0xFFFFFFFF), 0, 0, uint64_t(state.range(0)) * MB);
    measure(state, loadData);
    writeFile(dataFile(), original, 0, 0);
}

// Times the import of a weapon.txt of head, then fill bytes of with, as large as size at least.
void measureImportOf(benchmark::State& state, const std::string& head, uint64_t fill, char with, uint64_t size = 0)
{
    const fs::path file = fixture().importFolder / "weapon.txt";
    writeFile(file, head, fill, with, size);
    measure(state, importFolder);
    fs::remove(file);
}

// weapon.txt whose first line's third field is the size in MB of digits.
void BM_ImportNumberOfMegabytes(benchmark::State& state)
{
    measureImportOf(state, "Gun\t1\t", uint64_t(state.range(0)) * MB, '7');
}

// weapon.txt of nothing but tabs, or of one line of letters.
void BM_ImportTabs(benchmark::State& state)
{
    measureImportOf(state, "", uint64_t(state.range(0)) * MB, '\t');
}

void BM_ImportOneLine(benchmark::State& state)
{
    measureImportOf(state, "", uint64_t(state.range(0)) * MB, 'x');
}

// weapon.txt of 4 GiB and 10 bytes (a hole): refused by its size.
void BM_ImportOverTheLimit(benchmark::State& state)
{
    measureImportOf(state, "Gun\t1\t", 0, 0, (uint64_t(4) << 30) + 10);
}

// weapon.ini of zero bytes without a line feed, and one of a caption of that size.
void BM_SettingsOfZeroBytes(benchmark::State& state)
{
    const fs::path file = fixture().game.root / "weapon.ini";
    fs::rename(file, file.string() + ".kept");
    writeFile(file, "", uint64_t(state.range(0)) * MB, '\0');
    measure(state, [] { const vSettingsFile settings("weapon"); benchmark::DoNotOptimize(settings.count()); });
    fs::rename(file.string() + ".kept", file);
}

void BM_SettingsCaption(benchmark::State& state)
{
    const fs::path file = fixture().game.root / "weapon.ini";
    fs::rename(file, file.string() + ".kept");
    writeFile(file, "[Parameter1]\nName=", uint64_t(state.range(0)) * MB, 'c');
    measure(state, [] {
        ColumnCaptions captions;
        captions.readSettings();
        benchmark::DoNotOptimize(captions.warnings().size());
    });
    fs::rename(file.string() + ".kept", file);
}

} // namespace

BENCHMARK(BM_HugeRecordCountBeforeAHole)->Arg(1024)->Arg(8192)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeValueCountBeforeAHole)->Arg(1024)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportNumberOfMegabytes)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTabs)->Arg(40)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOneLine)->Arg(100)->Arg(400)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOverTheLimit)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsOfZeroBytes)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsCaption)->Arg(1)->Arg(15)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
