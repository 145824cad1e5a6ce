// Start-up of the editor to its first painted window (offscreen) and its Reload, beside the
// bare load of the same data file, on games of 25,000, 100,000 and 400,000 records of each kind, with
// the peak memory of each. Every run is a process of its own (this program started again with
// --run), so that each peak is its own: the parent makes the games and collects the figures.
#include "framework/cframewnd.h"
#include "app/dvklumapp.h"
#include "reportctrl/reportctrl.h"

#include "dataset/ammorecord.h"
#include "bench/benchchild.h"
#include "bench/benchgame.h"
#include "bench/paintwatch.h"
#include "dataset/dataset.h"
#include "dataset/stuffrecord.h"
#include "dataset/unitrecord.h"
#include "vLib/vprogdir.h"
#include "dataset/weaponrecord.h"

#include <QApplication>
#include <QEvent>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr uint32_t smallestGame = 25000;
constexpr uint32_t smallGame = 100000;
constexpr uint32_t largeGame = 400000;

template <class Record>
void fill(RecordList& list, const char* name, uint32_t count, uint32_t firstId)
{
    for (uint32_t i = 0; i < count; ++i) {
        auto* r = new Record;
        r->id = firstId + i;
        format(r->name, "%s %u", name, i);
        for (int p = 0; p < r->parameterCount(); ++p)
            r->setParameter(p, (i * 2654435761u) >> (p % 24));
        list.add(r);
    }
}

// The sample's settings files, with a data file of exactly recordsPerKind of each kind.
struct Game {
    explicit Game(uint32_t recordsPerKind)
    {
        DataSet set;
        fill<WeaponRecord>(set.weapons, "Weapon", recordsPerKind, 1);
        fill<AmmoRecord>(set.ammo, "Ammo", recordsPerKind, 1 * recordsPerKind + 1);
        fill<UnitRecord>(set.units, "Unit", recordsPerKind, 2 * recordsPerKind + 1);
        fill<StuffRecord>(set.stuff, "Stuff", recordsPerKind, 3 * recordsPerKind + 1);
        if (!set.saveFile())
            std::abort();
    }

    BenchGame sample{{1, 10, true}};
};

// Made at its first use, removed at the end of the run.
std::string gameFolder(uint32_t recordsPerKind)
{
    static std::map<uint32_t, Game> games;
    return games.try_emplace(recordsPerKind, recordsPerKind).first->second.sample.root.string();
}

// Elapsed and processor time since its start. On a machine busy with other work the processor
// time of the process (all its threads, user and system) is the steadier of the two.
class Stopwatch {
public:
    Stopwatch() : wall_(std::chrono::steady_clock::now()), processor_(processorSeconds()) {}

    double wall() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(); }
    double processor() const { return processorSeconds() - processor_; }

private:
    static double processorSeconds()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }

    std::chrono::steady_clock::time_point wall_;
    double processor_;
};

