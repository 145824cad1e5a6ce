// The report control against a plain QTableWidget: fill, one offscreen paint, a sort, memory per cell.
#include "cp1251.h"
#include "reportctrl.h"
#include "vstring.h"

#include <QApplication>
#include <QImage>
#include <QHeaderView>
#include <QTableWidget>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int rowCount = 100000;
constexpr int numericColumns = 27;
constexpr int columnCount = numericColumns + 1; // column 0 is the text
constexpr int sortColumn = 5;
constexpr int cells = rowCount * columnCount;

// The numbers of a row: column 5 holds few distinct values, so the sort has ties to keep stable.
unsigned cellValue(int row, int column)
{
    std::uint32_t x = static_cast<std::uint32_t>(row) * 2654435761u + static_cast<std::uint32_t>(column) * 40503u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return column == sortColumn ? x % 1000 : (column % 3 == 0 ? x : x % 100000);
}

// The cell's text as the record views format it; the text column counts up, row by row.
int formatCell(int row, int column, char* text, std::size_t size)
{
    if (column == 0)
        return std::snprintf(text, size, "\xc8\xec\xff %06d", row); // Имя
    return std::snprintf(text, size, "%u", cellValue(row, column));
}

// Every cell's text, formatted once before the timing (the same work for both sides), each
// zero-terminated; cell i starts at textStarts[i].
std::string texts;
std::vector<std::size_t> textStarts;

void formatTexts()
{
    char text[32];
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            const int length = formatCell(row, column, text, sizeof text);
            textStarts.push_back(texts.size());
            texts.append(text, static_cast<std::size_t>(length) + 1);
        }
    }
    textStarts.push_back(texts.size());
}

const char* cellText(int row, int column)
{
    return texts.data() + textStarts[static_cast<std::size_t>(row) * columnCount + column];
}

QByteArrayView cellBytes(int row, int column)
{
    const std::size_t cell = static_cast<std::size_t>(row) * columnCount + column;
    return QByteArrayView(texts.data() + textStarts[cell], textStarts[cell + 1] - textStarts[cell] - 1);
}

// The record views' rule: a column past the first is padded on the left with '0' to 32
// characters; then the texts compare ignoring case (Latin and code page 1251 Cyrillic letters).
int padTo32(const char* text, int length, int column, char* out)
{
    const int pad = column > 0 && length < 32 ? 32 - length : 0;
    std::memset(out, '0', static_cast<std::size_t>(pad));
    std::memcpy(out + pad, text, static_cast<std::size_t>(length));
    return pad + length;
}

