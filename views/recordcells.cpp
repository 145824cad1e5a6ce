#include "views/recordcells.h"

#include "dataset/cellmarks.h"
#include "dataset/gamerecord.h"
#include "dataset/parametertext.h"

#include <cstring>

namespace {
void keyOf(const GameRecord& r, int column, std::uint64_t& number, std::string& text)
{
    if (column == 0) {
        // The cell shows at most 255 bytes of the name, and sorts by them.
        const char* name = r.name.text();
        const std::size_t length = ::strnlen(name, CReportSource::cellTextSize - 1);
        text.resize(length);
        for (std::size_t i = 0; i < length; ++i)
            text[i] = char(foldUpper(static_cast<unsigned char>(name[i])));
    } else {
        number = column == 1 ? r.id : r.getParameter(int32_t(column - 2));
    }
}
}

QByteArrayView RecordCells::cellText(int, int column, void* data, char* buffer) const
{
    const auto& r = *static_cast<const GameRecord*>(data);
    if (column == 0)
        return QByteArrayView(r.name.text());
    if (column == 1)
        return QByteArrayView(formatParameter(r.id, false, buffer));
    const int32_t p = int32_t(column - 2);
    return QByteArrayView(formatParameter(r.getParameter(p), isHex(uint32_t(p)), buffer));
}

void RecordCells::sortKey(int, int column, void* data, std::uint64_t& number, std::string& text) const
{
    keyOf(*static_cast<const GameRecord*>(data), column, number, text);
}

bool RecordCells::cellMarked(int, int column, void* data) const
{
    // Column c shows cell c - 2: the name (-2), the ID (-1), then the parameters.
    return marks_ && marks_->marked(*static_cast<const GameRecord*>(data), int32_t(column - 2));
}

int RecordCells::compare(const GameRecord& first, int firstColumn, const GameRecord& second, int secondColumn)
{
    std::uint64_t numbers[2] = {0, 0};
    std::string texts[2];
    keyOf(first, firstColumn, numbers[0], texts[0]);
    keyOf(second, secondColumn, numbers[1], texts[1]);
    if (numbers[0] != numbers[1])
        return numbers[0] < numbers[1] ? -1 : 1;
    const int c = texts[0].compare(texts[1]);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
