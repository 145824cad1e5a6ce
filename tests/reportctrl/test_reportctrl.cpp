// Tests of the report control's columns, rows, sorting and drawing.
#include "reportctrl/flatheaderctrl.h"
#include "tests/reportctrl/painted.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportsource.h"
#include "reportctrl/reportview.h"

#include <QAbstractItemModelTester>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>

namespace {

// The record views' sort rule: every column but the first compares as text padded on the left
// with '0' to 32 characters, ignoring case.
QByteArray sortText(const char* text, int length, int column)
{
    QByteArray padded(text, length);
    if (column > 0 && padded.size() < 32)
        padded.prepend(QByteArray(32 - padded.size(), '0'));
    return padded.toUpper();
}

int compareCells(int row1, int column1, int row2, int column2, void* user)
{
    auto* ctrl = static_cast<CReportCtrl*>(user);
    char first[256];
    char second[256];
    const int length1 = ctrl->GetCellText(row1, column1, first, sizeof first);
    const int length2 = ctrl->GetCellText(row2, column2, second, sizeof second);
    const int result = sortText(first, length1, column1).compare(sortText(second, length2, column2));
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// The same order by the number of a numeric cell.
void cellKey(const char* text, int length, int column, std::uint64_t& number, std::string& key, void*)
{
    if (column > 0)
        number = QByteArray(text, length).toULongLong();
    else
        key = sortText(text, length, column).toStdString();
}

struct Record {
    const char* name;
    const char* id;
};

const Record records[] = {{"beta", "10"}, {"Alpha", "9"}, {"alpha", "2"}, {"Gamma", "1"}};

// The cells of Records for the virtual mode: the name, the id, "<id>/<column>" and a text of
// 300 bytes; sorted by the same rule as the texts, the id by its number. It counts the texts
// it is asked for.
class RecordSource : public CReportSource {
public:
    QByteArrayView cellText(int, int column, void* data, char* buffer) const override
    {
        ++asked;
        const auto& r = *static_cast<const Record*>(data);
        switch (column) {
        case 0:
            return QByteArrayView(buffer, std::snprintf(buffer, cellTextSize, "%s%s", r.name, suffix.constData()));
        case 1:
            return r.id;
        case 2:
            return QByteArrayView(buffer, std::snprintf(buffer, cellTextSize, "%s/%d", r.id, column));
        default:
            return longText;
        }
    }
    void sortKey(int, int column, void* data, std::uint64_t& number, std::string& text) const override
    {
        const auto& r = *static_cast<const Record*>(data);
        if (column == 0)
            text = sortText(r.name, int(qstrlen(r.name)), 0).toStdString();
        else
            number = std::strtoul(r.id, nullptr, 10);
    }

    mutable int asked = 0;
    const QByteArray longText = QByteArray(300, 'x');
    QByteArray suffix;
};

enum class SortBy { Compare, Keys, Source };
constexpr int shiftClick = 100;

} // namespace

Q_DECLARE_METATYPE(SortBy)
Q_DECLARE_METATYPE(std::vector<ReportSortKey>)

class TestReportCtrl : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void styleComesFromTheView();
    void showColumnOrder_data();
    void showColumnOrder();
    void zeroWidthColumnCountsAsDisplayed();
    void columnWidths_data();
    void columnWidths();
    void firstColumnExtraFollowsTheFirstColumn();
    void sorting_data();
    void sorting();
    void multiKeySortIsAStableSortByTheKeys_data();
    void multiKeySortIsAStableSortByTheKeys();
    void sortingWithoutCompareFunctionKeepsTheOrder();
    void removeAllRowsForgetsTheSort();
    void cursorAndSelectionFollowTheirRowsThroughASort();
    void headerClickSortsAndSelectsNothing();
    void wholeColumnsAreSelected_data();
    void wholeColumnsAreSelected();
    void wholeColumnsStayThroughASort();
    void virtualCellsComeFromTheSource();
    void virtualModeAsksOnlyForTheCellsShown();
    void redrawCellAnnouncesTheSourcesChange();
    void refillReachesTheShownView();
    void noCellChangeIsAnnouncedInsideTheRefill();
    void emptyControlShowsItsText();
    void textsAreShownDecoded();
    void cellsKeepTheirNeighbours();
    void rowsInsertedInOneStepGoBetweenTheirNeighbours();
    void badInputIsRefused();
    void headerTips();
    void cutOffCellShowsItsWholeText();
    void numberTooWideShowsTheOverflowMark_data();
    void numberTooWideShowsTheOverflowMark();
    void fittedColumnWidensForItsWidestText();
    void markedCellTellsItsTipAndTheTextCut();

private:
    void defineColumns();
    void fill();
    // rows rows: name "r<i>", ID 1000 - i, parameters "<i>" and "<i mod 7>"; shown, sortable,
    // with rectangles of cells to select.
    void fillMany(int rows);
    // The selection's ranges as (top, bottom, left, right).
    QList<QList<int>> selectedRanges() const;
    void fillFrom(const RecordSource& source);
    void clickHeader(int column, Qt::KeyboardModifiers modifiers = {});
    // Asks for the tooltip of a cell, as resting the mouse on it does, the last one hidden first.
    void askTipAt(int row, int column);
    std::vector<int> rowOrder() const;
    std::vector<int> displayedOrder() const;

