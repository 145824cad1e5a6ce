// The rules of a cell below the widgets: what a text typed, pasted or imported into a cell
// changes, and where a pasted block of cells lands.
#pragma once

#include "dataset/cellblock.h"
#include "dataset/cellchange.h"
#include "dataset/parametertext.h"

#include <string>
#include <string_view>
#include <vector>

class RecordList;

// A text taken into a cell: the change it makes, or why it is refused (the change is then
// empty). For a parameter narrowing holds the most the cell stores, and with AboveRange and
// OddNumber what it would have stored.
struct CellEntry {
    CellRefusal refusal = CellRefusal::None;
    CellChange change;
    CellNarrowing narrowing;
};

// Whether parameter p of record stores value exactly, so that the cell shows value again:
// CellRefusal::None, or AboveRange or OddNumber with narrowing saying what it would store.
// The one check of a value for every road into a cell (typed, pasted, imported);
// setParameter itself narrows.
CellRefusal checkStorable(const GameRecord& record, int32_t p, uint32_t value, CellNarrowing& narrowing);

// text (code page 1251) taken into cell of record, the one at index of kind's list, as if
// typed: a name of at most 255 bytes without a control character the name does not hold, a
// parameter a number as scanParameter reads it (hexadecimal with hex) that the record stores
// exactly (checkStorable). The ID is never changed: CellRefusal::FixedCell.
CellEntry changeFromText(RecordKind kind, uint32_t index, const GameRecord& record, RecordCell cell,
                         std::string_view text, bool hex);

// Whether record's cell already shows what change gives it (the name's text, or the
// parameter's value): a text that changes nothing, whose change is not made, so that what the
// record holds beyond what it shows (a name's bytes after a zero, a bit the cell does not
// show) stays.
bool showsAlready(const GameRecord& record, const CellChange& change);

// The rows a paste goes into, as shown: each row's record (its position in the kind's list),
// the shown cells left to right with their captions (UTF-8, to know a header row), and which
// parameters are shown in hexadecimal.
struct PasteGrid {
    RecordKind kind = RecordKind::Stuff;
    const RecordList* list = nullptr;
    std::vector<uint32_t> rows;
    std::vector<RecordCell> columns;
    std::vector<bool> hex;
    std::vector<std::string> captions;
};

// Where the paste goes: the cursor's row (a position in PasteGrid::rows) and cell, and the
// selected rows and cells (in the grid's order), the cursor's among them.
struct PasteTarget {
    std::size_t row = 0;
    RecordCell cell = RecordCell::name();
    std::vector<std::size_t> rows;
    std::vector<RecordCell> cells;
};

enum class PasteProblem {
    None,
    NoText,         // the block holds no row
    RowsPastEnd,    // the block's rows from the cursor's run past the last row
    ColumnsPastEnd, // its columns from the cursor's run past the last shown column
    RefusedCell,    // a value is refused by its cell
    OnlyId,         // every cell is an ID, which is never changed
    UnknownId,      // a row's ID is no shown record's
    RepeatedId,     // a row's ID is an earlier row's too
};

struct PastePlan {
    PasteProblem problem = PasteProblem::None;
    // Whether the rows went to the records of their IDs rather than down from the start.
    bool byId = false;
    // Where the block starts (a row position and a cell, the cell's shown or not) and how
    // many of its lines are pasted (a header row not counted).
    std::size_t startRow = 0;
    RecordCell startCell = RecordCell::name();
    std::size_t lines = 0;
    // Without a problem, the changes, one per cell pasted into whose value differs from what it
    // shows (ID cells are skipped); none when every value is already there.
    std::vector<CellChange> changes;
    // The rows (positions) and cells pasted into, to be selected.
    std::vector<std::size_t> rows;
    std::vector<RecordCell> cells;
    // With RefusedCell: the first cell that refused its value, its row, the value (UTF-8)
    // and why.
    std::size_t refusedRow = 0;
    RecordCell refusedCell = RecordCell::name();
    std::string refusedText;
    CellRefusal refusal = CellRefusal::None;
    CellNarrowing narrowing;
    // With UnknownId or RepeatedId: the block's line (0 the first, a header row counted) and
    // its ID's text (UTF-8).
    std::size_t blockLine = 0;
    std::string idText;
};

// Where block (UTF-8 cells, as parseCellBlock gives them) lands and what it changes. The
// block starts at the selection's top-left (the cursor without a selection); a first line of
// the captions of the columns it lands on, a header row, is skipped when more lines follow.
// One value goes into every selected cell when the block is one cell and the selection more.
// A block of more than one column that covers the ID column goes by ID: each line into the
// shown row of its ID, whatever the order; otherwise the block goes right and down over the
// shown cells, by position. Each value is taken as changeFromText takes it, a name first
// converted to code page 1251. All the changes, or none with the problem.
PastePlan planPaste(const std::vector<CellRow>& block, const PasteTarget& target, const PasteGrid& grid);
