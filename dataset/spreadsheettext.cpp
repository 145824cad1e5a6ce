/*
 * Turns a record list into tab-separated rows. Each row is built in one reused string and written
 * with its line end, and the first failed write ends the export. Captions and names go through the
 * quoting; numbers need none.
 */
#include "dataset/spreadsheettext.h"

#include "dataset/parametertext.h"

#include "vLib/vcodepage.h"

#include <string_view>

namespace {
void appendField(std::string& line, std::string_view text)
{
    if (text.find_first_of("\"\t\r\n") == std::string_view::npos) {
        line.append(text);
        return;
    }
    line += '"';
    for (const char c : text) {
        // A quote is doubled inside the quotes: a"b comes out as "a""b".
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

bool writeLine(vStream& stream, const std::string& line)
{
    return stream.writeBytes(line.data(), uint32_t(line.size())) && stream.writeLineEnd();
}
}

bool writeSpreadsheetText(vStream& stream, RecordKind kind, RecordList& list, const std::vector<ParameterColumn>& columns)
{
    const int32_t parameters = parameterCount(kind);
    // TextImport takes the mark as the sign of UTF-8 and skips the first line only if it starts
    // with these two captions.
    std::string line = "\xEF\xBB\xBFName\tID";
    for (int32_t p = 0; p < parameters; ++p) {
        line += '\t';
        appendField(line, std::size_t(p) < columns.size() ? cp1251ToUtf8(columns[std::size_t(p)].caption) : parameterSection(p));
    }
    if (!writeLine(stream, line))
        return false;
    char number[parameterTextSize];
    for (uint32_t i = 0; i < list.count(); ++i) {
        const GameRecord& record = *list.item(i);
        line.clear();
        appendField(line, cp1251ToUtf8(record.name.text()));
        line.append("\t").append(formatParameter(record.id, false, number));
        for (int32_t p = 0; p < parameters; ++p) {
            // A parameter past the end of columns is written in decimal.
            const bool hex = std::size_t(p) < columns.size() && columns[std::size_t(p)].hex;
            // Without the prefix the import would read 00000010 as decimal 10, not 16.
            line.append("\t").append(hex ? hexPrefix : "").append(formatParameter(record.getParameter(p), hex, number));
        }
        if (!writeLine(stream, line))
            return false;
    }
    return !stream.hasError();
}