    std::unique_ptr<CReportView> view_;
    CReportCtrl* ctrl_ = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

void TestReportCtrl::init()
{
    view_ = std::make_unique<CReportView>();
    view_->setViewStyle(0x1033);
    view_->resize(900, 300);
    view_->OnInitialUpdate();
    ctrl_ = view_->GetReportCtrl();
    QVERIFY(ctrl_);
    // Every change of the table keeps to Qt's rules for models, or the test fails.
    tester_ = std::make_unique<QAbstractItemModelTester>(ctrl_->model(),
                                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestReportCtrl::cleanup()
{
    tester_.reset();
    view_.reset();
}

void TestReportCtrl::defineColumns()
{
    QVERIFY(ctrl_->DefineColumn(0, 0x84000, -1, "Name"));
    QVERIFY(ctrl_->DefineColumn(1, 0x4094001, -1, "  ID  "));
    QVERIFY(ctrl_->DefineColumn(2, 0x94001, -1, "Parameter1"));
    QVERIFY(ctrl_->DefineColumn(3, 0x84001, -1, "Parameter2"));
}

void TestReportCtrl::fill()
{
    defineColumns();
    for (int i = 0; i < 4; ++i) {
        QVERIFY(ctrl_->InsertRow(i, const_cast<Record*>(&records[i])));
        QVERIFY(ctrl_->SetCellText(i, 0, records[i].name));
        QVERIFY(ctrl_->SetCellText(i, 1, records[i].id));
    }
    for (int column = 0; column < 4; ++column)
        ctrl_->ShowColumn(column, column);
}

void TestReportCtrl::fillMany(int rows)
{
    view_->setViewStyle(0x1032);
    defineColumns();
    for (int i = 0; i < rows; ++i) {
        QVERIFY(ctrl_->InsertRow(i, nullptr));
        ctrl_->SetCellText(i, 0, ("r" + QByteArray::number(i)).constData());
        ctrl_->SetCellText(i, 1, QByteArray::number(1000 - i).constData());
        ctrl_->SetCellText(i, 2, QByteArray::number(i).constData());
        ctrl_->SetCellText(i, 3, QByteArray::number(i % 7).constData());
    }
    for (int column = 0; column < 4; ++column)
        ctrl_->ShowColumn(column, column);
    ctrl_->SetCompareFunction(compareCells, ctrl_);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
}

QList<QList<int>> TestReportCtrl::selectedRanges() const
{
    QList<QList<int>> ranges;
    for (const QItemSelectionRange& r : ctrl_->selectionModel()->selection())
        ranges.append({r.top(), r.bottom(), r.left(), r.right()});
    return ranges;
}

// The same records in virtual mode.
void TestReportCtrl::fillFrom(const RecordSource& source)
{
    ctrl_->setSource(&source);
    defineColumns();
    for (int i = 0; i < 4; ++i)
        QVERIFY(ctrl_->InsertRow(i, const_cast<Record*>(&records[i])));
    for (int column = 0; column < 4; ++column)
        ctrl_->ShowColumn(column, column);
}

void TestReportCtrl::clickHeader(int column, Qt::KeyboardModifiers modifiers)
{
    CFlatHeaderCtrl* header = ctrl_->GetHeader();
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, centre);
}

void TestReportCtrl::askTipAt(int row, int column)
{
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    const QPoint at = ctrl_->visualRect(ctrl_->model()->index(row, column)).center();
    QHelpEvent help(QEvent::ToolTip, at, ctrl_->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(ctrl_->viewport(), &help);
}

std::vector<int> TestReportCtrl::rowOrder() const
{
    std::vector<int> order;
    char name[256];
    for (int row = 0; row < ctrl_->model()->rowCount(); ++row) {
        const auto* record = static_cast<const Record*>(ctrl_->GetRowData(row));
        order.push_back(static_cast<int>(record - records));
        // The cells travel with their row.
        ctrl_->GetCellText(row, 0, name, sizeof name);
        if (qstrcmp(name, record->name) != 0)
            order.push_back(-1);
    }
    return order;
}

std::vector<int> TestReportCtrl::displayedOrder() const
{
    std::vector<int> order;
    const CFlatHeaderCtrl* header = ctrl_->GetHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            order.push_back(header->logicalIndex(visual));
    }
    return order;
}

void TestReportCtrl::styleComesFromTheView()
{
    view_->setViewStyle(0xABCD0011);
    QCOMPARE(ctrl_->getReportStyle(), 0x0011u);
    QCOMPARE(ctrl_->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!ctrl_->showGrid());
    view_->setViewStyle(0x1032);
    QCOMPARE(ctrl_->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(ctrl_->showGrid());
}

void TestReportCtrl::showColumnOrder_data()
{
    QTest::addColumn<QList<QPoint>>("calls"); // (column, position)
    QTest::addColumn<std::vector<int>>("order");
    QTest::newRow("as the record view does") << QList<QPoint>{{2, 2}, {3, 3}, {0, 0}, {1, 1}}
                                             << std::vector<int>{0, 1, 2, 3};
    QTest::newRow("in front") << QList<QPoint>{{3, 0}, {2, 0}, {1, 0}} << std::vector<int>{1, 2, 3};
    QTest::newRow("past the end appends") << QList<QPoint>{{0, 9}, {1, 9}, {2, 1}}
                                          << std::vector<int>{0, 2, 1};
    QTest::newRow("shown again moves") << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}, {0, 2}}
                                       << std::vector<int>{1, 2, 0};
    QTest::newRow("none shown") << QList<QPoint>{} << std::vector<int>{};
}

void TestReportCtrl::showColumnOrder()
{
    QFETCH(QList<QPoint>, calls);
    QFETCH(std::vector<int>, order);
    defineColumns();
    for (const QPoint& call : calls)
        QVERIFY(ctrl_->ShowColumn(call.x(), call.y()));
    QCOMPARE(displayedOrder(), order);
}

void TestReportCtrl::zeroWidthColumnCountsAsDisplayed()
{
    defineColumns();
    QVERIFY(ctrl_->SetColumnWidth(1, 0));
    ctrl_->ShowColumn(0, 0);
    ctrl_->ShowColumn(1, 1);
    ctrl_->ShowColumn(2, 2);
    // Position 2 is after the zero-width column 1.
    ctrl_->ShowColumn(3, 2);
    QCOMPARE(displayedOrder(), (std::vector<int>{0, 1, 3, 2}));
    QCOMPARE(ctrl_->GetHeader()->sectionSize(1), 0);
}

void TestReportCtrl::columnWidths_data()
{
    QTest::addColumn<uint>("format");
    QTest::addColumn<int>("defined");
    QTest::addColumn<int>("set"); // INT_MIN: SetColumnWidth not called
    QTest::addColumn<int>("width"); // -1: fitted to the caption
    QTest::newRow("default") << 0x84000u << -1 << INT_MIN << 200;
    QTest::newRow("defined") << 0x84000u << 120 << INT_MIN << 120;
    QTest::newRow("set") << 0x84001u << -1 << 75 << 75;
    QTest::newRow("set negative") << 0x84001u << -1 << -5 << 200;
    QTest::newRow("set zero") << 0x84001u << -1 << 0 << 0;
    QTest::newRow("fitted") << 0x94001u << -1 << INT_MIN << -1;
}

void TestReportCtrl::columnWidths()
{
    QFETCH(uint, format);
    QFETCH(int, defined);
    QFETCH(int, set);
    QFETCH(int, width);
    const char caption[] = "Parameter12";
    QVERIFY(ctrl_->DefineColumn(0, 0x84000, -1, "Name"));
    QVERIFY(ctrl_->DefineColumn(1, format, defined, caption));
    if (set != INT_MIN)
        QVERIFY(ctrl_->SetColumnWidth(1, set));
    ctrl_->ShowColumn(0, 0);
    ctrl_->ShowColumn(1, 1);
    const int size = ctrl_->GetHeader()->sectionSize(1);
    if (width >= 0) {
        QCOMPARE(size, width);
    } else {
        const int text = ctrl_->GetHeader()->fontMetrics().horizontalAdvance(QLatin1StringView(caption));
        QVERIFY2(size >= text && size < text + 40, qPrintable(QString::number(size)));
    }
}

void TestReportCtrl::firstColumnExtraFollowsTheFirstColumn()
{
    defineColumns();
    ctrl_->SetColumnWidth(3, 80);
    ctrl_->ShowColumn(0, 0);
    ctrl_->ShowColumn(3, 1);
    ctrl_->SetFirstColumnExtra(50);
    CFlatHeaderCtrl* header = ctrl_->GetHeader();
    QCOMPARE(header->sectionSize(0), 250);
    QCOMPARE(header->sectionSize(3), 80);

    // The user narrows the first column: not below its minimum, the extra.
    header->resizeSection(0, 10);
    QCOMPARE(header->sectionSize(0), 50);
    header->resizeSection(0, 150);
    QCOMPARE(header->sectionSize(0), 150);

    // The user drags column 3 to the front: the extra goes with the first place.
    header->moveSection(header->visualIndex(3), 0);
    QCOMPARE(header->sectionSize(3), 130);
    QCOMPARE(header->sectionSize(0), 100);
}

void TestReportCtrl::sorting_data()
{
    QTest::addColumn<SortBy>("by");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<std::vector<int>>("order");
    const std::pair<SortBy, const char*> ways[] = {
        {SortBy::Compare, "compare"}, {SortBy::Keys, "keys"}, {SortBy::Source, "virtual"}};
    for (const auto& [by, how] : ways) {
        QTest::addRow("%s: ID ascending, 9 before 10", how) << by << QList<int>{1} << std::vector<int>{3, 2, 1, 0};
        QTest::addRow("%s: ID reversed", how) << by << QList<int>{1, 1} << std::vector<int>{0, 1, 2, 3};
        QTest::addRow("%s: ID ascending again", how) << by << QList<int>{1, 1, 1} << std::vector<int>{3, 2, 1, 0};
        // Alpha and alpha are equal: they keep the order they had.
        QTest::addRow("%s: Name ignores case", how) << by << QList<int>{0} << std::vector<int>{1, 2, 0, 3};
        QTest::addRow("%s: ID then Name", how) << by << QList<int>{1, 0} << std::vector<int>{2, 1, 0, 3};
        QTest::addRow("%s: Name reversed then ID", how) << by << QList<int>{0, 0, 1} << std::vector<int>{3, 2, 1, 0};
        QTest::addRow("%s: Name reversed", how) << by << QList<int>{0, 0} << std::vector<int>{3, 0, 1, 2};
        // A column plus shiftClick is a Shift+click: Alpha and alpha, equal by name, by their IDs.
        QTest::addRow("%s: Name, then ID", how) << by << QList<int>{0, shiftClick + 1} << std::vector<int>{2, 1, 0, 3};
        QTest::addRow("%s: Name, then ID reversed", how)
            << by << QList<int>{0, shiftClick + 1, shiftClick + 1} << std::vector<int>{1, 2, 0, 3};
        // A click on the first key alone reverses it; the rows it finds equal keep their order.
        QTest::addRow("%s: a click ends the keys", how)
            << by << QList<int>{0, shiftClick + 1, 0} << std::vector<int>{3, 0, 2, 1};
    }
}

void TestReportCtrl::sorting()
{
    QFETCH(SortBy, by);
    QFETCH(QList<int>, clicks);
    QFETCH(std::vector<int>, order);
    RecordSource source;
    if (by == SortBy::Source)
        fillFrom(source);
    else
        fill();
    ctrl_->SetCompareFunction(compareCells, ctrl_);
    if (by == SortBy::Keys)
        ctrl_->setSortKeyFunction(cellKey, nullptr);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    for (const int column : clicks)
        clickHeader(column % shiftClick, column >= shiftClick ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(rowOrder(), order);
    // With two keys the header shows their ranks.
    const std::vector<ReportSortKey>& keys = ctrl_->getSortKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        QCOMPARE(ctrl_->GetHeader()->sortRank(keys[i].column), int(i) + 1);
    QCOMPARE(ctrl_->GetHeader()->sortRank(2), 0);
}

void TestReportCtrl::multiKeySortIsAStableSortByTheKeys_data()
{
    QTest::addColumn<SortBy>("by");
    QTest::addColumn<std::vector<ReportSortKey>>("keys");
    for (const SortBy by : {SortBy::Compare, SortBy::Keys}) {
        const char* how = by == SortBy::Compare ? "compare" : "keys";
        QTest::addRow("%s: name, ID", how) << by << std::vector<ReportSortKey>{{0, true}, {1, true}};
        QTest::addRow("%s: ID down, name", how) << by << std::vector<ReportSortKey>{{1, false}, {0, true}};
        QTest::addRow("%s: parameter, name down, ID", how)
            << by << std::vector<ReportSortKey>{{2, true}, {0, false}, {1, true}};
    }
}

// 500 rows of few names (in either case), IDs and values, so that every key leaves ties to the
// next: the order is std::stable_sort's by the keys in turn, and rows equal by all of them keep
// their order.
void TestReportCtrl::multiKeySortIsAStableSortByTheKeys()
{
    QFETCH(SortBy, by);
    QFETCH(std::vector<ReportSortKey>, keys);
    defineColumns();
    std::mt19937 random(7);
    const char* names[] = {"alpha", "Alpha", "beta", "Gamma", "gamma"};
    const int rows = 500;
    for (int row = 0; row < rows; ++row) {
        QVERIFY(ctrl_->InsertRow(row, reinterpret_cast<void*>(std::intptr_t(row + 1))));
        QVERIFY(ctrl_->SetCellText(row, 0, names[random() % 5]));
        QVERIFY(ctrl_->SetCellText(row, 1, QByteArray::number(uint(random() % 7)).constData()));
        QVERIFY(ctrl_->SetCellText(row, 2, QByteArray::number(uint(random() % 3 * 1000)).constData()));
    }
    ctrl_->SetCompareFunction(compareCells, ctrl_);
    if (by == SortBy::Keys)
        ctrl_->setSortKeyFunction(cellKey, nullptr);
    std::vector<int> expected(rows);
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        for (const ReportSortKey& key : keys) {
            const int order = compareCells(a, key.column, b, key.column, ctrl_);
            if (order != 0)
                return key.ascending ? order < 0 : order > 0;
        }
        return false;
    });
    ctrl_->sortRows(keys);
    for (int row = 0; row < rows; ++row)
        QCOMPARE(std::intptr_t(ctrl_->GetRowData(row)) - 1, std::intptr_t(expected[std::size_t(row)]));
    QCOMPARE(ctrl_->getSortKeys(), keys);
}

