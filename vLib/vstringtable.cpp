/*
 * Keeps a pointer to one caller-owned table and finds texts in it by binary search, which relies
 * on ascending numbers; registering again replaces the table, and before that lookups give null.
 */
#include "vLib/vstringtable.h"

#include <algorithm>

namespace {
const vStringTableEntry* tableEntries = nullptr;
size_t tableCount = 0;
}

void registerStringTable(const vStringTableEntry* entries, size_t count)
{
    tableEntries = entries;
    tableCount = count;
}

const char* lookupString(uint32_t number)
{
    const vStringTableEntry* end = tableEntries + tableCount;
    const vStringTableEntry* found = std::lower_bound(
        tableEntries, end, number,
        [](const vStringTableEntry& e, uint32_t n) { return e.number < n; });
    return found != end && found->number == number ? found->text : nullptr;
}
