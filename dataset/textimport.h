// TextImport: reads the four export files back (as a spreadsheet may have saved them) and
// finds the cells they change, all or nothing.
#pragma once

#include "dataset/cellchange.h"
#include "dataset/columncaptions.h"

#include <string>
#include <string_view>
#include <vector>

class DataSet;
class ImportFile;
struct Utf8Evidence;

class TextImport {
public:
    // The most problems listed one by one; the rest are counted in one last line.
    static constexpr size_t problemsListed = 20;

    // Reads weapon.txt, ammo.txt, unit.txt and stuff.txt from folder (those present, at least
    // one), or in place of any of them the export for spreadsheets, weapon.tsv and so on (the
    // two of one kind at once are refused), and takes each field as if typed into its cell of
    // data's record at that position. A first line whose first fields are "Name" and "ID" is
    // a header row, not a record's; a number may also be hexadecimal after "0x".
    // data is not changed. True when nothing is refused; changes() then lists the cells whose
    // value differs. False when no file is there or anything is refused; problems() then says
    // what, one line each ("weapon.txt:17: field 5 (Parameter3): 4294967296 is out of range"),
    // and changes() is empty.
    bool read(const char* folder, DataSet& data, const ColumnCaptions& captions);

    const std::vector<CellChange>& changes() const { return changes_; }
    // At most problemsListed lines, then one that counts the others.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    void readFile(const std::string& fileName, ImportFile& file, RecordKind kind, DataSet& data,
                  const ColumnCaptions& captions);
    // Reads file's lines from its position on as those of kind's records, in the code page or
    // in UTF-8. With evidence also notes what the fields that differ from the export say of
    // their encoding. False when the file could not be read (file.reason() says why).
    bool readRecords(const std::string& fileName, ImportFile& file, RecordKind kind, DataSet& data,
                     const ColumnCaptions& captions, bool utf8, Utf8Evidence* evidence);
    void problem(std::string text);

    std::vector<CellChange> changes_;
    std::vector<std::string> problems_;
    size_t problemCount_ = 0;
};

// One line about a change, with the record as it is in data (before the change):
// weapon 17 (ID 4711 "<name>"): Parameter3 12 -> 14; names as UTF-8.
std::string describeChange(const CellChange& change, DataSet& data, const ColumnCaptions& captions);