void TestReportCtrl::sortingWithoutCompareFunctionKeepsTheOrder()
{
    fill();
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    clickHeader(1);
    QCOMPARE(rowOrder(), (std::vector<int>{0, 1, 2, 3}));
}

void TestReportCtrl::removeAllRowsForgetsTheSort()
{
    fill();
    ctrl_->SetCompareFunction(compareCells, ctrl_);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    clickHeader(1);
    ctrl_->selectRow(2);
    ctrl_->RemoveAllRows();
    QCOMPARE(ctrl_->model()->rowCount(), 0);
    QVERIFY(!ctrl_->selectionModel()->hasSelection());
    for (int i = 0; i < 4; ++i) {
        ctrl_->InsertRow(i, const_cast<Record*>(&records[i]));
        ctrl_->SetCellText(i, 0, records[i].name);
        ctrl_->SetCellText(i, 1, records[i].id);
    }
    QCOMPARE(rowOrder(), (std::vector<int>{0, 1, 2, 3}));
    // A refilled control sorts ascending at the next click, whatever came before.
    clickHeader(1);
    QCOMPARE(rowOrder(), (std::vector<int>{3, 2, 1, 0}));
}

// The cursor and the selected cells stay on their records wherever a sort moves the rows.
void TestReportCtrl::cursorAndSelectionFollowTheirRowsThroughASort()
{
    fill();
    ctrl_->SetCompareFunction(compareCells, ctrl_);
    ctrl_->selectCells({0, 2}, {0, 1});
    QItemSelectionModel* selection = ctrl_->selectionModel();
    selection->setCurrentIndex(ctrl_->model()->index(2, 0), QItemSelectionModel::NoUpdate);
    const auto recordOf = [this](int row) { return static_cast<const Record*>(ctrl_->GetRowData(row)) - records; };
    const auto check = [&] {
        QCOMPARE(recordOf(ctrl_->currentIndex().row()), 2);
        QCOMPARE(ctrl_->currentIndex().column(), 0);
        for (int row = 0; row < 4; ++row) {
            const bool chosen = recordOf(row) == 0 || recordOf(row) == 2;
            for (int column = 0; column < 4; ++column)
                QCOMPARE(selection->isSelected(ctrl_->model()->index(row, column)), chosen && column < 2);
        }
    };
    check();
    ctrl_->sortRows(1, true);
    QCOMPARE(rowOrder(), (std::vector<int>{3, 2, 1, 0}));
    check();
    ctrl_->sortRows(0, false);
    QCOMPARE(rowOrder(), (std::vector<int>{3, 0, 2, 1}));
    check();
}

