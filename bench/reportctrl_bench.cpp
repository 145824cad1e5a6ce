// The report control against a plain QTableWidget: fill, one offscreen paint, a sort, memory per
// cell; then sorts of 400,000 rows by a number column and by name, with the control holding the
// texts and in virtual mode, against the aims and a plain stable sort of the bare keys.
#include "reportctrl/cp1251.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportsource.h"
#include "vLib/vstring.h"

#include <QApplication>
#include <QImage>
#include <QHeaderView>
#include <QTableWidget>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>

#include <time.h>

namespace {

// The smaller table has 100,000 x 28 = 2,800,000 cells, which fits an int. The memory figures
// divide by this count.
constexpr int rowCount = 100000;
constexpr int numericColumns = 27;
constexpr int columnCount = numericColumns + 1; // column 0 is the text
constexpr int sortColumn = 5;
constexpr int cells = rowCount * columnCount;

// The numbers of a row: column 5 holds few distinct values, so the sort has ties to keep stable.
unsigned cellValue(int row, int column)
{
    // Unsigned arithmetic wraps modulo 2^32, so a row and column give the same number on each
    // call. The held texts, the virtual source and the plain sorts rely on that to agree.
    std::uint32_t x = static_cast<std::uint32_t>(row) * 2654435761u + static_cast<std::uint32_t>(column) * 40503u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    // Column 5 takes 1,000 values at most, so 100,000 rows average about 100 to a value. Columns
    // 3, 6, 9 and so on keep all 32 bits, and the others stay below 100,000.
    return column == sortColumn ? x % 1000 : (column % 3 == 0 ? x : x % 100000);
}

// The cell's text as the record views format it; the text column counts up, row by row.
int formatCell(int row, int column, char* text, std::size_t size)
{
    // Three code page 1251 letters, a space and six digits: row 42 ends in 000042. The zero
    // padding makes the order of the texts the order of the rows, as long as row numbers stay
    // below 1,000,000.
    if (column == 0)
        return std::snprintf(text, size, "\xc8\xec\xff %06d", row); // Имя
    return std::snprintf(text, size, "%u", cellValue(row, column));
}

// Every cell's text, formatted once before the timing (the same work for both sides), each
// zero-terminated; cell i starts at textStarts[i].
std::string texts;
// Holds one entry more than there are cells: the end of the last text, so that a cell's length can
// be taken from the start of the next one.
std::vector<std::size_t> textStarts;

void formatTexts()
{
    char text[32];
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            const int length = formatCell(row, column, text, sizeof text);
            textStarts.push_back(texts.size());
            // The extra byte is the terminating zero that snprintf wrote, so cellText can hand out
            // a pointer straight into the buffer.
            texts.append(text, static_cast<std::size_t>(length) + 1);
        }
    }
    textStarts.push_back(texts.size());
}

const char* cellText(int row, int column)
{
    // The index is computed as size_t. The pointer holds only while texts does not grow, which is
    // why the formatting is finished before the first fill.
    return texts.data() + textStarts[static_cast<std::size_t>(row) * columnCount + column];
}

QByteArrayView cellBytes(int row, int column)
{
    const std::size_t cell = static_cast<std::size_t>(row) * columnCount + column;
    // The length is the distance to the next start less the terminating zero. The first name is 10
    // bytes, so the second cell starts at 11 and 11 - 0 - 1 = 10.
    return QByteArrayView(texts.data() + textStarts[cell], textStarts[cell + 1] - textStarts[cell] - 1);
}

// The record views' rule: a column past the first is padded on the left with '0' to 32
// characters; then the texts compare ignoring case (Latin and code page 1251 Cyrillic letters).
int padTo32(const char* text, int length, int column, char* out)
{
    // Padding lets a text comparison order numbers: bare, "9" would come after "10", but with 31
    // and 30 zeros in front they compare as numbers. A text of 32 characters or more is left as it
    // is. out must have room for the longer of 32 and length.
    const int pad = column > 0 && length < 32 ? 32 - length : 0;
    std::memset(out, '0', static_cast<std::size_t>(pad));
    std::memcpy(out + pad, text, static_cast<std::size_t>(length));
    return pad + length;
}

