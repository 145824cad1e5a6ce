// RecordCells: the cells of a record view's rows, each formatted from its record when the
// report control asks for it, and the records' values as the rows' sort keys.
#pragma once

#include "reportctrl/reportsource.h"

#include "dataset/recordcell.h"

#include <QCoreApplication>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CellMarks;
class GameRecord;

// The one mapping between the grid's columns and a record's cells: column 0 shows the Name,
// column 1 the ID, column p + 2 parameter p.
constexpr int columnOfCell(RecordCell cell)
{
    return cell.isName() ? 0 : cell.isId() ? 1 : int(cell.number()) + 2;
}
constexpr RecordCell cellOfColumn(int column)
{
    return column == 0 ? RecordCell::name() : column == 1 ? RecordCell::id() : RecordCell::parameter(column - 2);
}

// Row data are GameRecords, each column the cell cellOfColumn gives: a parameter in decimal
// or, when hex[p] is true, as "%08X". A cell is marked when the marks (if any) say it differs
// from its reference: as changed against the saved file, as compared against the backup.
class RecordCells : public CReportSource {
    Q_DECLARE_TR_FUNCTIONS(RecordCells)
public:
    void setHex(std::vector<bool> hex) { hex_ = std::move(hex); }
    bool isHex(uint32_t parameter) const { return parameter < hex_.size() && hex_[parameter]; }
    const std::vector<bool>& hex() const { return hex_; }

    QByteArrayView cellText(int row, int column, void* data, char* buffer) const override;
    // Numbers by value; the name by its text with the letters folded to capitals, so names
    // sort as compareNoCase orders them.
    void sortKey(int row, int column, void* data, std::uint64_t& number, std::string& text) const override;
    // A name's bytes lie apart from its record.
    void prefetchSortKey(int column, void* data) const override;
    // marks is not owned; null marks no cell.
    void setMarks(const CellMarks* marks) { marks_ = marks; }
    ReportMark cellMark(int row, int column, void* data) const override;
    // The reference's value as the cell would show it: "Saved: 120", "In Data.set.bak: 100".
    QString cellMarkTip(int row, int column, void* data) const override;

    // The order of the cells' sort keys: -1, 0 or 1.
    static int compare(const GameRecord& first, RecordCell firstCell, const GameRecord& second, RecordCell secondCell);
    // The control's row comparison, the order of its sort keys: numeric columns by value, the
    // Name column as compareNoCase orders the names. user is the control, whose rows show these
    // cells.
    static int compareRows(int row1, int column1, int row2, int column2, void* user);

private:
    std::vector<bool> hex_;
    const CellMarks* marks_ = nullptr;
};
