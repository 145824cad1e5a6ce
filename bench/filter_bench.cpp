// Find and filter on a record view of 400,000 weapons: the rows narrowed by a name fragment
// and by a number, by conditions on columns, and all rows shown again, each until the grid is
// up to date.
#include "bench/benchweaponview.h"
#include "reportctrl/reportctrl.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr uint32_t records = 400000;

struct Fixture : BenchWeaponView {
    Fixture() : BenchWeaponView(records, [](uint32_t i) { return i % 7 == 0 ? "Grenade" : "Rifle"; }) {}
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Sets text as the find bar does and lets the grid catch up; then shows all rows again,
// untimed unless that is what is measured.
void filter(benchmark::State& state, const char* text)
{
    Fixture& f = fixture();
    int shown = 0;
    for (auto _ : state) {
        f.view->setFilterText(QString::fromLatin1(text));
        QApplication::processEvents();
        state.PauseTiming();
        shown = f.view->GetReportCtrl()->model()->rowCount();
        f.view->setFilterText(QString());
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
}

void BM_FilterByNameFragment(benchmark::State& state)
{
    filter(state, "nade 1");
}

void BM_FilterByNumber(benchmark::State& state)
{
    filter(state, "4711");
}

void BM_ClearFilter(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.view->setFilterText(QStringLiteral("nade"));
        QApplication::processEvents();
        state.ResumeTiming();
        f.view->setFilterText(QString());
        QApplication::processEvents();
    }
}

// Conditions on columns: two numbers and a name, and one with an unknown caption, which shows
// every row.
void BM_FilterByCondition(benchmark::State& state)
{
    filter(state, "Parameter1 > 2000000000 and Name ~ nade or Parameter2 <= 1000000");
}

void BM_FilterByWrongCondition(benchmark::State& state)
{
    filter(state, "Dmage > 5");
}

BENCHMARK(BM_FilterByNameFragment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterByNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterByCondition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterByWrongCondition)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Filter aims: each within 50 ms for %u rows, a condition within 100 ms\n", records);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The view goes while the application still runs.
    fixture().view.reset();
    return 0;
}
