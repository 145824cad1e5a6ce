#include "reportctrl/reportsort.h"

#include "reportctrl/reportmodel.h"
#include "reportctrl/reportsortkeys.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int prefetchDistance = 16;

} // namespace

void ReportSort::setCompareFunction(CompareFunction compare, void* user)
{
    compare_ = compare;
    compareUser_ = user;
}

void ReportSort::setSortKeyFunction(SortKeyFunction key, void* user)
{
    sortKey_ = key;
    sortKeyUser_ = user;
}

std::vector<int> ReportSort::order(const CReportModel& model, int column, bool ascending) const
{
    if (!compare_)
        return {};
    if (model.source())
        return bySource(model, column, ascending);
    if (sortKey_)
        return byKeys(model, column, ascending);
    return byCompare(model.rowCount(), column, ascending);
}

std::vector<int> ReportSort::bySource(const CReportModel& model, int column, bool ascending) const
{
    const CReportSource& source = *model.source();
    const int count = model.rowCount();
    ReportSortKeys keys(static_cast<std::size_t>(count));
    std::string text;
    for (int row = 0; row < count; ++row) {
        // After another sort the rows' data lie at random in memory: the data of a row a
        // little ahead is fetched while this one is asked for its key, and what the key of the
        // row half as far ahead is made from.
        if (row + 2 * prefetchDistance < count)
            __builtin_prefetch(model.rowData(row + 2 * prefetchDistance));
        if (row + prefetchDistance < count)
            source.prefetchSortKey(column, model.rowData(row + prefetchDistance));
        std::uint64_t number = 0;
        text.clear();
        source.sortKey(row, column, model.rowData(row), number, text);
        keys.set(row, number, text);
    }
    return keys.order(ascending);
}

std::vector<int> ReportSort::byKeys(const CReportModel& model, int column, bool ascending) const
{
    const int count = model.rowCount();
    ReportSortKeys keys(static_cast<std::size_t>(count));
    std::string key;
    for (int row = 0; row < count; ++row) {
        // As for a source's rows, the texts of rows a little ahead are fetched meanwhile.
        model.prefetchCells(row + 2 * prefetchDistance, false);
        model.prefetchCells(row + prefetchDistance, true);
        const QByteArrayView text = model.cellText(row, column);
        std::uint64_t number = 0;
        key.clear();
        sortKey_(text.data(), static_cast<int>(text.size()), column, number, key, sortKeyUser_);
        keys.set(row, number, key);
    }
    return keys.order(ascending);
}

std::vector<int> ReportSort::byCompare(int rows, int column, bool ascending) const
{
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    const auto before = [this, column](int a, int b) { return compare_(a, column, b, column, compareUser_) < 0; };
    if (ascending)
        std::stable_sort(order.begin(), order.end(), before);
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return before(b, a); });
    return order;
}
