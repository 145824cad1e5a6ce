// RecordCells: the cells of a record view's rows, each formatted from its record when the
// report control asks for it, and the records' values as the rows' sort keys.
#pragma once

#include "reportctrl/reportsource.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CellMarks;
class GameRecord;

// Row data are GameRecords. Column 0 is the name, column 1 the id, column p + 2 parameter p,
// in decimal or, when hex[p] is true, as "%08X". A cell is marked when the marks (if any) say
// it differs from its reference.
class RecordCells : public CReportSource {
public:
    void setHex(std::vector<bool> hex) { hex_ = std::move(hex); }
    bool isHex(uint32_t parameter) const { return parameter < hex_.size() && hex_[parameter]; }

    QByteArrayView cellText(int row, int column, void* data, char* buffer) const override;
    // Numbers by value; the name by its text with the letters folded to capitals, so names
    // sort as compareNoCase orders them.
    void sortKey(int row, int column, void* data, std::uint64_t& number, std::string& text) const override;
    // marks is not owned; null marks no cell.
    void setMarks(const CellMarks* marks) { marks_ = marks; }
    bool cellMarked(int row, int column, void* data) const override;

    // The order of the cells' sort keys: -1, 0 or 1.
    static int compare(const GameRecord& first, int firstColumn, const GameRecord& second, int secondColumn);

private:
    std::vector<bool> hex_;
    const CellMarks* marks_ = nullptr;
};