// A click on a header sorts; what was selected stays so, on its records, and the rows scroll to
// the cursor's record, wherever the sort took it.
void TestReportCtrl::headerClickSortsAndSelectsNothing()
{
    fillMany(300);
    QVERIFY(ctrl_->setFocusCell(0, 0));
    const int offset = ctrl_->horizontalScrollBar()->value();
    clickHeader(1);
    QCOMPARE(ctrl_->getSortColumn(), 1);
    char text[256];
    ctrl_->GetCellText(299, 0, text, sizeof text);
    QCOMPARE(text, "r0");
    QCOMPARE(ctrl_->currentIndex(), ctrl_->model()->index(299, 0));
    QCOMPARE(ctrl_->selectionModel()->selectedIndexes(), QModelIndexList{ctrl_->model()->index(299, 0)});
    QVERIFY(ctrl_->viewport()->rect().contains(ctrl_->visualRect(ctrl_->currentIndex())));
    QCOMPARE(ctrl_->horizontalScrollBar()->value(), offset);
}

// Ctrl+click on a header and Ctrl+Space select whole columns, each run of them one range;
// neither sorts nor moves the rows.
void TestReportCtrl::wholeColumnsAreSelected_data()
{
    QTest::addColumn<QList<int>>("cellColumns"); // selected first, with rows 5 and 6
    QTest::addColumn<int>("ctrlClicked"); // -1: Ctrl+Space instead
    QTest::addColumn<QList<QList<int>>>("ranges");
    QTest::addColumn<QPoint>("cursor"); // (row, column)
    QTest::newRow("Ctrl+click") << QList<int>{0} << 2 << QList<QList<int>>{{0, 199, 2, 2}} << QPoint(5, 2);
    // The ID column never takes the cursor, which stays where it was.
    QTest::newRow("Ctrl+click on the ID") << QList<int>{0} << 1 << QList<QList<int>>{{0, 199, 1, 1}} << QPoint(5, 0);
    QTest::newRow("Ctrl+Space, the cursor's column") << QList<int>{3} << -1 << QList<QList<int>>{{0, 199, 3, 3}}
                                                     << QPoint(5, 3);
    QTest::newRow("Ctrl+Space, adjacent columns") << QList<int>{2, 3} << -1 << QList<QList<int>>{{0, 199, 2, 3}}
                                                  << QPoint(5, 2);
    QTest::newRow("Ctrl+Space, columns apart") << QList<int>{0, 3} << -1
                                               << QList<QList<int>>{{0, 199, 0, 0}, {0, 199, 3, 3}} << QPoint(5, 0);
}

