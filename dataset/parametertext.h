// The text of a cell: the number read from what the user typed into a parameter cell, the
// parameter cell's text, and the rules a typed name or parameter is checked against.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads one unsigned 32-bit number, decimal (hex false) or hexadecimal (hex true), from the
// whole text: white space around it, a plus sign before it and, with hex, a "0x" prefix are
// allowed; nothing else is. False, value untouched, for a text that is not wholly such a number
// or one above 4294967295: an empty text, a minus sign, "12abc", "0x1F" in decimal.
bool scanParameter(const char* text, bool hex, uint32_t& value);
// What a parameter cell that stores every number up to max takes, to tell the user after it
// refused a text: "a whole number from 0 to 4294967295" or "a hexadecimal number from 0 to
// FFFFFFFF" (what scanParameter reads), "a whole number from 0 to 65535" for a 16-bit one.
std::string parameterRule(bool hex, uint32_t max = 0xFFFFFFFFu);
// What a name cell takes: "a name of at most 255 characters of the Cyrillic Windows code page".
const char* nameRule();
// Writes value as "%08X" does when hex, otherwise as "%u" does, with a terminating zero, into
// text (at least parameterTextSize bytes); returns text.
constexpr int parameterTextSize = 11;
char* formatParameter(uint32_t value, bool hex, char* text);

// Why a cell's text is refused.
enum class CellRefusal {
    None,
    NotANumber,       // a parameter: no number the column takes
    NameTooLong,      // a name of more than maxNameBytes bytes
    ControlCharacter, // a name holding a control character
    OutsideCodePage,  // a name holding a character code page 1251 cannot hold
    FixedCell,        // the ID, the record's identity, never a value to change
    AboveRange,       // a parameter: a number above the most the record stores
    OddNumber,        // a parameter stored halved: an odd number, which would lose its last bit
};

// A number a parameter cell does not store exactly: the number, what the record would store
// instead, and the most the cell stores.
struct CellNarrowing {
    uint32_t value = 0;
    uint32_t stored = 0;
    uint32_t max = 0xFFFFFFFFu;
};
constexpr std::size_t maxNameBytes = 255;

// A parameter's text as scanParameter reads it (text need not end in a zero).
CellRefusal checkParameterText(std::string_view text, bool hex, uint32_t& value);
// A name in code page 1251 bytes: at most maxNameBytes, no control character but those held
// holds (the name it replaces: a text that was there may come back as it was).
CellRefusal checkNameText(std::string_view bytes, std::string_view held = {});
// What the column takes, for the user, after caption (code page 1251): parameterRule or
// nameRule, for example "Damage takes a whole number from 0 to 4294967295"; "ID is never
// changed"; with the narrowing of AboveRange and OddNumber what the cell would have stored,
// "Rank takes a whole number from 0 to 65535: 70000 would be saved as 4464", "Rate stores
// even numbers only: 13 would be saved as 12" (numbers as the column shows them). Empty for
// CellRefusal::None.
std::string refusalText(CellRefusal refusal, std::string_view caption, bool hex, const CellNarrowing& narrowing = {});
