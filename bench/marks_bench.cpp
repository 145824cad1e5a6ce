// The marks of changed cells on a record view of 400,000 weapons: one paint of the grid with
// no marks (the floor), with every record changed and marked, and what noting every record
// before an import of all of them and clearing the marks at a save cost.
#include "bench/benchweaponview.h"
#include "reportctrl/reportctrl.h"

#include "dataset/cellmarks.h"
#include "dataset/dataset.h"
#include "dataset/recordfactory.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr uint32_t records = 400000;

struct Fixture : BenchWeaponView {
    Fixture() : BenchWeaponView(records, [](uint32_t) { return "Rifle"; }) {}

    // Notes every record and changes its first parameter, as an import of all of them does.
    void changeAll()
    {
        for (uint32_t i = 0; i < records; ++i) {
            GameRecord* r = set.weapons.item(i);
            marks.noteChange(*r);
            r->setParameter(0, r->getParameter(0) + 1);
        }
    }

    CellMarks marks;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void paint(benchmark::State& state, CellMarks* marks)
{
    Fixture& f = fixture();
    f.view->setMarks(marks);
    QApplication::processEvents();
    QWidget* viewport = f.view->GetReportCtrl()->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        viewport->render(&image);
    f.view->setMarks(nullptr);
}

void BM_PaintWithoutMarks(benchmark::State& state)
{
    paint(state, nullptr);
}

void BM_PaintEveryRecordMarked(benchmark::State& state)
{
    Fixture& f = fixture();
    f.marks.clear();
    f.changeAll();
    paint(state, &f.marks);
}

void BM_NoteEveryRecordAndSave(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.changeAll();
        f.marks.markSaved();
    }
    state.counters["perRecord"] =
        benchmark::Counter(double(records), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PaintWithoutMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintEveryRecordMarked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteEveryRecordAndSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Marks: a paint with every record marked against the floor of one without marks, %u rows\n",
                records);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture().view.reset();
    return 0;
}