int compareCells(int row1, int column1, int row2, int column2, void* user)
{
    auto* ctrl = static_cast<CReportCtrl*>(user);
    char text1[256];
    char text2[256];
    char padded1[288];
    char padded2[288];
    const int length1 = padTo32(text1, ctrl->GetCellText(row1, column1, text1, sizeof text1), column1, padded1);
    const int length2 = padTo32(text2, ctrl->GetCellText(row2, column2, text2, sizeof text2), column2, padded2);
    for (int i = 0; i < length1 && i < length2; ++i) {
        const unsigned char a = foldUpper(static_cast<unsigned char>(padded1[i]));
        const unsigned char b = foldUpper(static_cast<unsigned char>(padded2[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return length1 < length2 ? -1 : (length1 > length2 ? 1 : 0);
}

void sortKey(const char* text, int length, int column, std::string& key, void*)
{
    char padded[288];
    const int size = padTo32(text, length, column, padded);
    key.resize(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i)
        key[i] = static_cast<char>(foldUpper(static_cast<unsigned char>(padded[i])));
}

// The peer's sort: a text fetch per comparison, the same rule on QString.
int peerSortColumn = 0;

class PeerItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override
    {
        QString a = text();
        QString b = other.text();
        if (peerSortColumn > 0) {
            a = a.rightJustified(32, u'0');
            b = b.rightJustified(32, u'0');
        }
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct Figures {
    double fill = 0;
    double paint = 0;
    double sort = 0;
    double sortByCompare = 0;
    double bytesPerCell = 0;
};

Figures ours;
Figures peer;
QStringList orderByKeys;
QStringList orderByCompare;
QStringList peerOrder;

// Runs one timed part per iteration and keeps the fastest in milliseconds.
template <typename Setup, typename Timed>
void measure(benchmark::State& state, double& fastest, Setup setup, Timed timed)
{
    for (auto _ : state) {
        setup();
        const auto start = std::chrono::steady_clock::now();
        timed();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        const double ms = elapsed.count() * 1000;
        if (fastest == 0 || ms < fastest)
            fastest = ms;
    }
}

std::unique_ptr<CReportCtrl> theControl;
std::unique_ptr<QTableWidget> thePeer;

CReportCtrl& control()
{
    return *theControl;
}

QTableWidget& peerTable()
{
    return *thePeer;
}

void makeWidgets()
{
    theControl = [] {
        auto c = std::make_unique<CReportCtrl>();
        c->SetReportStyle(0x1033);
        c->DefineColumn(0, 0x84000, -1, "Name");
        for (int column = 1; column < columnCount; ++column)
            c->DefineColumn(column, 0x94001, -1, QByteArray("Parameter").append(QByteArray::number(column)).constData());
        for (int column = 0; column < columnCount; ++column)
            c->ShowColumn(column, column);
        c->SetFirstColumnExtra(50);
        c->SetCompareFunction(compareCells, c.get());
        c->resize(1280, 800);
        return c;
    }();
    thePeer = [] {
        auto t = std::make_unique<QTableWidget>(0, columnCount);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->verticalHeader()->hide();
        t->verticalHeader()->setDefaultSectionSize(theControl->verticalHeader()->defaultSectionSize());
        t->resize(1280, 800);
        // The same columns on the screen as the control's.
        for (int column = 0; column < columnCount; ++column)
            t->setColumnWidth(column, theControl->columnWidth(column));
        return t;
    }();
}

void fillControl()
{
    CReportCtrl& ctrl = control();
    ctrl.RemoveAllRows();
    for (int row = 0; row < rowCount; ++row) {
        ctrl.InsertRow(row, reinterpret_cast<void*>(static_cast<std::intptr_t>(row + 1)));
        for (int column = 0; column < columnCount; ++column)
            ctrl.SetCellText(row, column, cellText(row, column));
    }
}

void fillPeer()
{
    QTableWidget& table = peerTable();
    table.setRowCount(0);
    table.setRowCount(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column)
            table.setItem(row, column, new PeerItem(decodeCp1251(cellBytes(row, column))));
    }
}

QStringList controlOrder()
{
    QStringList order;
    char text[256];
    for (int row = 0; row < rowCount; ++row) {
        const int length = control().GetCellText(row, 0, text, sizeof text);
        order.append(decodeCp1251(QByteArrayView(text, length)));
    }
    return order;
}

void BM_Fill_ReportCtrl(benchmark::State& state)
{
    measure(state, ours.fill, [] { control().RemoveAllRows(); }, fillControl);
    control().RemoveAllRows();
    const std::size_t before = heapInUse();
    fillControl();
    ours.bytesPerCell = double(heapInUse() - before) / cells;
    state.counters["bytes_per_cell"] = ours.bytesPerCell;
}

void BM_Fill_QTableWidget(benchmark::State& state)
{
    measure(state, peer.fill, [] { peerTable().setRowCount(0); }, fillPeer);
    peerTable().setRowCount(0);
    const std::size_t before = heapInUse();
    fillPeer();
    peer.bytesPerCell = double(heapInUse() - before) / cells;
    state.counters["bytes_per_cell"] = peer.bytesPerCell;
}

void paint(QWidget& widget)
{
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    widget.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

void BM_Paint_ReportCtrl(benchmark::State& state)
{
    measure(state, ours.paint, [] {}, [] { paint(control()); });
}

void BM_Paint_QTableWidget(benchmark::State& state)
{
    measure(state, peer.paint, [] {}, [] { paint(peerTable()); });
}

// Each sort starts from the fill order: the text column counts up row by row.
void BM_Sort_ReportCtrl_Keys(benchmark::State& state)
{
    control().SetSortKeyFunction(sortKey, nullptr);
    measure(state, ours.sort, [] { control().SortRows(0, true); }, [] { control().SortRows(sortColumn, true); });
    orderByKeys = controlOrder();
}

void BM_Sort_ReportCtrl_Compare(benchmark::State& state)
{
    control().SetSortKeyFunction(nullptr, nullptr);
    measure(state, ours.sortByCompare, [] { control().SortRows(0, true); },
            [] { control().SortRows(sortColumn, true); });
    orderByCompare = controlOrder();
}

void BM_Sort_QTableWidget(benchmark::State& state)
{
    QTableWidget& table = peerTable();
    measure(
        state, peer.sort,
        [&] {
            peerSortColumn = 0;
            table.sortItems(0);
        },
        [&] {
            peerSortColumn = sortColumn;
            table.sortItems(sortColumn);
        });
    peerOrder.clear();
    for (int row = 0; row < rowCount; ++row)
        peerOrder.append(table.item(row, 0)->text());
}

BENCHMARK(BM_Fill_ReportCtrl)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_QTableWidget)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint_ReportCtrl)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint_QTableWidget)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_ReportCtrl_Keys)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_ReportCtrl_Compare)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_QTableWidget)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void printFigures()
{
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("\n%-30s %14s %14s %10s\n", "fastest run", "CReportCtrl", "QTableWidget", "ratio");
    std::printf("%-30s %11.1f ms %11.1f ms %9.1fx\n", "fill 100000 x 28", ours.fill, peer.fill, ratio(peer.fill, ours.fill));
    std::printf("%-30s %11.1f ms %11.1f ms %9.1fx\n", "paint 1280x800", ours.paint, peer.paint, ratio(peer.paint, ours.paint));
    std::printf("%-30s %11.1f ms %11.1f ms %9.1fx\n", "sort (sort keys)", ours.sort, peer.sort, ratio(peer.sort, ours.sort));
    std::printf("%-30s %11.1f ms %11.1f ms %9.1fx\n", "sort (compare function only)", ours.sortByCompare, peer.sort,
                ratio(peer.sort, ours.sortByCompare));
    std::printf("%-30s %11.1f B  %11.1f B  %9.2f\n", "memory per cell", ours.bytesPerCell, peer.bytesPerCell,
                ratio(ours.bytesPerCell, peer.bytesPerCell));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    formatTexts();
    makeWidgets();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printFigures();
    if (!peerOrder.isEmpty()) {
        const bool keys = orderByKeys.isEmpty() || orderByKeys == peerOrder;
        const bool compare = orderByCompare.isEmpty() || orderByCompare == peerOrder;
        std::printf("row order identical to the peer's: sort keys %s, compare function %s\n",
                    orderByKeys.isEmpty() ? "not run" : (keys ? "yes" : "NO"),
                    orderByCompare.isEmpty() ? "not run" : (compare ? "yes" : "NO"));
        if (!keys || !compare)
            return 1;
    }
    theControl.reset();
    thePeer.reset();
    return 0;
}
