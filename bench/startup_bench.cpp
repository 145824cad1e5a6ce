// Start-up of the editor to its first painted window (offscreen) on a game of 100,000
// records of each kind, beside the bare load of the same data file, with the peak memory.
#include "cframewnd.h"
#include "dvklumapp.h"

#include "ammorecord.h"
#include "benchgame.h"
#include "dataset.h"
#include "stuffrecord.h"
#include "unitrecord.h"
#include "weaponrecord.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>

namespace {

constexpr uint32_t recordsPerKind = 100000;

template <class Record>
void fill(RecordList& list, const char* name, uint32_t firstId)
{
    for (uint32_t i = 0; i < recordsPerKind; ++i) {
        auto* r = new Record;
        r->id = firstId + i;
        format(r->name, "%s %u", name, i);
        for (int p = 0; p < r->parameterCount(); ++p)
            r->setParameter(p, (i * 2654435761u) >> (p % 24));
        list.add(r);
    }
}

struct Game {
    Game()
    {
        // The sample's settings files, with a data file of exactly recordsPerKind of each kind.
        DataSet set;
        fill<WeaponRecord>(set.weapons, "Weapon", 1);
        fill<AmmoRecord>(set.ammo, "Ammo", 200001);
        fill<UnitRecord>(set.units, "Unit", 400001);
        fill<StuffRecord>(set.stuff, "Stuff", 600001);
        if (!set.saveFile())
            std::abort();
    }

    BenchGame sample{{1, 10, true}};
};

Game& game()
{
    static Game g;
    return g;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double bareLoadSeconds = 0;
double startupSeconds = 0;
long bareLoadPeak = 0;
long startupPeak = 0;

// Notes the first paint of the main window's contents.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void BM_BareLoad(benchmark::State& state)
{
    game();
    for (auto _ : state) {
        auto data = std::make_unique<DataSet>();
        const auto start = std::chrono::steady_clock::now();
        if (!data->loadFile())
            state.SkipWithError(data->errorReason());
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        bareLoadSeconds += elapsed.count();
    }
    bareLoadSeconds /= double(state.iterations());
    bareLoadPeak = peakKilobytes();
    state.counters["records"] = 4.0 * recordsPerKind;
    state.counters["peak_MiB"] = double(bareLoadPeak) / 1024;
}

void BM_StartupToFirstPaint(benchmark::State& state)
{
    game();
    for (auto _ : state) {
        PaintWatch watch;
        qApp->installEventFilter(&watch);
        const auto start = std::chrono::steady_clock::now();
        auto app = std::make_unique<CDvklumApp>();
        if (!app->InitInstance()) {
            state.SkipWithError("the editor did not start");
            break;
        }
        while (!watch.painted)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        startupSeconds += elapsed.count();
        qApp->removeEventFilter(&watch);
        app->ExitInstance();
        app.reset();
    }
    startupSeconds /= double(state.iterations());
    startupPeak = peakKilobytes();
    state.counters["peak_MiB"] = double(startupPeak) / 1024;
}

BENCHMARK(BM_BareLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bareLoadSeconds > 0 && startupSeconds > 0)
        std::printf("bare load %.0f ms (peak %.0f MiB), start-up to first paint %.0f ms (peak %.0f MiB), "
                    "ratio %.2f\n",
                    bareLoadSeconds * 1000, double(bareLoadPeak) / 1024, startupSeconds * 1000,
                    double(startupPeak) / 1024, startupSeconds / bareLoadSeconds);
    return 0;
}