void TestReportCtrl::wholeColumnsAreSelected()
{
    QFETCH(QList<int>, cellColumns);
    QFETCH(int, ctrlClicked);
    QFETCH(QList<QList<int>>, ranges);
    QFETCH(QPoint, cursor);
    fillMany(200);
    ctrl_->sortRows(2, false);
    ctrl_->selectCells({5, 6}, std::vector<int>(cellColumns.begin(), cellColumns.end()));
    if (ctrlClicked >= 0)
        clickHeader(ctrlClicked, Qt::ControlModifier);
    else
        QTest::keyClick(ctrl_, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(selectedRanges(), ranges);
    QCOMPARE(QPoint(ctrl_->currentIndex().row(), ctrl_->currentIndex().column()), cursor);
    QCOMPARE(ctrl_->getSortColumn(), 2);
    QVERIFY(!ctrl_->isSortAscending());
    QCOMPARE(ctrl_->GetHeader()->sortIndicatorSection(), 2);
    QCOMPARE(ctrl_->GetHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    char text[256];
    ctrl_->GetCellText(0, 0, text, sizeof text);
    QCOMPARE(text, "r199");
    std::vector<int> rows;
    std::vector<int> columns;
    ctrl_->getSelection(rows, columns);
    QCOMPARE(int(rows.size()), 200);
}

// A whole column is the same whole column in the new order of the rows; the cursor follows
// its record.
void TestReportCtrl::wholeColumnsStayThroughASort()
{
    fillMany(200);
    QVERIFY(ctrl_->setFocusCell(10, 3));
    QTest::keyClick(ctrl_, Qt::Key_Space, Qt::ControlModifier);
    clickHeader(3);
    QCOMPARE(selectedRanges(), (QList<QList<int>>{{0, 199, 3, 3}}));
    char text[256];
    ctrl_->GetCellText(ctrl_->currentIndex().row(), 0, text, sizeof text);
    QCOMPARE(text, "r10");
}

void TestReportCtrl::virtualCellsComeFromTheSource()
{
    RecordSource source;
    fillFrom(source);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    const QStringList painted = paintedTexts(ctrl_->viewport());
    for (const char* text : {"beta", "10", "10/2", "Gamma", "1/2"})
        QVERIFY2(painted.contains(QLatin1StringView(text)), text);
    char text[400];
    QCOMPARE(ctrl_->GetCellText(2, 2, text, sizeof text), 3);
    QCOMPARE(text, "2/2");
    // The control keeps at most 255 bytes of the source's text, and none of its own.
    QCOMPARE(ctrl_->GetCellText(0, 3, text, sizeof text), 255);
    QCOMPARE(QByteArray(text), source.longText.first(255));
    QVERIFY(!ctrl_->SetCellText(0, 0, "own"));
    QCOMPARE(ctrl_->GetCellText(0, 0, text, sizeof text), 4);
    QCOMPARE(ctrl_->GetCellText(4, 0, text, sizeof text), -1);

    // Back to holding texts: the rows are gone, and cells keep what they are given.
    ctrl_->setSource(nullptr);
    QCOMPARE(ctrl_->model()->rowCount(), 0);
    QVERIFY(ctrl_->InsertRow(0, nullptr));
    QVERIFY(ctrl_->SetCellText(0, 0, "own"));
    QCOMPARE(ctrl_->GetCellText(0, 0, text, sizeof text), 3);
}

// A fill costs no text: the source is asked only for the cells a paint shows.
void TestReportCtrl::virtualModeAsksOnlyForTheCellsShown()
{
    // The model's tester reads cells itself, and every row of ten thousand as it is inserted.
    tester_.reset();
    RecordSource source;
    ctrl_->setSource(&source);
    defineColumns();
    for (int column = 0; column < 4; ++column)
        ctrl_->ShowColumn(column, column);
    constexpr int rows = 10000;
    for (int i = 0; i < rows; ++i)
        ctrl_->InsertRow(i, const_cast<Record*>(&records[i % 4]));
    QCOMPARE(source.asked, 0);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    QVERIFY(paintedTexts(ctrl_->viewport()).contains(QStringLiteral("beta")));
    const int shownRows = ctrl_->viewport()->height() / ctrl_->rowHeight(0) + 1;
    QVERIFY2(source.asked > 0 && source.asked < 10 * 4 * shownRows, QByteArray::number(source.asked));
}

void TestReportCtrl::redrawCellAnnouncesTheSourcesChange()
{
    RecordSource source;
    fillFrom(source);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    QSignalSpy changed(ctrl_->model(), &QAbstractItemModel::dataChanged);
    source.suffix = "!";
    QVERIFY(ctrl_->redrawCell(2, 0));
    QVERIFY(!ctrl_->redrawCell(4, 0));
    QVERIFY(!ctrl_->redrawCell(0, 4));
    QTRY_COMPARE(changed.size(), 1);
    const auto first = changed.front().at(0).value<QModelIndex>();
    const auto last = changed.front().at(1).value<QModelIndex>();
    QVERIFY(first.row() <= 2 && last.row() >= 2 && first.column() == 0);
    QVERIFY(paintedTexts(ctrl_->viewport()).contains(QStringLiteral("alpha!")));
}

void TestReportCtrl::refillReachesTheShownView()
{
    fill();
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    ctrl_->RemoveAllRows();
    ctrl_->InsertRow(0, const_cast<Record*>(&records[3]));
    ctrl_->SetCellText(0, 0, "delta");
    ctrl_->InsertRow(1, const_cast<Record*>(&records[0]));
    ctrl_->SetCellText(1, 0, "epsilon");
    // The control's own calls see the new rows at once...
    QCOMPARE(ctrl_->model()->rowCount(), 2);
    QCOMPARE(ctrl_->GetRowData(1), static_cast<void*>(const_cast<Record*>(&records[0])));
    // ...and the view shows them, and only them, once the event loop has run.
    QTRY_COMPARE(ctrl_->verticalHeader()->count(), 2);
    const QStringList painted = paintedTexts(ctrl_->viewport());
    QVERIFY(painted.contains(QStringLiteral("delta")));
    QVERIFY(painted.contains(QStringLiteral("epsilon")));
    QVERIFY(!painted.contains(QStringLiteral("beta")));
    // A row inserted in the middle afterwards is announced on its own.
    ctrl_->InsertRow(1, nullptr);
    QCOMPARE(ctrl_->verticalHeader()->count(), 3);
}

// A cell changed just before a refill is not announced while the refill's reset is open:
// the reset covers it, and the rows it would name may be gone.
void TestReportCtrl::noCellChangeIsAnnouncedInsideTheRefill()
{
    fill();
    QCoreApplication::processEvents();
    bool resetting = false;
    int changedInReset = 0;
    QAbstractItemModel* model = ctrl_->model();
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [&] { resetting = true; });
    connect(model, &QAbstractItemModel::modelReset, this, [&] { resetting = false; });
    connect(model, &QAbstractItemModel::dataChanged, this, [&] { changedInReset += resetting; });
    ctrl_->SetCellText(0, 0, "changed");
    ctrl_->RemoveAllRows();
    ctrl_->InsertRow(0, nullptr);
    ctrl_->SetCellText(0, 0, "delta");
    QTRY_VERIFY(!resetting);
    QCOMPARE(changedInReset, 0);
    QCOMPARE(model->rowCount(), 1);
}

void TestReportCtrl::emptyControlShowsItsText()
{
    const QString text = QStringLiteral(u"There are no items to show in this view.");
    defineColumns();
    ctrl_->ShowColumn(0, 0);
    QVERIFY(paintedTexts(ctrl_->viewport()).contains(text));
    ctrl_->InsertRow(0, nullptr);
    QVERIFY(!paintedTexts(ctrl_->viewport()).contains(text));
    ctrl_->RemoveAllRows();
    QVERIFY(paintedTexts(ctrl_->viewport()).contains(text));
}

void TestReportCtrl::textsAreShownDecoded()
{
    QVERIFY(ctrl_->DefineColumn(0, 0x84000, -1, "\xc8\xec\xff")); // Имя
    ctrl_->ShowColumn(0, 0);
    ctrl_->InsertRow(0, nullptr);
    ctrl_->SetCellText(0, 0, "\xcf\xf0\xe8\xe2\xe5\xf2 \xb9" "1"); // Привет №1
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    QVERIFY(paintedTexts(ctrl_->viewport()).contains(QStringLiteral(u"Привет №1")));
    QVERIFY(paintedTexts(ctrl_->GetHeader()->viewport()).contains(QStringLiteral(u"Имя")));
}

void TestReportCtrl::cellsKeepTheirNeighbours()
{
    defineColumns();
    ctrl_->InsertRow(0, nullptr);
    ctrl_->InsertRow(0, nullptr);
    // Out of order, growing and shrinking cells of one row.
    ctrl_->SetCellText(1, 2, "two");
    ctrl_->SetCellText(1, 0, "zero");
    ctrl_->SetCellText(1, 3, "three");
    ctrl_->SetCellText(1, 2, "a longer two");
    ctrl_->SetCellText(1, 0, "");
    ctrl_->SetCellText(1, 1, "1");
    ctrl_->SetCellText(0, 1, "other row");
    const char* expected[] = {"", "1", "a longer two", "three"};
    char text[256];
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(ctrl_->GetCellText(1, column, text, sizeof text), int(qstrlen(expected[column])));
        QCOMPARE(text, expected[column]);
    }
    QCOMPARE(ctrl_->GetCellText(0, 3, text, sizeof text), 0);
}

