// A block of cells as tab-separated text, as a spreadsheet or the editor's copy puts it on the
// clipboard: rows end at LF or CR LF, cells are separated by tabs.
#pragma once

#include <string_view>
#include <vector>

using CellRow = std::vector<std::string_view>;

// The rows of text and their cells, as views into text. A trailing line break ends the last
// row and starts none; an empty text is no row; a row of no tab is one cell (an empty line
// one empty cell). Rows may differ in length.
std::vector<CellRow> parseCellBlock(std::string_view text);
// The longest row's cell count.
std::size_t blockWidth(const std::vector<CellRow>& rows);
