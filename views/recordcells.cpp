/*
 * Answers the report control's questions about a cell straight from the GameRecord behind the row,
 * with cellOfColumn choosing the value; no text or key is kept between calls. Sort keys and the
 * row comparison both come from keyOf, so the two orders agree. Marks and their tips are asked of
 * the CellMarks, when there is one.
 */
#include "views/recordcells.h"

#include "reportctrl/reportctrl.h"

#include "dataset/cellmarks.h"
#include "dataset/gamerecord.h"
#include "dataset/parametertext.h"

#include "reportctrl/cp1251.h"

#include <cstring>

namespace {
// Writes text for a name and number for any other cell, and leaves the other output as it was;
// compare therefore starts with zeros and empty strings.
void keyOf(const GameRecord& r, RecordCell cell, std::uint64_t& number, std::string& text)
{
    if (cell.isName()) {
        // The cell shows at most 255 bytes of the name, and sorts by them.
        const char* name = r.name.text();
        const std::size_t length = ::strnlen(name, CReportSource::cellTextSize - 1);
        text.resize(length);
        // Where char is signed, the cast keeps bytes above 127, such as CP1251's Cyrillic letters,
        // from reaching foldUpper as negative values.
        for (std::size_t i = 0; i < length; ++i)
            text[i] = char(foldUpper(static_cast<unsigned char>(name[i])));
    } else {
        number = cell.isId() ? r.id : r.getParameter(cell.number());
    }
}
}

QByteArrayView RecordCells::cellText(int, int column, void* data, char* buffer) const
{
    const auto& r = *static_cast<const GameRecord*>(data);
    const RecordCell cell = cellOfColumn(column);
    // The view points at the record's own bytes, so it holds only as long as they stay unchanged.
    if (cell.isName())
        return QByteArrayView(r.name.text());
    if (cell.isId())
        return QByteArrayView(formatParameter(r.id, false, buffer));
    // Column 5 is parameter 3: a value of 255 shows as 000000FF when its hex flag is set,
    // otherwise as 255.
    return QByteArrayView(formatParameter(r.getParameter(cell.number()), isHex(uint32_t(cell.number())), buffer));
}

void RecordCells::sortKey(int, int column, void* data, std::uint64_t& number, std::string& text) const
{
    keyOf(*static_cast<const GameRecord*>(data), cellOfColumn(column), number, text);
}

void RecordCells::prefetchSortKey(int column, void* data) const
{
    if (cellOfColumn(column).isName())
        __builtin_prefetch(static_cast<const GameRecord*>(data)->name.text());
}

ReportMark RecordCells::cellMark(int, int column, void* data) const
{
    if (!marks_ || !marks_->marked(*static_cast<const GameRecord*>(data), cellOfColumn(column)))
        return ReportMark::None;
    return marks_->comparesBackup() ? ReportMark::Compared : ReportMark::Changed;
}

QString RecordCells::cellMarkTip(int, int column, void* data) const
{
    const RecordCell cell = cellOfColumn(column);
    CellMarks::ReferenceValue reference;
    if (!marks_ || !marks_->referenceValue(*static_cast<const GameRecord*>(data), cell, reference))
        return {};
    const bool backup = marks_->comparesBackup();
    if (reference.absent)
        return tr("Not in Data.set.bak");
    QString value;
    if (cell.isName()) {
        value = decodeCp1251(reference.text);
    } else {
        char buffer[cellTextSize];
        const bool hex = cell.isParameter() && isHex(uint32_t(cell.number()));
        value = QString::fromLatin1(formatParameter(reference.number, hex, buffer));
    }
    return backup ? tr("In Data.set.bak: %1").arg(value) : tr("Saved: %1").arg(value);
}

int RecordCells::compare(const GameRecord& first, RecordCell firstCell, const GameRecord& second, RecordCell secondCell)
{
    std::uint64_t numbers[2] = {0, 0};
    std::string texts[2];
    keyOf(first, firstCell, numbers[0], texts[0]);
    keyOf(second, secondCell, numbers[1], texts[1]);
    // In a numeric column the numbers decide, so 9 comes before 10. Two names both keep the number
    // 0 and go on to their texts.
    if (numbers[0] != numbers[1])
        return numbers[0] < numbers[1] ? -1 : 1;
    // std::string compares bytes as unsigned, so CP1251's Cyrillic letters come after the Latin
    // ones, and a name comes before a longer one that starts with it.
    const int c = texts[0].compare(texts[1]);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int RecordCells::compareRows(int row1, int column1, int row2, int column2, void* user)
{
    const auto* ctrl = static_cast<const CReportCtrl*>(user);
    const auto* first = static_cast<const GameRecord*>(ctrl->GetRowData(row1));
    const auto* second = static_cast<const GameRecord*>(ctrl->GetRowData(row2));
    // A row without data comes before one with data, and two such rows are equal, which keeps the
    // order consistent.
    if (!first || !second)
        return first ? 1 : (second ? -1 : 0);
    return compare(*first, cellOfColumn(column1), *second, cellOfColumn(column2));
}
