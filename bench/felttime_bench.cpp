// Felt time: the editor driven offscreen as a user drives it, on a generated game of 400,000
// records of each kind. Each action is timed from its input event (a key, a click, a menu
// command) to the moment the event loop is idle again with the window repainted; the table
// at the end gives the median of the runs of each, beside its aim. The window shown is timed
// from the start of a process of its own (this program started again with --run), as is the
// bare load of the same data file that some aims are set against.
#include "framework/cdocument.h"
#include "framework/cframewnd.h"
#include "app/dvklumapp.h"
#include "app/resource.h"
#include "views/changepreviewdialog.h"
#include "views/dvklumview.h"
#include "reportctrl/reportctrl.h"

#include "bench/benchchild.h"
#include "bench/benchgame.h"
#include "bench/paintwatch.h"
#include "bench/rawfile.h"
#include "dataset/dataset.h"
#include "vLib/vprogdir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The game's records of each kind: 400,000 unless --records_per_kind=N says otherwise (the
// aims are set for 400,000; other sizes show how each action grows). --growth runs the table
// again at 100,000 and 2,000,000 in processes of their own (each writing its medians to the
// file that --figures=PATH names) and prints the cost per record of each against this run's.
uint32_t recordsPerKind = 400000;
constexpr int runs = 5;
// The grid columns of the first tab that the clicks and the paste use.
constexpr int nameColumn = 0;
constexpr int firstParameterColumn = 2;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the event loop until a zero timer started now has fired: everything posted before it
// has been handled.
void runUntilIdle()
{
    bool idle = false;
    QTimer::singleShot(0, qApp, [&idle] { idle = true; });
    while (!idle)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Seconds from start until the event loop is idle with the window repainted: a round of the
// loop that paints is followed by rounds until one paints nothing. Where the first rounds
// paint nothing, a paint that waits on a timer is waited for a moment (unless no paint is
// expected); an action that paints nothing in that moment is timed to its idle loop.
double secondsToRepaintedIdle(PaintWatch& watch, Clock::time_point start, bool paintExpected = true)
{
    bool repainted = false;
    for (;;) {
        watch.painted = false;
        runUntilIdle();
        const double idle = secondsSince(start);
        if (watch.painted) {
            repainted = true;
            continue;
        }
        if (repainted || !paintExpected)
            return idle;
        const auto waiting = Clock::now();
        while (!watch.painted && secondsSince(waiting) < 0.1)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        if (!watch.painted)
            return idle;
        repainted = true;
    }
}

// The moments of a child's start-up: main entered, the QApplication made.
struct ChildStart {
    Clock::time_point main;
    Clock::time_point application;
};

// The child's side: prints its figures in seconds; exit status 1 on failure. "bare": the load
// of the data file alone; "shown": the editor started until its window is shown and idle,
// from the moment the parent started this process (startNanoseconds on the steady clock),
// then the parts of that: to main, to the QApplication made, to the end of InitInstance.
int runChild(const char* what, const char* folder, const char* startNanoseconds, const ChildStart& moments)
{
    setProgramDirectory(folder);
    if (std::strcmp(what, "bare") == 0) {
        DataSet data;
        const auto start = Clock::now();
        if (!data.loadFile())
            return 1;
        std::printf("%.6f\n", secondsSince(start));
        return 0;
    }
    const Clock::time_point start{Clock::duration(std::strtoll(startNanoseconds, nullptr, 10))};
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    CDvklumApp app;
    if (!app.InitInstance())
        return 1;
    const auto initialised = Clock::now();
    const auto seconds = [start](Clock::time_point t) { return std::chrono::duration<double>(t - start).count(); };
    std::printf("%.6f %.6f %.6f %.6f\n", secondsToRepaintedIdle(watch, start), seconds(moments.main),
                seconds(moments.application), seconds(initialised));
    qApp->removeEventFilter(&watch);
    app.ExitInstance();
    return 0;
}

// The seconds of each run of each action, by its row in the table.
std::map<std::string, std::vector<double>>& samples()
{
    static std::map<std::string, std::vector<double>> all;
    return all;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double medianOf(const std::string& row)
{
    return median(samples()[row]);
}

// The game, made once: all records grouped by kind, as a save writes them.
BenchGame& game()
{
    static BenchGame sample{{1, 4 * recordsPerKind, false}};
    return sample;
}

// The game's data file; the game is made first where no benchmark has made it yet.
std::filesystem::path dataFile()
{
    setProgramDirectory(game().root.c_str());
    return dataFilePath().text();
}

// Child runs of what on the game; the first figure of each in row, the rest in parts.
void childRuns(benchmark::State& state, const char* what, const char* row, std::vector<const char*> parts = {})
{
    const std::string folder = game().root.string();
    for (auto _ : state) {
        const auto start = Clock::now();
        const std::vector<double> figures =
            runSelf({"--run", what, folder, std::to_string(start.time_since_epoch().count())});
        if (figures.size() != 1 + parts.size()) {
            state.SkipWithError("the child run failed");
            return;
        }
        state.SetIterationTime(figures[0]);
        samples()[row].push_back(figures[0]);
        for (size_t i = 0; i < parts.size(); ++i)
            samples()[parts[i]].push_back(figures[1 + i]);
    }
}

void BM_BareLoad(benchmark::State& state)
{
    childRuns(state, "bare", "bare load");
}

void BM_WindowShown(benchmark::State& state)
{
    childRuns(state, "shown", "window shown", {"to main", "to QApplication", "to InitInstance's end"});
}

// The editor on the game, shown, active and idle, with the first tab's grid in front.
struct Editor {
    Editor()
    {
        setProgramDirectory(game().root.c_str());
        qApp->installEventFilter(&watch);
        const auto start = Clock::now();
        if (!app->InitInstance())
            std::abort();
        secondsToRepaintedIdle(watch, start);
        frame = app->mainWindow();
        frame->activateWindow();
        if (!QTest::qWaitForWindowActive(frame))
            std::abort();
        auto* tabs = frame->findChild<QTabWidget*>();
        view = qobject_cast<CDvklumView*>(tabs->currentWidget());
        ctrl = view->GetReportCtrl();
        ctrl->setFocus();
        runUntilIdle();
    }
    ~Editor()
    {
        app->document()->SetModifiedFlag(false);
        app->ExitInstance();
        qApp->removeEventFilter(&watch);
    }

    // Seconds from input to the repainted idle window.
    double felt(const std::function<void()>& input)
    {
        const auto start = Clock::now();
        input();
        return secondsToRepaintedIdle(watch, start);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void clickHeader(int column)
    {
        QHeaderView* header = ctrl->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void command(uint32_t id) { frame->commandAction(id)->trigger(); }
    // The cursor on the first row's cell of column, nothing else selected; untimed.
    void placeCursor(int column)
    {
        ctrl->selectionModel()->clear();
        ctrl->setCurrentIndex(ctrl->model()->index(0, column));
        ctrl->setFocus();
        secondsToRepaintedIdle(watch, Clock::now(), false);
    }

    PaintWatch watch;
    std::unique_ptr<CDvklumApp> app = std::make_unique<CDvklumApp>();
    CFrameWnd* frame = nullptr;
    CDvklumView* view = nullptr;
    CReportCtrl* ctrl = nullptr;
};

// Made at the first benchmark that needs it, gone before the application.
std::unique_ptr<Editor> theEditor;

Editor& editor()
{
    if (!theEditor)
        theEditor = std::make_unique<Editor>();
    return *theEditor;
}

// Runs action (which returns the seconds it felt) once an iteration, into row.
void feltRuns(benchmark::State& state, const char* row, const std::function<double(Editor&)>& action)
{
    Editor& e = editor();
    for (auto _ : state) {
        const double seconds = action(e);
        state.SetIterationTime(seconds);
        samples()[row].push_back(seconds);
    }
}

// Each click is a first click: the other column was sorted by in between.
void BM_SortByNumberClick(benchmark::State& state)
{
    feltRuns(state, "sort by number", [](Editor& e) {
        e.placeCursor(nameColumn);
        e.clickHeader(nameColumn);
        e.placeCursor(nameColumn);
        return e.felt([&] { e.clickHeader(firstParameterColumn); });
    });
}

void BM_SortByNameClick(benchmark::State& state)
{
    feltRuns(state, "sort by name", [](Editor& e) {
        e.placeCursor(nameColumn);
        e.clickHeader(firstParameterColumn);
        e.placeCursor(nameColumn);
        return e.felt([&] { e.clickHeader(nameColumn); });
    });
}

// Each keystroke of a filter typed into the find bar (Ctrl+F), which Esc closes again.
void filterRuns(benchmark::State& state, const char* row, const char* typed)
{
    feltRuns(state, row, [typed](Editor& e) {
        e.placeCursor(nameColumn);
        e.felt([&] { e.key(Qt::Key_F, Qt::ControlModifier); });
        std::vector<double> keystrokes;
        for (const char* c = typed; *c; ++c)
            keystrokes.push_back(e.felt([&] {
                QTest::keyClick(QApplication::focusWidget(), *c);
            }));
        e.felt([&] { e.key(Qt::Key_Escape); });
        return median(keystrokes);
    });
}

void BM_FilterByNumberKeystroke(benchmark::State& state)
{
    filterRuns(state, "filter by number", "4711");
}

void BM_FilterByNameKeystroke(benchmark::State& state)
{
    filterRuns(state, "filter by name", "rif");
}

// Accepts the preview of a paste as soon as it is shown, as a quick Enter would: the paste's
// felt time is its own and its preview's.
class PreviewAccepter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* preview = qobject_cast<CChangePreviewDialog*>(watched); preview && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(preview, &QDialog::accept, Qt::QueuedConnection);
        return false;
    }
};

// A column of recordsPerKind numbers pasted at the first row's parameter cell, through its
// preview, then undone.
void BM_PasteColumnAndUndo(benchmark::State& state)
{
    PreviewAccepter accepter;
    qApp->installEventFilter(&accepter);
    QString column;
    for (uint32_t i = 0; i < recordsPerKind; ++i)
        column += QString::number(i % 1000 + 7) + QLatin1Char('\n');
    QApplication::clipboard()->setText(column);
    feltRuns(state, "paste", [](Editor& e) {
        e.placeCursor(firstParameterColumn);
        const double paste = e.felt([&] { e.key(Qt::Key_V, Qt::ControlModifier); });
        // The offscreen platform gives the activation back to no window after the preview.
        QApplication::setActiveWindow(e.ctrl->window());
        e.ctrl->setFocus();
        samples()["undo of the paste"].push_back(e.felt([&] { e.key(Qt::Key_Z, Qt::ControlModifier); }));
        return paste;
    });
}

// The floor of Save: as many bytes as the data file written and synced beside it.
void BM_SyncedRawWrite(benchmark::State& state)
{
    const std::filesystem::path file = dataFile();
    const size_t bytes = std::filesystem::file_size(file);
    const std::filesystem::path raw = file.parent_path() / "raw.bin";
    for (auto _ : state) {
        const auto start = Clock::now();
        rawWrite(raw, bytes, true);
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        samples()["synced raw write"].push_back(seconds);
    }
    std::filesystem::remove(raw);
}

void BM_Save(benchmark::State& state)
{
    feltRuns(state, "Save", [](Editor& e) { return e.felt([&] { e.key(Qt::Key_S, Qt::ControlModifier); }); });
}

// Compare with Backup from the menu, and the same command again back to the data file.
void BM_CompareWithBackup(benchmark::State& state)
{
    feltRuns(state, "Compare with Backup", [](Editor& e) {
        const double compare = e.felt([&] { e.command(ID_VIEW_COMPARE_BACKUP); });
        samples()["Compare with Backup, back"].push_back(e.felt([&] { e.command(ID_VIEW_COMPARE_BACKUP); }));
        return compare;
    });
}

void BM_Reload(benchmark::State& state)
{
    feltRuns(state, "Reload", [](Editor& e) { return e.felt([&] { e.key(Qt::Key_N, Qt::ControlModifier); }); });
}

void feltRunsOptions(benchmark::internal::Benchmark* benchmark)
{
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs);
}

BENCHMARK(BM_BareLoad)->Apply(feltRunsOptions);
BENCHMARK(BM_WindowShown)->Apply(feltRunsOptions);
BENCHMARK(BM_SortByNumberClick)->Apply(feltRunsOptions);
BENCHMARK(BM_SortByNameClick)->Apply(feltRunsOptions);
BENCHMARK(BM_FilterByNumberKeystroke)->Apply(feltRunsOptions);
BENCHMARK(BM_FilterByNameKeystroke)->Apply(feltRunsOptions);
BENCHMARK(BM_PasteColumnAndUndo)->Apply(feltRunsOptions);
BENCHMARK(BM_SyncedRawWrite)->Apply(feltRunsOptions);
BENCHMARK(BM_Save)->Apply(feltRunsOptions);
BENCHMARK(BM_CompareWithBackup)->Apply(feltRunsOptions);
BENCHMARK(BM_Reload)->Apply(feltRunsOptions);

std::string loadAverage()
{
    double load[3] = {};
    if (getloadavg(load, 3) != 3)
        return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

// The table's rows: the action as the table names it, and its row of samples.
struct TableRow {
    const char* action;
    const char* row;
};

constexpr TableRow tableRows[] = {
    {"window shown, from the program's start", "window shown"},
    {"first click on a header: Parameter1", "sort by number"},
    {"first click on a header: Name", "sort by name"},
    {"filter by a number, per keystroke", "filter by number"},
    {"filter by a name, per keystroke", "filter by name"},
    {"paste of a column of all rows", "paste"},
    {"undo of the paste", "undo of the paste"},
    {"Save", "Save"},
    {"Compare with Backup", "Compare with Backup"},
    {"Compare with Backup again, back to the file", "Compare with Backup, back"},
    {"Reload", "Reload"},
};

// One row: the action's median against its aim, a fixed time or a multiple of a floor.
void printRow(const TableRow& row, double aimSeconds, const char* aimText)
{
    const double felt = medianOf(row.row);
    if (felt <= 0)
        return;
    std::printf("| %-46s | %8.0f ms | %-34s | %5.2fx %s |\n", row.action, felt * 1000, aimText, felt / aimSeconds,
                felt <= aimSeconds ? "met " : "over");
}

void printTable(const std::string& loadBefore)
{
    const double bare = medianOf("bare load");
    const double rawWrite = medianOf("synced raw write");
    char bareAim[64];
    std::snprintf(bareAim, sizeof bareAim, "1.5x the bare load (%.0f ms)", bare * 1000);
    char saveAim[64];
    std::snprintf(saveAim, sizeof saveAim, "1.5x a synced raw write (%.0f ms)", rawWrite * 1000);
    const std::map<std::string, std::pair<double, const char*>> aims = {
        {"sort by number", {0.1, "100 ms"}},   {"sort by name", {0.2, "200 ms"}},
        {"filter by number", {0.05, "50 ms"}}, {"filter by name", {0.05, "50 ms"}},
        {"paste", {1.0, "1 s"}},               {"undo of the paste", {0.5, "0.5 s"}},
        {"Save", {1.5 * rawWrite, saveAim}},
    };
    std::printf("\nfelt time, %u records of each kind (%.1f MB), median of %d runs; load average %s before, %s after\n",
                recordsPerKind, double(std::filesystem::file_size(dataFile())) / 1e6, runs, loadBefore.c_str(),
                loadAverage().c_str());
    std::printf("| %-46s | %11s | %-34s | %11s |\n", "action", "felt", "aim", "felt/aim");
    std::printf("|%s|%s|%s|%s|\n", std::string(48, '-').c_str(), std::string(13, '-').c_str(),
                std::string(36, '-').c_str(), std::string(13, '-').c_str());
    for (const TableRow& row : tableRows) {
        const auto aim = aims.find(row.row);
        if (aim != aims.end())
            printRow(row, aim->second.first, aim->second.second);
        else
            printRow(row, 1.5 * bare, bareAim);
    }
    if (medianOf("to main") > 0)
        std::printf("window shown, medians from the program's start: main %.0f ms, QApplication made %.0f ms, "
                "InitInstance done %.0f ms\n",
                medianOf("to main") * 1000, medianOf("to QApplication") * 1000,
                medianOf("to InitInstance's end") * 1000);
}

// Writes the median of every row, a line "<row>\t<seconds>" each, to path.
bool writeFigures(const char* path)
{
    std::FILE* out = std::fopen(path, "w");
    if (!out)
        return false;
    for (const auto& [row, values] : samples())
        std::fprintf(out, "%s\t%.6f\n", row.c_str(), median(values));
    return std::fclose(out) == 0;
}

// The medians that a run with --figures wrote, by row.
std::map<std::string, double> readFigures(const std::filesystem::path& path)
{
    std::map<std::string, double> figures;
    std::FILE* in = std::fopen(path.c_str(), "r");
    if (!in)
        return figures;
    char line[256];
    while (std::fgets(line, sizeof line, in))
        if (char* tab = std::strchr(line, '\t')) {
            *tab = 0;
            figures[line] = std::strtod(tab + 1, nullptr);
        }
    std::fclose(in);
    return figures;
}

// The growth of each action: this program run again at each of sizes records of each kind, its
// medians beside this run's, and the cost per record against this run's (within 20 %).
void printGrowth(const std::vector<uint32_t>& sizes)
{
    std::map<uint32_t, std::map<std::string, double>> figures;
    for (const uint32_t size : sizes) {
        const std::filesystem::path path = game().root / ("figures-" + std::to_string(size) + ".txt");
        std::string output;
        if (!runProgram("/proc/self/exe",
                        {"--records_per_kind=" + std::to_string(size), "--figures=" + path.string()}, output))
            std::printf("the run at %u records of each kind failed\n", size);
        figures[size] = readFigures(path);
    }
    std::printf("\ngrowth: median ms at each number of records of each kind, and the cost per record against "
                "%u (aim: within 20 %%); load average %s\n",
                recordsPerKind, loadAverage().c_str());
    std::printf("| %-46s |", "action");
    for (const uint32_t size : sizes)
        std::printf(" %9u | per record |", size);
    std::printf(" %9u |\n", recordsPerKind);
    for (const TableRow& row : tableRows) {
        const double here = medianOf(row.row);
        if (here <= 0)
            continue;
        std::printf("| %-46s |", row.action);
        for (const uint32_t size : sizes) {
            const double there = figures[size][row.row];
            const double perRecord = there / size / (here / recordsPerKind);
            std::printf(" %6.0f ms | %6.2fx %s |", there * 1000, perRecord,
                        there <= 0 ? "    " : perRecord <= 1.2 && perRecord >= 0.8 ? "met " : "off ");
        }
        std::printf(" %6.0f ms |\n", here * 1000);
    }
}

} // namespace

int main(int argc, char** argv)
{
    ChildStart moments{Clock::now(), {}};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    moments.application = Clock::now();
    QStandardPaths::setTestModeEnabled(true);
    if (argc == 5 && std::strcmp(argv[1], "--run") == 0)
        return runChild(argv[2], argv[3], argv[4], moments);
    // This program's own options, taken out before the benchmark library sees the rest.
    constexpr const char recordsOption[] = "--records_per_kind=";
    constexpr const char figuresOption[] = "--figures=";
    constexpr const char growthOption[] = "--growth";
    const char* figures = nullptr;
    bool growth = false;
    for (int i = 1; i < argc;) {
        if (std::strncmp(argv[i], recordsOption, sizeof recordsOption - 1) == 0)
            recordsPerKind = uint32_t(std::strtoul(argv[i] + sizeof recordsOption - 1, nullptr, 10));
        else if (std::strncmp(argv[i], figuresOption, sizeof figuresOption - 1) == 0)
            figures = argv[i] + sizeof figuresOption - 1;
        else if (std::strcmp(argv[i], growthOption) == 0)
            growth = true;
        else {
            ++i;
            continue;
        }
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::string loadBefore = loadAverage();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theEditor.reset();
    printTable(loadBefore);
    if (figures && !writeFigures(figures))
        return 1;
    if (growth)
        printGrowth({100000, 2000000});
    return 0;
}
