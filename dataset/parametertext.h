// The text of a parameter cell: the number read from what the user typed, and the cell's text.
#pragma once

#include <cstdint>

// Reads one unsigned 32-bit number, decimal (hex false) or hexadecimal (hex true), from the
// whole text: white space around it, a plus sign before it and, with hex, a "0x" prefix are
// allowed; nothing else is. False, value untouched, for a text that is not wholly such a number
// or one above 4294967295: an empty text, a minus sign, "12abc", "0x1F" in decimal.
bool scanParameter(const char* text, bool hex, uint32_t& value);
// What scanParameter takes, to tell the user after it refused a text: "a whole number from 0
// to 4294967295" or "a hexadecimal number from 0 to FFFFFFFF".
const char* parameterRule(bool hex);
// Writes value as "%08X" does when hex, otherwise as "%u" does, with a terminating zero, into
// text (at least parameterTextSize bytes); returns text.
constexpr int parameterTextSize = 11;
char* formatParameter(uint32_t value, bool hex, char* text);
