// ReportSort: how a report control orders its rows by a column: by its source's sort keys,
// by keys made from the cells' texts, or by a compare function.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CReportModel;

// One key of a sort: the column whose cells order the rows, and the direction.
struct ReportSortKey {
    int column = 0;
    bool ascending = true;
    bool operator==(const ReportSortKey&) const = default;
};

// The keys of the sort after a click on column's header, keys being the last sort's: the
// column alone, ascending, or reversed when it was the first key; with addKey (Shift+click)
// the column as one more key, ascending, or the other direction of its key.
std::vector<ReportSortKey> keysAfterClick(std::vector<ReportSortKey> keys, int column, bool addKey);

class ReportSort {
public:
    // Negative: row1's cell (column1) before row2's cell (column2). Row indexes are those before
    // the sort; the rows do not move while it runs.
    using CompareFunction = int (*)(int row1, int column1, int row2, int column2, void* user);
    // Sets the sort key of a cell's text, such that the order of the keys is the order of the
    // compare function: rows are ordered by number, then by the bytes of key (unsigned, a key
    // before a longer one it begins). number is 0 and key empty on entry.
    using SortKeyFunction = void (*)(const char* text, int length, int column, std::uint64_t& number,
                                     std::string& key, void* user);

    void setCompareFunction(CompareFunction compare, void* user);
    void setSortKeyFunction(SortKeyFunction key, void* user);
    // Without a compare function there is no order to sort by.
    bool canSort() const { return compare_ != nullptr; }

    // The stable order of the model's rows by the keys, the first deciding first, the next
    // among rows the first finds equal, and so on: order[i] is the present index of the row
    // that goes to i. By the source's keys when the model has a source, else by the sort key
    // function when there is one, else by the compare function; empty when canSort is false.
    std::vector<int> order(const CReportModel& model, const std::vector<ReportSortKey>& keys) const;

private:
    // The stable order of the rows (present indexes, in their present sequence) by one key:
    // order[i] is the position in rows of the row that goes to i.
    std::vector<int> orderOf(const CReportModel& model, const std::vector<int>& rows, ReportSortKey key) const;
    std::vector<int> bySource(const CReportModel& model, const std::vector<int>& rows, ReportSortKey key) const;
    std::vector<int> byKeys(const CReportModel& model, const std::vector<int>& rows, ReportSortKey key) const;
    std::vector<int> byCompare(const std::vector<int>& rows, ReportSortKey key) const;

    CompareFunction compare_ = nullptr;
    void* compareUser_ = nullptr;
    SortKeyFunction sortKey_ = nullptr;
    void* sortKeyUser_ = nullptr;
};
