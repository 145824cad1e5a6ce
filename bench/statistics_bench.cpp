// The status bar's statistics of a selection on a record view of 400,000 weapons: a whole
// column selected until its Count, Sum, Min, Max and Average are there, and the statistics
// alone of a column already selected.
#include "bench/benchweaponview.h"
#include "views/shownrecords.h"
#include "reportctrl/reportctrl.h"

#include <QApplication>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

namespace {

constexpr uint32_t records = 400000;
constexpr int damage = 2; // the grid column of parameter 0

struct Fixture : BenchWeaponView {
    Fixture() : BenchWeaponView(records, [](uint32_t) { return "Rifle"; }) {}
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

std::vector<int> allRows()
{
    std::vector<int> rows(records);
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

void BM_SelectAColumnUntilItsStatistics(benchmark::State& state)
{
    Fixture& f = fixture();
    CReportCtrl* ctrl = f.view->GetReportCtrl();
    const std::vector<int> rows = allRows();
    QString shown;
    for (auto _ : state) {
        QSignalSpy told(&f.view->selectionCommands(), &CSelectionCommands::selectionStatisticsChanged);
        ctrl->selectCells(rows, {damage});
        while (told.isEmpty())
            QApplication::processEvents();
        state.PauseTiming();
        shown = f.view->selectionCommands().selectionStatistics();
        ctrl->selectCells({0}, {damage});
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(shown.toStdString());
}

void BM_StatisticsOfASelectedColumn(benchmark::State& state)
{
    Fixture& f = fixture();
    CReportCtrl* ctrl = f.view->GetReportCtrl();
    ctrl->selectCells(allRows(), {damage});
    QApplication::processEvents();
    uint64_t count = 0;
    for (auto _ : state)
        count = selectionStatistics(*ctrl, {}).count();
    state.counters["cells"] = double(count);
}

BENCHMARK(BM_SelectAColumnUntilItsStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfASelectedColumn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Statistics aim: within 50 ms for a whole column of %u rows\n", records);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The view goes while the application still runs.
    fixture().view.reset();
    return 0;
}