// Rows inserted in one step go where they are put, empty, and the rows around them keep their
// data and their cells.
void TestReportCtrl::rowsInsertedInOneStepGoBetweenTheirNeighbours()
{
    defineColumns();
    int data[6] = {};
    for (int row = 0; row < 3; ++row) {
        QVERIFY(ctrl_->InsertRow(row, &data[row]));
        QVERIFY(ctrl_->SetCellText(row, 1, QByteArray::number(row).constData()));
    }
    void* const inserted[] = {&data[3], &data[4], &data[5]};
    QVERIFY(ctrl_->insertRows(1, inserted));
    QVERIFY(!ctrl_->insertRows(7, inserted));
    QCOMPARE(ctrl_->model()->rowCount(), 6);
    const int order[] = {0, 3, 4, 5, 1, 2};
    const char* texts[] = {"0", "", "", "", "1", "2"};
    char text[256];
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(ctrl_->GetRowData(row), static_cast<void*>(&data[order[row]]));
        ctrl_->GetCellText(row, 1, text, sizeof text);
        QCOMPARE(text, texts[row]);
    }
}

void TestReportCtrl::badInputIsRefused()
{
    defineColumns();
    int data = 7;
    QVERIFY(ctrl_->InsertRow(0, &data));
    QVERIFY(!ctrl_->InsertRow(2, nullptr));
    QVERIFY(!ctrl_->InsertRow(-1, nullptr));
    QVERIFY(!ctrl_->DefineColumn(5, 0, -1, "gap"));
    QVERIFY(!ctrl_->DefineColumn(-1, 0, -1, "negative"));
    QVERIFY(!ctrl_->ShowColumn(4, 0));
    QVERIFY(!ctrl_->ShowColumn(0, -1));
    QVERIFY(!ctrl_->SetColumnWidth(4, 10));

    // A text over 255 bytes is cut at 255.
    const QByteArray longText(300, 'x');
    QVERIFY(ctrl_->SetCellText(0, 0, longText.constData()));
    char text[400];
    QCOMPARE(ctrl_->GetCellText(0, 0, text, sizeof text), 255);
    QCOMPARE(QByteArray(text), longText.first(255));
    // A small buffer takes what fits, terminated.
    ctrl_->SetCellText(0, 1, "12345");
    char small[4] = {'?', '?', '?', '?'};
    QCOMPARE(ctrl_->GetCellText(0, 1, small, sizeof small), 3);
    QCOMPARE(small, "123");

    const QPoint outside[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 4}, {INT_MIN, INT_MAX}};
    for (const QPoint& cell : outside) {
        QVERIFY(!ctrl_->SetCellText(cell.x(), cell.y(), "bad"));
        char buffer[8] = "unset";
        QCOMPARE(ctrl_->GetCellText(cell.x(), cell.y(), buffer, sizeof buffer), -1);
        QCOMPARE(buffer[0], '\0');
    }
    QCOMPARE(ctrl_->GetRowData(0), &data);
    QCOMPARE(ctrl_->GetRowData(1), nullptr);
    QCOMPARE(ctrl_->GetRowData(-1), nullptr);
    QCOMPARE(ctrl_->GetCellText(0, 1, text, 0), -1);
    QCOMPARE(ctrl_->GetCellText(0, 1, nullptr, 8), -1);
}