// Fetches both texts from the control on each call, which is the cost the sort by compare function
// measures. user is the control itself, as given to SetCompareFunction.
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
    // When one text is the beginning of the other, the shorter comes first. Equal cells give 0, so
    // this function does not decide the order of ties.
    return length1 < length2 ? -1 : (length1 > length2 ? 1 : 0);
}

// The same order as keys: a number column by its decimal number, the text column folded.
void sortKey(const char* text, int length, int column, std::uint64_t& number, std::string& key, void*)
{
    // Parsing the digits gives the order that compareCells gets by padding to 32 characters. Only
    // number is set here and key is left alone; for the text column it is the other way round.
    if (column > 0) {
        std::from_chars(text, text + length, number);
        return;
    }
    // Folds each byte with the same foldUpper as compareCells, so that keys and comparisons agree
    // on letters of either case.
    key.resize(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        key[i] = static_cast<char>(foldUpper(static_cast<unsigned char>(text[i])));
}

// The peer's sort: a text fetch per comparison, the same rule on QString.
int peerSortColumn = 0;

// QTableWidget sorts its items with operator<, so the record views' rule is put there. The padding
// depends on the global peerSortColumn, which must be set before sortItems is called.
class PeerItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override
    {
        QString a = text();
        QString b = other.text();
        if (peerSortColumn > 0) {
            // rightJustified pads on the left and does not cut longer texts, the same as padTo32.
            a = a.rightJustified(32, u'0');
            b = b.rightJustified(32, u'0');
        }
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

std::size_t heapInUse()
{
    // uordblks counts the blocks in use inside the arenas and hblkhd those mapped on their own.
    // Large buffers may be of the second kind, so both are needed for the growth caused by a fill.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Times are in milliseconds. Zero means that the benchmark did not run: measure takes it as no
// time yet, and the ratios print 0 when they would divide by it.
struct Figures {
    double fill = 0;
    double paint = 0;
    double sort = 0;
    double sortByCompare = 0;
    double bytesPerCell = 0;
};

Figures ours;
Figures peer;
// Names from top to bottom after each sort by column 5. An empty list means that the sort was not
// run or had no rows, and main then leaves it out of the check.
QStringList orderByKeys;
QStringList orderByCompare;
QStringList peerOrder;

// Runs one timed part per iteration and keeps the fastest in milliseconds.
// The time is the thread's processor time, which a machine busy with other work changes
// less than the elapsed time; all of the work timed runs on this thread.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// setup runs before the clock is read, so restoring the start state costs nothing in the result.
// The time goes in through SetIterationTime, so each benchmark that uses this must be registered
// with UseManualTime. fastest is only ever lowered, once it has a first value.
template <typename Setup, typename Timed>
void measure(benchmark::State& state, double& fastest, Setup setup, Timed timed)
{
    for (auto _ : state) {
        setup();
        const double start = threadSeconds();
        timed();
        const double elapsed = threadSeconds() - start;
        state.SetIterationTime(elapsed);
        const double ms = elapsed * 1000;
        if (fastest == 0 || ms < fastest)
            fastest = ms;
    }
}

// Only pointers at file scope: a widget needs a living QApplication, so main creates them after it
// and resets them before it ends.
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
    // The control must come first, because the peer copies its row height and column widths.
    theControl = [] {
        auto c = std::make_unique<CReportCtrl>();
        c->setReportStyle(0x1033);
        c->DefineColumn(0, 0x84000, -1, "Name");
        for (int column = 1; column < columnCount; ++column)
            c->DefineColumn(column, 0x94001, -1, QByteArray("Parameter").append(QByteArray::number(column)).constData());
        for (int column = 0; column < columnCount; ++column)
            c->ShowColumn(column, column);
        c->SetFirstColumnExtra(50);
        // The control stays at the same heap address when the unique_ptr is returned, so the raw
        // pointer handed over here remains valid.
        c->SetCompareFunction(compareCells, c.get());
        c->resize(1280, 800);
        return c;
    }();
    thePeer = [] {
        auto t = std::make_unique<QTableWidget>(0, columnCount);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->verticalHeader()->hide();
        // Equal row heights and column widths put the same number of cells into the 1280 x 800
        // picture, so that the two paints do comparable work.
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
    // The timed runs find the control already emptied by their setup, so this costs them little.
    // It lets the function also be called alone without doubling the rows.
    ctrl.RemoveAllRows();
    for (int row = 0; row < rowCount; ++row) {
        // The row data is the row number plus one, so row 0 does not become a null pointer.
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
        // The table takes ownership of each item and deletes it when its row is removed. Decoding
        // from code page 1251 to QString is part of the peer's timed fill.
        for (int column = 0; column < columnCount; ++column)
            table.setItem(row, column, new PeerItem(decodeCp1251(cellBytes(row, column))));
    }
}

// The names differ from row to row, so the list of column 0 tells exactly which row stands where,
// and ties in the sorted column that were ordered differently show up.
QStringList controlOrder()
{
    QStringList order;
    char text[256];
    for (int row = 0; row < control().model()->rowCount(); ++row) {
        const int length = control().GetCellText(row, 0, text, sizeof text);
        order.append(decodeCp1251(QByteArrayView(text, length)));
    }
    return order;
}

void BM_Fill_ReportCtrl(benchmark::State& state)
{
    measure(state, ours.fill, [] { control().RemoveAllRows(); }, fillControl);
    // Memory is measured on a separate, untimed fill. The control is emptied first so that the
    // cells of the last timed run are not part of the starting figure. The rows stay in place for
    // the paint and sort benchmarks.
    control().RemoveAllRows();
    const std::size_t before = heapInUse();
    fillControl();
    ours.bytesPerCell = double(heapInUse() - before) / cells;
    state.counters["bytes_per_cell"] = ours.bytesPerCell;
}

void BM_Fill_QTableWidget(benchmark::State& state)
{
    measure(state, peer.fill, [] { peerTable().setRowCount(0); }, fillPeer);
    // Removing the rows deletes their items, so the growth measured below is that of one complete
    // fill.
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
    // Keeps the compiler from treating the picture as unused.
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
    control().setSortKeyFunction(sortKey, nullptr);
    // The untimed sort by name brings back the fill order, so each timed run starts alike and rows
    // with equal numbers should end up in fill order.
    measure(state, ours.sort, [] { control().sortRows(0, true); }, [] { control().sortRows(sortColumn, true); });
    orderByKeys = controlOrder();
}

void BM_Sort_ReportCtrl_Compare(benchmark::State& state)
{
    // Takes away the key function that the benchmark before it may have set, leaving the control
    // with compareCells alone.
    control().setSortKeyFunction(nullptr, nullptr);
    measure(state, ours.sortByCompare, [] { control().sortRows(0, true); },
            [] { control().sortRows(sortColumn, true); });
    orderByCompare = controlOrder();
}

void BM_Sort_QTableWidget(benchmark::State& state)
{
    QTableWidget& table = peerTable();
    measure(
        state, peer.sort,
        [&] {
            // Must be set before sortItems, since PeerItem reads it in each comparison. With 0 the
            // names compare without padding.
            peerSortColumn = 0;
            table.sortItems(0);
        },
        [&] {
            peerSortColumn = sortColumn;
            table.sortItems(sortColumn);
        });
    // Without the fill (a filter left it out) there is no order to compare.
    peerOrder.clear();
    for (int row = 0; row < table.rowCount(); ++row)
        peerOrder.append(table.item(row, 0)->text());
}

// 400,000 rows, each of a text and the numbers, the row data its number from 1.
constexpr int bigRowCount = 400000;
// A multiple of 3 other than column 5, so cellValue returns the whole hash and ties are rare,
// unlike in sortColumn.
constexpr int bigNumberColumn = 3; // numbers over the whole 32-bit range

// Undoes the plus one of the inserts: data 1 is row 0.
int rowOf(void* data)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(data)) - 1;
}

// Virtual mode: the texts formatted when asked, the numbers and the folded text as keys.
class BenchSource : public CReportSource {
public:
    // The row argument is ignored: after a sort it would be only a position, while the row data
    // still names the original row. The view returned points into the caller's buffer and lasts no
    // longer than that does.
    QByteArrayView cellText(int, int column, void* data, char* buffer) const override
    {
        return QByteArrayView(buffer, formatCell(rowOf(data), column, buffer, cellTextSize));
    }
    void sortKey(int, int column, void* data, std::uint64_t& number, std::string& text) const override
    {
        // The number comes straight from cellValue without being formatted and parsed. It must
        // equal what the other sortKey parses from the held text, or the two modes would order the
        // rows differently.
        if (column > 0) {
            number = cellValue(rowOf(data), column);
            return;
        }
        char name[cellTextSize];
        const int length = formatCell(rowOf(data), 0, name, sizeof name);
        text.resize(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i)
            text[i] = static_cast<char>(foldUpper(static_cast<unsigned char>(name[i])));
    }
};

// Has static storage, so it outlives the virtual control, which main resets before returning.
BenchSource theSource;
std::unique_ptr<CReportCtrl> theTextControl;
std::unique_ptr<CReportCtrl> theVirtualControl;

// With a null source the control holds all 400,000 x 28 texts; with a source it gets only the rows
// and their data.
std::unique_ptr<CReportCtrl> makeBigControl(const CReportSource* source)
{
    auto c = std::make_unique<CReportCtrl>();
    c->setReportStyle(0x1033);
    c->setSource(source);
    c->DefineColumn(0, 0x84000, -1, "Name");
    for (int column = 1; column < columnCount; ++column)
        c->DefineColumn(column, 0x94001, -1, "Parameter");
    for (int column = 0; column < columnCount; ++column)
        c->ShowColumn(column, column);
    c->SetCompareFunction(compareCells, c.get());
    c->resize(1280, 800);
    c->RemoveAllRows();
    char text[32];
    for (int row = 0; row < bigRowCount; ++row) {
        // Both modes get the same data for the same row, which lets main compare their orders
        // pointer by pointer.
        c->InsertRow(row, reinterpret_cast<void*>(static_cast<std::intptr_t>(row + 1)));
        // The condition on source ends this loop at once in virtual mode, so that no text is
        // stored.
        for (int column = 0; !source && column < columnCount; ++column) {
            formatCell(row, column, text, sizeof text);
            c->SetCellText(row, column, text);
        }
    }
    // Held texts need a function to turn them into keys; in virtual mode BenchSource has a sortKey
    // of its own.
    if (!source)
        c->setSortKeyFunction(sortKey, nullptr);
    return c;
}

struct BigSorts {
    double byNumber = 0;
    double byName = 0;
};

BigSorts textMode;
BigSorts virtualMode;
BigSorts plainSort; // std::stable_sort of the keys, made before the timing
std::vector<void*> textOrderByNumber, textOrderByName, virtualOrderByNumber, virtualOrderByName;

// Expects a control with exactly bigRowCount rows. The data identifies each row without formatting
// any text.
std::vector<void*> rowDataOrder(const CReportCtrl& ctrl)
{
    std::vector<void*> order(bigRowCount);
    for (int row = 0; row < bigRowCount; ++row)
        order[row] = ctrl.GetRowData(row);
    return order;
}

// The number sort starts from the fill order, the name sort from the number sort's order,
// where the names are shuffled.
void sortByNumber(benchmark::State& state, CReportCtrl& ctrl, double& fastest, std::vector<void*>& order)
{
    measure(state, fastest, [&] { ctrl.sortRows(0, true); }, [&] { ctrl.sortRows(bigNumberColumn, true); });
    // Read after the last timed sort, and outside the timing, so it is the order by number. It
    // stays empty if the benchmark does not run.
    order = rowDataOrder(ctrl);
}

void sortByName(benchmark::State& state, CReportCtrl& ctrl, double& fastest, std::vector<void*>& order)
{
    measure(state, fastest, [&] { ctrl.sortRows(bigNumberColumn, true); }, [&] { ctrl.sortRows(0, true); });
    order = rowDataOrder(ctrl);
}

void BM_Sort400k_Text_Number(benchmark::State& state)
{
    sortByNumber(state, *theTextControl, textMode.byNumber, textOrderByNumber);
}

void BM_Sort400k_Text_Name(benchmark::State& state)
{
    sortByName(state, *theTextControl, textMode.byName, textOrderByName);
}

void BM_Sort400k_Virtual_Number(benchmark::State& state)
{
    sortByNumber(state, *theVirtualControl, virtualMode.byNumber, virtualOrderByNumber);
}

void BM_Sort400k_Virtual_Name(benchmark::State& state)
{
    sortByName(state, *theVirtualControl, virtualMode.byName, virtualOrderByName);
}

// The rows' order by the number column, stable.
std::vector<int> orderByNumber()
{
    std::vector<int> order(bigRowCount);
    std::iota(order.begin(), order.end(), 0);
    // Computing both values anew for each comparison is slow, but this runs only as untimed
    // preparation.
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return cellValue(a, bigNumberColumn) < cellValue(b, bigNumberColumn);
    });
    return order;
}

