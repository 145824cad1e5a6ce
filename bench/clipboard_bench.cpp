// Copy of a whole 100,000-row table of the widest kind (units: Name, ID and 25 parameters) and
// paste of it back at its top-left cell, then the undo of that paste, in the running editor
// (offscreen), each with the cells' repaint it leads to.
#include "framework/cdocument.h"
#include "framework/cframewnd.h"
#include "app/dvklumapp.h"
#include "views/dvklumview.h"
#include "reportctrl/reportctrl.h"

#include "bench/benchgame.h"
#include "dataset/dataset.h"
#include "dataset/unitrecord.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr uint32_t rows = 100000;
constexpr int unitTab = 2;

// Members are built in the order declared: the sample game sets the program's folder before the
// application object exists, and is removed only after that object is gone. The constructor's body
// runs after both, so the units it saves are in place before InitInstance.
struct Editor {
    Editor()
    {
        DataSet set;
        for (uint32_t i = 0; i < rows; ++i) {
            auto* r = new UnitRecord;
            r->id = i + 1;
            format(r->name, "Unit %u", i);
            // The product wraps at 32 bits and each parameter shifts it one bit further. For i =
            // 1, parameter 0 is given 2654435761 and parameter 1 1327217880; the shift starts over
            // at parameter 24, and record 0 gets zeros throughout.
            for (int p = 0; p < r->parameterCount(); ++p)
                r->setParameter(p, (i * 2654435761u) >> (p % 24));
            set.units.add(r);
        }
        if (!set.saveFile())
            std::abort();
        if (!app->InitInstance())
            std::abort();
        auto* tabs = app->mainWindow()->findChild<QTabWidget*>();
        tabs->setCurrentIndex(unitTab);
        view = qobject_cast<CDvklumView*>(tabs->widget(unitTab));
        QApplication::processEvents();
        ctrl = view->GetReportCtrl();
        // The selection made here is what both benchmarks copy, so it has to cover the whole table
        // before either starts.
        ctrl->setCurrentIndex(ctrl->model()->index(0, 0));
        ctrl->selectAll();
    }
    ~Editor()
    {
        app->document()->SetModifiedFlag(false);
        app->ExitInstance();
    }

    // Without settings files every parameter column is shown.
    BenchGame sample{{1, 10, true}};
    std::unique_ptr<CDvklumApp> app = std::make_unique<CDvklumApp>();
    CDvklumView* view = nullptr;
    CReportCtrl* ctrl = nullptr;
};

// Made at the first benchmark, gone before the application.
std::unique_ptr<Editor> theEditor;

Editor& editor()
{
    if (!theEditor)
        theEditor = std::make_unique<Editor>();
    return *theEditor;
}

// Events are processed before the clock is read again, so repaints that the step only posted count
// towards its time.
template <class Step>
double timed(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    QApplication::processEvents();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// Each holds a sum while its benchmark loops and the mean per iteration afterwards, which main
// prints.
double copySeconds = 0;
double pasteSeconds = 0;
double undoSeconds = 0;

void BM_CopyTable(benchmark::State& state)
{
    Editor& e = editor();
    QString text;
    for (auto _ : state) {
        const double seconds = timed([&] {
            if (!e.view->selectionCommands().copySelection(text))
                std::abort();
        });
        state.SetIterationTime(seconds);
        copySeconds += seconds;
    }
    copySeconds /= double(state.iterations());
    state.counters["cells"] = double(rows) * e.ctrl->model()->columnCount();
    // QString holds UTF-16, two bytes a unit: 1,048,576 units count as 2 MiB.
    state.counters["MiB"] = double(text.size()) * 2 / (1024 * 1024);
}

void BM_PasteTableAndUndo(benchmark::State& state)
{
    Editor& e = editor();
    QString text;
    if (!e.view->selectionCommands().copySelection(text))
        std::abort();
    double undo = 0;
    for (auto _ : state) {
        // Puts the current cell back at the top left, so that every paste starts from the same
        // place.
        e.ctrl->setCurrentIndex(e.ctrl->model()->index(0, 0));
        QString reason;
        const double paste = timed([&] {
            if (!e.view->selectionCommands().pasteText(text, reason))
                state.SkipWithError(reason.toUtf8().constData());
        });
        state.SetIterationTime(paste);
        pasteSeconds += paste;
        // Timed apart from the paste: the iteration time is the paste's alone, and the undo shows
        // only as a counter.
        undo += timed([&] { e.app->document()->undoStack().undo(); });
    }
    pasteSeconds /= double(state.iterations());
    undoSeconds = undo / double(state.iterations());
    state.counters["undo_ms"] = undoSeconds * 1000;
}

BENCHMARK(BM_CopyTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PasteTableAndUndo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Left to static destruction, the editor's widgets would outlive qt, which ends with main.
    theEditor.reset();
    // Stays zero when a filter leaves the copy benchmark out, and then no summary is printed.
    if (copySeconds > 0)
        std::printf("100,000 x 27 cells: copy %.0f ms, paste %.0f ms, undo of the paste %.0f ms "
                    "(aims: 1000, 1000, 500)\n",
                    copySeconds * 1000, pasteSeconds * 1000, undoSeconds * 1000);
    return 0;
}