void TestReportCtrl::headerTips()
{
    fill();
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    CFlatHeaderCtrl* header = ctrl_->GetHeader();
    const QPoint at(header->sectionViewportPosition(1) + 5, header->height() / 2);
    const auto askForTip = [&] {
        QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(header->viewport(), &help);
    };
    askForTip();
    QVERIFY(!QToolTip::isVisible());
    header->EnableTips(true);
    askForTip();
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral(u"Sort by:   ID  "));
}

// The tooltip of a cell whose text does not fit is the whole text; a cell that fits has none.
void TestReportCtrl::cutOffCellShowsItsWholeText()
{
    fill();
    const char longName[] = "Alpha with a name much longer than its column";
    ctrl_->SetCellText(1, 0, longName);
    ctrl_->SetColumnWidth(0, 60);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    askTipAt(1, 0);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString::fromLatin1(longName));
    askTipAt(1, 1);
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
}

// A number that does not fit its cell shows "###", never some of its digits; a text elides.
void TestReportCtrl::numberTooWideShowsTheOverflowMark_data()
{
    QTest::addColumn<quint32>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("painted"); // a pattern
    QTest::newRow("number that fits") << quint32(0x10084001) << 200 << QStringLiteral("4294967295");
    QTest::newRow("number too wide") << quint32(0x10084001) << 50 << QStringLiteral("###");
    QTest::newRow("less room than the marks take") << quint32(0x10084001) << 18 << QStringLiteral("#{0,2}");
    QTest::newRow("text too wide") << quint32(0x84001) << 50 << QStringLiteral("[0-9]+\u2026");
}

