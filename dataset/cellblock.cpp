/*
 * Splits text into rows and cells as views, copying no characters, so the rows are usable only
 * while the text they came from lives.
 */
#include "dataset/cellblock.h"

#include <algorithm>

std::vector<CellRow> parseCellBlock(std::string_view text)
{
    // Only one break is dropped: "a\n\n" still gives a second row with one empty cell.
    if (text.ends_with('\n'))
        text.remove_suffix(text.ends_with("\r\n") ? 2 : 1);
    std::vector<CellRow> rows;
    if (text.empty())
        return rows;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        CellRow& row = rows.emplace_back();
        for (std::size_t cell = 0;;) {
            const std::size_t tab = line.find('\t', cell);
            // A tab at the end of a line leaves an empty last cell, so "a\t" gives two cells.
            row.push_back(line.substr(cell, tab == std::string_view::npos ? tab : tab - cell));
            if (tab == std::string_view::npos)
                break;
            cell = tab + 1;
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return rows;
}

std::size_t blockWidth(const std::vector<CellRow>& rows)
{
    std::size_t width = 0;
    for (const CellRow& row : rows)
        width = std::max(width, row.size());
    return width;
}
