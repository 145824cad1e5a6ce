// Feeds arbitrary text to the cell-block parser: there is a row for each line (a last line
// end ends the last line and starts none), every cell lies inside its line, and the cells
// of a line joined by tabs are the line without the CR of its CR LF.
#include "dataset/cellblock.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<CellRow> rows = parseCellBlock(text);
    std::string_view body = text;
    if (body.ends_with('\n'))
        body.remove_suffix(body.ends_with("\r\n") ? 2 : 1);
    size_t r = 0;
    for (size_t start = 0; !body.empty() && start <= body.size(); ++r) {
        size_t end = body.find('\n', start);
        if (end == std::string_view::npos)
            end = body.size();
        std::string_view line = body.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (r >= rows.size() || rows[r].empty())
            std::abort();
        std::string joined;
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const std::string_view cell = rows[r][c];
            if (cell.data() < line.data() || cell.data() + cell.size() > line.data() + line.size())
                std::abort();
            if (c > 0)
                joined += '\t';
            joined.append(cell);
        }
        if (joined != line)
            std::abort();
        start = end + 1;
    }
    if (r != rows.size())
        std::abort();
    return 0;
}