void TestReportCtrl::numberTooWideShowsTheOverflowMark()
{
    QFETCH(quint32, format);
    QFETCH(int, width);
    QFETCH(QString, painted);
    QVERIFY(ctrl_->DefineColumn(0, 0x84000, -1, "Name"));
    QVERIFY(ctrl_->DefineColumn(1, format, width, "Value"));
    ctrl_->ShowColumn(0, 0);
    ctrl_->ShowColumn(1, 1);
    ctrl_->InsertRow(0, nullptr);
    ctrl_->SetCellText(0, 0, "Gun");
    ctrl_->SetCellText(0, 1, "4294967295");
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    QStringList texts = paintedTexts(ctrl_->viewport());
    QVERIFY(texts.removeOne(QStringLiteral("Gun")));
    // Nothing at all where not even one mark has room.
    QVERIFY(texts.size() <= 1);
    const QString cell = texts.value(0);
    QVERIFY2(QRegularExpression(QStringLiteral("^(%1)$").arg(painted)).match(cell).hasMatch(), qPrintable(cell));
    // Fitted to its contents (a double-click on the header's edge), the column shows the number.
    ctrl_->resizeColumnToContents(1);
    QVERIFY(ctrl_->columnWidth(1) >= QFontMetrics(ctrl_->font()).horizontalAdvance(QStringLiteral("4294967295")));
}

// A column fitted to its caption widens for the widest text its owner names, bold or not, and
// the number then shows; a width of the owner's own stays.
void TestReportCtrl::fittedColumnWidensForItsWidestText()
{
    QVERIFY(ctrl_->DefineColumn(0, 0x10094001, -1, "ID"));
    QVERIFY(ctrl_->DefineColumn(1, 0x10084001, 30, "Given"));
    ctrl_->ShowColumn(0, 0);
    ctrl_->ShowColumn(1, 1);
    ctrl_->InsertRow(0, nullptr);
    ctrl_->SetCellText(0, 0, "4294967295");
    ctrl_->SetCellText(0, 1, "4294967295");
    const int caption = ctrl_->columnWidth(0);
    ctrl_->fitColumnToText(0, "4294967295");
    ctrl_->fitColumnToText(1, "4294967295");
    QVERIFY(ctrl_->columnWidth(0) > caption);
    QCOMPARE(ctrl_->columnWidth(1), 30);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    const QStringList texts = paintedTexts(ctrl_->viewport());
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0], QStringLiteral("4294967295"));
    QVERIFY2(QRegularExpression(QStringLiteral("^#{1,3}$")).match(texts[1]).hasMatch(), qPrintable(texts[1]));
    // A shorter widest text gives back the caption's width.
    ctrl_->fitColumnToText(0, "7");
    QCOMPARE(ctrl_->columnWidth(0), caption);
}

// A marked cell's tooltip is its source's tip, after the whole text when that is cut.
void TestReportCtrl::markedCellTellsItsTipAndTheTextCut()
{
    struct MarkedSource : RecordSource {
        ReportMark cellMark(int row, int column, void*) const override
        {
            return row == 0 && column <= 1 ? ReportMark::Changed : ReportMark::None;
        }
        QString cellMarkTip(int, int column, void*) const override
        {
            return QStringLiteral("Saved: %1").arg(column);
        }
    } source;
    source.suffix = " with a name much longer than its column";
    fillFrom(source);
    ctrl_->SetColumnWidth(0, 60);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    askTipAt(0, 0);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("beta with a name much longer than its column\nSaved: 0"));
    askTipAt(0, 1);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Saved: 1"));
    askTipAt(1, 1);
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(TestReportCtrl)
#include "test_reportctrl.moc"
