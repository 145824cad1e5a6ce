// The sample game: generated Data.set content and a whole game folder, for trying the
// editor and for the tests and benchmarks.
#pragma once

#include "vLib/vstream.h"

struct SampleOptions {
    uint32_t seed = 1;
    uint32_t records = 200;
    // Kinds in random order; otherwise grouped Ammo, Weapon, Unit, Stuff as a save writes them.
    bool interleaved = true;
    // Now and then a record that is hard to read back from the export: a name with quotes,
    // tabs, line breaks, every byte of the code page, 255 bytes, bytes after a zero or bytes
    // that would also be UTF-8; a weapon parameter 2 held with its top bit, which the cell
    // does not show.
    bool hardCases = false;
};

// Writes a Data.set of options.records random records of all four kinds to stream; true
// when the stream holds no error. The same options give the same bytes.
bool writeSampleData(vStream& stream, const SampleOptions& options);

// Makes folder (created when missing) a game folder: data/GameData/Data.set, an identical
// Data.set.bak, and weapon.ini, ammo.ini, unit.ini and stuff.ini with example captions, a
// hexadecimal column, a hidden column and set widths. Each file is replaced whole or not at
// all. False with the reason in error ("<file>: <what failed>: <system reason>"); the files
// and folders that were not there before are then removed again.
bool makeSampleGame(const char* folder, const SampleOptions& options, vString& error);
