// The text of a parameter cell: the number read from what the user typed, and the cell's text.
#pragma once

#include <cstdint>

// Reads one unsigned 32-bit number as "%u" (hex false) or "%X" (hex true) do: leading white
// space skipped, a sign allowed (minus negates modulo 2^32), with hex an optional "0x", then
// digits up to the first other character, the rest ignored. False when no digit is read or the
// digits exceed 4294967295.
bool scanParameter(const char* text, bool hex, uint32_t& value);
// Writes value as "%08X" does when hex, otherwise as "%u" does, with a terminating zero, into
// text (at least parameterTextSize bytes); returns text.
constexpr int parameterTextSize = 11;
char* formatParameter(uint32_t value, bool hex, char* text);