void BM_Sort400k_Plain_Number(benchmark::State& state)
{
    // The keys are made before the timing, so the plain sort shows the cost of ordering alone,
    // without fetching or parsing.
    std::vector<std::uint32_t> keys(bigRowCount);
    for (int row = 0; row < bigRowCount; ++row)
        keys[row] = cellValue(row, bigNumberColumn);
    std::vector<int> order(bigRowCount);
    measure(
        state, plainSort.byNumber, [&] { std::iota(order.begin(), order.end(), 0); },
        [&] { std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; }); });
}

void BM_Sort400k_Plain_Name(benchmark::State& state)
{
    std::vector<std::string> keys(bigRowCount);
    for (int row = 0; row < bigRowCount; ++row) {
        // Required by the call, but left at 0: for column 0 only the text key is written.
        std::uint64_t number = 0;
        theSource.sortKey(row, 0, reinterpret_cast<void*>(static_cast<std::intptr_t>(row + 1)), number, keys[row]);
    }
    // The name sorts of the controls start from the order by number, so this one does too; names
    // already in order would be an easier task.
    const std::vector<int> start = orderByNumber();
    std::vector<int> order;
    measure(
        state, plainSort.byName, [&] { order = start; },
        [&] { std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; }); });
}

// Benchmarks run in the order they are registered. The fills must stay ahead of the paints and the
// first sorts, which work on the rows the fills leave behind.
BENCHMARK(BM_Fill_ReportCtrl)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_QTableWidget)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint_ReportCtrl)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint_QTableWidget)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_ReportCtrl_Keys)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_ReportCtrl_Compare)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_QTableWidget)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
// These use the controls that main fills in advance, so they also work when a filter leaves the
// others out.
BENCHMARK(BM_Sort400k_Text_Number)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort400k_Text_Name)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort400k_Virtual_Number)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort400k_Virtual_Name)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort400k_Plain_Number)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort400k_Plain_Name)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void printFigures()
{
    // A part that was not run has the time 0; this prints 0.0 for it instead of dividing by zero.
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("\n%-30s %14s %14s %10s\n", "fastest run (processor time)", "CReportCtrl", "QTableWidget", "ratio");
    // The peer's time over the control's: 200 ms against 50 ms prints 4.0x, so above 1 the control
    // is faster.
    std::printf("%-30s %11.1f ms %11.1f ms %9.1fx\n", "fill 100000 x 28", ours.fill, peer.fill, ratio(peer.fill, ours.fill));
    std::printf("%-30s %11.1f ms %11.1f ms %9.1fx\n", "paint 1280x800", ours.paint, peer.paint, ratio(peer.paint, ours.paint));
    std::printf("%-30s %11.1f ms %11.1f ms %9.1fx\n", "sort (sort keys)", ours.sort, peer.sort, ratio(peer.sort, ours.sort));
    std::printf("%-30s %11.1f ms %11.1f ms %9.1fx\n", "sort (compare function only)", ours.sortByCompare, peer.sort,
                ratio(peer.sort, ours.sortByCompare));
    // Here the ratio is the other way round, the control's bytes over the peer's: 20 against 80
    // prints 0.25, so below 1 the control uses less.
    std::printf("%-30s %11.1f B  %11.1f B  %9.2f\n", "memory per cell", ours.bytesPerCell, peer.bytesPerCell,
                ratio(ours.bytesPerCell, peer.bytesPerCell));

    std::printf("\n%-34s %10s %10s %10s %12s %9s\n", "sort of 400000 rows, fastest run", "measured", "aim",
                "to aim", "plain sort", "to plain");
    // Skips a sort that was not run. Below 1 in the "to aim" column means the aim is met: 80 ms
    // for an aim of 100 prints 0.80x.
    const auto line = [&](const char* what, double ms, double aim, double plain) {
        if (ms > 0)
            std::printf("%-34s %7.1f ms %7.0f ms %9.2fx %9.1f ms %8.2fx\n", what, ms, aim, ratio(ms, aim), plain,
                        ratio(ms, plain));
    };
    line("by number, virtual mode", virtualMode.byNumber, 100, plainSort.byNumber);
    line("by number, texts held", textMode.byNumber, 100, plainSort.byNumber);
    line("by name, virtual mode", virtualMode.byName, 200, plainSort.byName);
    line("by name, texts held", textMode.byName, 200, plainSort.byName);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to happen before QApplication is made, which chooses the platform then. A value already
    // in the environment is kept, so the windows can be tried on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Must come before the benchmarks run: the fills read the finished buffer.
    formatTexts();
    makeWidgets();
    theTextControl = makeBigControl(nullptr);
    theVirtualControl = makeBigControl(&theSource);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printFigures();
    // Both modes put the rows in the same order.
    for (const auto& [text, virtualOrder, what] :
         {std::tuple(&textOrderByNumber, &virtualOrderByNumber, "number"),
          std::tuple(&textOrderByName, &virtualOrderByName, "name")}) {
        // If a filter left out one of the modes there is nothing to compare, and that is not
        // counted as a failure.
        if (text->empty() || virtualOrder->empty())
            continue;
        const bool same = *text == *virtualOrder;
        std::printf("400000 rows by %s: the same order in both modes: %s\n", what, same ? "yes" : "NO");
        // A difference makes the program exit with 1, so a script can notice it as well as a
        // reader.
        if (!same)
            return 1;
    }
    if (!peerOrder.isEmpty()) {
        // A sort that was not run counts as agreeing here, and the line printed below says "not
        // run" for it.
        const bool keys = orderByKeys.isEmpty() || orderByKeys == peerOrder;
        const bool compare = orderByCompare.isEmpty() || orderByCompare == peerOrder;
        std::printf("row order identical to the peer's: sort keys %s, compare function %s\n",
                    orderByKeys.isEmpty() ? "not run" : (keys ? "yes" : "NO"),
                    orderByCompare.isEmpty() ? "not run" : (compare ? "yes" : "NO"));
        if (!keys || !compare)
            return 1;
    }
    // The widgets must go while the QApplication still exists. Left to the file-scope pointers,
    // they would be destroyed after main has already destroyed it.
    theControl.reset();
    thePeer.reset();
    theTextControl.reset();
    theVirtualControl.reset();
    return 0;
}