void waitForPaint(PaintWatch& watch)
{
    watch.painted = false;
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// The child's side; prints its figures on one line, exit status 1 on failure. The bare load:
// "<elapsed s> <processor s> <peak KiB>"; the editor: the same for the start-up and for the
// Reload, then the processor seconds of sorting the weapon tab by Parameter1 and by Name.
int runChild(const char* what, const char* folder)
{
    setProgramDirectory(folder);
    if (std::strcmp(what, "bare") == 0) {
        DataSet data;
        const Stopwatch load;
        if (!data.loadFile())
            return 1;
        std::printf("%.6f %.6f %ld\n", load.wall(), load.processor(), peakKilobytes());
        return 0;
    }
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    const Stopwatch startup;
    CDvklumApp app;
    if (!app.InitInstance())
        return 1;
    waitForPaint(watch);
    std::printf("%.6f %.6f %ld ", startup.wall(), startup.processor(), peakKilobytes());
    const Stopwatch reload;
    if (!app.OnFileNew())
        return 1;
    waitForPaint(watch);
    std::printf("%.6f %.6f %ld ", reload.wall(), reload.processor(), peakKilobytes());
    // The weapon tab sorted by its first parameter, then by name from that order.
    CReportCtrl* weapons = app.mainWindow()->findChild<CReportCtrl*>();
    if (!weapons)
        return 1;
    const Stopwatch byNumber;
    weapons->sortRows(2, true);
    std::printf("%.6f ", byNumber.processor());
    const Stopwatch byName;
    weapons->sortRows(0, true);
    std::printf("%.6f\n", byName.processor());
    qApp->removeEventFilter(&watch);
    app.ExitInstance();
    return 0;
}

// Runs this program as a child for one measurement; the numbers it printed, none on failure.
std::vector<double> runMeasurement(const char* what, uint32_t recordsPerKind)
{
    return runSelf({"--run", what, gameFolder(recordsPerKind)});
}

// Means of the runs: elapsed and processor seconds; the largest peak in KiB.
struct Times {
    double wall = 0;
    double processor = 0;
};

struct Figures {
    Times bareLoad;
    double bareLoadPeak = 0;
    Times startup;
    double startupPeak = 0;
    Times reload;
    double reloadPeak = 0;
    double sortByNumber = 0; // the weapon tab in the editor, processor seconds
    double sortByName = 0;
};

std::map<uint32_t, Figures> figures;

void addRun(Times& times, double wall, double processor, const benchmark::State& state)
{
    times.wall += wall / double(state.max_iterations);
    times.processor += processor / double(state.max_iterations);
}

void BM_BareLoad(benchmark::State& state)
{
    const auto records = uint32_t(state.range(0));
    Figures& f = figures[records];
    for (auto _ : state) {
        const std::vector<double> run = runMeasurement("bare", records);
        if (run.size() != 3) {
            state.SkipWithError("the bare load failed");
            return;
        }
        state.SetIterationTime(run[1]);
        addRun(f.bareLoad, run[0], run[1], state);
        f.bareLoadPeak = std::max(f.bareLoadPeak, run[2]);
    }
    state.counters["peak_MiB"] = f.bareLoadPeak / 1024;
}

void BM_StartupToFirstPaint(benchmark::State& state)
{
    const auto records = uint32_t(state.range(0));
    Figures& f = figures[records];
    for (auto _ : state) {
        const std::vector<double> run = runMeasurement("editor", records);
        if (run.size() != 8) {
            state.SkipWithError("the editor did not start");
            return;
        }
        state.SetIterationTime(run[1]);
        addRun(f.startup, run[0], run[1], state);
        f.startupPeak = std::max(f.startupPeak, run[2]);
        addRun(f.reload, run[3], run[4], state);
        f.reloadPeak = std::max(f.reloadPeak, run[5]);
        f.sortByNumber += run[6] / double(state.max_iterations);
        f.sortByName += run[7] / double(state.max_iterations);
    }
    state.counters["peak_MiB"] = f.startupPeak / 1024;
    state.counters["reload_ms"] = f.reload.processor * 1000;
}

BENCHMARK(BM_BareLoad)->Arg(smallestGame)->Arg(smallGame)->Arg(largeGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartupToFirstPaint)
    ->Arg(smallestGame)
    ->Arg(smallGame)
    ->Arg(largeGame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void printFigures()
{
    std::printf("\nmeans of 3 runs, each a process of its own; times are processor time, elapsed time beside\n");
    std::printf("%-32s %10s %10s %7s %5s   %s\n", "", "measured", "floor", "ratio", "aim", "elapsed: measured, floor, ratio");
    const auto time = [](const char* what, const Times& t, const Times& floor, double aim) {
        std::printf("%-32s %7.0f ms %7.0f ms %6.2fx %4.1fx   %7.0f ms %7.0f ms %6.2fx\n", what, t.processor * 1000,
                    floor.processor * 1000, t.processor / floor.processor, aim, t.wall * 1000, floor.wall * 1000,
                    t.wall / floor.wall);
    };
    const auto memory = [](const char* what, double peak, double floor, double aim) {
        std::printf("%-32s %6.0f MiB %6.0f MiB %6.2fx %4.1fx\n", what, peak / 1024, floor / 1024, peak / floor, aim);
    };
    for (const auto& [records, f] : figures) {
        if (f.bareLoad.processor <= 0 || f.startup.processor <= 0)
            continue;
        std::printf("%u records of each kind; the floor is the bare load of the same file\n", records);
        time("  start-up to first paint", f.startup, f.bareLoad, 1.5);
        memory("  peak memory at first paint", f.startupPeak, f.bareLoadPeak, 1.3);
        time("  Reload to the next paint", f.reload, f.bareLoad, 1.5);
        memory("  peak memory after Reload", f.reloadPeak, f.bareLoadPeak, 1.3);
        std::printf("%-32s %7.0f ms %10s %7s %5s\n", "  weapon tab sorted by Parameter1", f.sortByNumber * 1000, "", "",
                    "100ms");
        std::printf("%-32s %7.0f ms %10s %7s %5s\n", "  weapon tab sorted by Name", f.sortByName * 1000, "", "", "200ms");
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc == 4 && std::strcmp(argv[1], "--run") == 0)
        return runChild(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printFigures();
    return 0;
}
