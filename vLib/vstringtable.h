// The program's string table: texts compiled into the program, looked up by number.
#pragma once

#include <cstddef>
#include <cstdint>

struct vStringTableEntry {
    uint32_t number;
    const char* text;
};

// Makes entries (sorted by number, kept alive by the caller) the table searched by
// lookupString; a program registers its table once at start.
void registerStringTable(const vStringTableEntry* entries, size_t count);
// The text numbered number, or null.
const char* lookupString(uint32_t number);
