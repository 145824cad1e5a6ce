// RecordKind and the table of the record kinds: for each kind its name, tab caption, export
// and settings file names, parameter count and place in the data file, in one table every
// layer reads.
#pragma once

#include <cstdint>
#include <string>

// The kind tag of a record, as stored in Data.set (in 32 bits; a record holds it in one byte).
enum class RecordKind : uint8_t {
    Stuff = 0,
    Ammo = 1,
    Weapon = 2,
    Unit = 3,
};

struct RecordKindFacts {
    RecordKind kind;
    const char* name;         // in messages: "weapon"
    const char* caption;      // of its tab: "Weapon"
    const char* exportFile;   // of the text export: "weapon.txt"
    const char* spreadsheetFile; // of the export for spreadsheets: "weapon.tsv"
    const char* settingsFile; // of its columns, in the program's folder: "weapon.ini"
    int32_t parameterCount;
    uint32_t fileOrder;       // its records' place in Data.set: 0 first
};

// The kinds in the order of the tabs, the export files and every list of kinds for the user:
// Weapon, Ammo, Unit, Stuff. Data.set groups them Ammo, Weapon, Unit, Stuff.
inline constexpr RecordKindFacts recordKinds[] = {
    {RecordKind::Weapon, "weapon", "Weapon", "weapon.txt", "weapon.tsv", "weapon.ini", 19, 1},
    {RecordKind::Ammo, "ammo", "Ammo", "ammo.txt", "ammo.tsv", "ammo.ini", 16, 0},
    {RecordKind::Unit, "unit", "Unit", "unit.txt", "unit.tsv", "unit.ini", 25, 2},
    {RecordKind::Stuff, "stuff", "Stuff", "stuff.txt", "stuff.tsv", "stuff.ini", 2, 3},
};
inline constexpr uint32_t kindCount = sizeof recordKinds / sizeof recordKinds[0];

// The facts of kind, which must be one of the tags above.
constexpr const RecordKindFacts& kindFacts(RecordKind kind)
{
    for (const RecordKindFacts& facts : recordKinds)
        if (facts.kind == kind)
            return facts;
    return recordKinds[0];
}

// The kind with tag, or false for a tag that is no kind's.
constexpr bool kindOfTag(uint32_t tag, RecordKind& kind)
{
    for (const RecordKindFacts& facts : recordKinds) {
        if (uint32_t(facts.kind) == tag) {
            kind = facts.kind;
            return true;
        }
    }
    return false;
}

// The kind whose records come at place order (below kindCount) in Data.set.
constexpr RecordKind kindInFileOrder(uint32_t order)
{
    for (const RecordKindFacts& facts : recordKinds)
        if (facts.fileOrder == order)
            return facts.kind;
    return recordKinds[0].kind;
}

// The export files for the user: "weapon.txt, ammo.txt, unit.txt and stuff.txt"; with
// &RecordKindFacts::spreadsheetFile those of the export for spreadsheets.
std::string exportFileNames(const char* RecordKindFacts::*file = &RecordKindFacts::exportFile);

// Number of parameters of a kind: 2 for Stuff, 16 for Ammo, 19 for Weapon, 25 for Unit.
constexpr int32_t parameterCount(RecordKind kind)
{
    return kindFacts(kind).parameterCount;
}
