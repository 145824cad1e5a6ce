// The status bar's statistics of selected number cells, in decimal and in hexadecimal.
#include "dataset/selectionstatistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SelectionStatistics, TextsOfSelections)
{
    struct Cell {
        uint32_t value;
        bool hex;
    };
    const struct {
        std::vector<Cell> cells;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{{10, false}, {20, false}, {30, false}}, "Count 3   Sum 60   Min 10   Max 30   Average 20"},
        {{{1, false}, {2, false}}, "Count 2   Sum 3   Min 1   Max 2   Average 1.5"},
        {{{1, false}, {1, false}, {2, false}}, "Count 3   Sum 4   Min 1   Max 2   Average 1.33"},
        {{{0xFFFFFFFF, false}, {0xFFFFFFFF, false}},
         "Count 2   Sum 8589934590   Min 4294967295   Max 4294967295   Average 4294967295"},
        {{{0x10, true}, {0x2F, true}}, "Count 2   Sum 3F   Min 10   Max 2F   Average 20"},
        // A selection over a hexadecimal and a decimal column speaks decimal.
        {{{0x10, true}, {4, false}}, "Count 2   Sum 20   Min 4   Max 16   Average 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SelectionStatistics statistics;
        for (const Cell& cell : c.cells)
            statistics.add(cell.value, cell.hex);
        EXPECT_EQ(statistics.text(), c.text);
    }
}

} // namespace
