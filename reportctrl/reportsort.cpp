#include "reportctrl/reportsort.h"

#include "reportctrl/reportmodel.h"
#include "reportctrl/reportsortkeys.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int prefetchDistance = 16;

} // namespace

std::vector<ReportSortKey> keysAfterClick(std::vector<ReportSortKey> keys, int column, bool addKey)
{
    const auto key = std::find_if(keys.begin(), keys.end(), [column](const ReportSortKey& k) { return k.column == column; });
    if (!addKey)
        return {{column, key != keys.end() && key == keys.begin() ? !key->ascending : true}};
    if (key == keys.end())
        keys.push_back({column, true});
    else
        key->ascending = !key->ascending;
    return keys;
}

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

std::vector<int> ReportSort::order(const CReportModel& model, const std::vector<ReportSortKey>& keys) const
{
    if (!compare_ || keys.empty())
        return {};
    std::vector<int> rows(static_cast<std::size_t>(model.rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    // The last key first: each stable sort by a key before it keeps that order among the rows
    // it finds equal.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        const std::vector<int> positions = orderOf(model, rows, *key);
        std::vector<int> sorted(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            sorted[i] = rows[static_cast<std::size_t>(positions[i])];
        rows = std::move(sorted);
    }
    return rows;
}

std::vector<int> ReportSort::orderOf(const CReportModel& model, const std::vector<int>& rows, ReportSortKey key) const
{
    if (model.source())
        return bySource(model, rows, key);
    if (sortKey_)
        return byKeys(model, rows, key);
    return byCompare(rows, key);
}

std::vector<int> ReportSort::bySource(const CReportModel& model, const std::vector<int>& rows, ReportSortKey key) const
{
    const CReportSource& source = *model.source();
    const std::size_t count = rows.size();
    ReportSortKeys keys(count);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // After another sort the rows' data lie at random in memory: the data of a row a
        // little ahead is fetched while this one is asked for its key, and what the key of the
        // row half as far ahead is made from.
        if (i + 2 * prefetchDistance < count)
            __builtin_prefetch(model.rowData(rows[i + 2 * prefetchDistance]));
        if (i + prefetchDistance < count)
            source.prefetchSortKey(key.column, model.rowData(rows[i + prefetchDistance]));
        std::uint64_t number = 0;
        text.clear();
        source.sortKey(rows[i], key.column, model.rowData(rows[i]), number, text);
        keys.set(i, number, text);
    }
    return keys.order(key.ascending);
}

std::vector<int> ReportSort::byKeys(const CReportModel& model, const std::vector<int>& rows, ReportSortKey key) const
{
    const std::size_t count = rows.size();
    ReportSortKeys keys(count);
    std::string sortKey;
    for (std::size_t i = 0; i < count; ++i) {
        // As for a source's rows, the texts of rows a little ahead are fetched meanwhile.
        if (i + 2 * prefetchDistance < count)
            model.prefetchCells(rows[i + 2 * prefetchDistance], false);
        if (i + prefetchDistance < count)
            model.prefetchCells(rows[i + prefetchDistance], true);
        const QByteArrayView text = model.cellText(rows[i], key.column);
        std::uint64_t number = 0;
        sortKey.clear();
        sortKey_(text.data(), static_cast<int>(text.size()), key.column, number, sortKey, sortKeyUser_);
        keys.set(i, number, sortKey);
    }
    return keys.order(key.ascending);
}

std::vector<int> ReportSort::byCompare(const std::vector<int>& rows, ReportSortKey key) const
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&](int a, int b) {
        return compare_(rows[std::size_t(a)], key.column, rows[std::size_t(b)], key.column, compareUser_) < 0;
    };
    if (key.ascending)
        std::stable_sort(order.begin(), order.end(), before);
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return before(b, a); });
    return order;
}
