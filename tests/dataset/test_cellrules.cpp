// The rules of a cell below the widgets: what a text typed into a cell changes, and where a
// pasted block lands, each with the invariant that a refusal changes nothing.
#include "dataset/cellrules.h"
#include "dataset/dataset.h"
#include "dataset/recordfactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Three stuff records in list order; parameter 1 is shown in hexadecimal.
class CellRules : public testing::Test {
public:
    // Each record's values differ by its index: IDs 10 to 12, parameter 0 from 100 and parameter 1
    // from 200. A change aimed at the wrong record therefore shows in its value before.
    void SetUp() override
    {
        for (uint32_t i = 0; i < 3; ++i) {
            GameRecord* r = createRecord(RecordKind::Stuff);
            r->id = 10 + i;
            // Only record 1 holds a control character, which decides whether the same character
            // may be typed again.
            r->name = i == 1 ? "Bell\x01" : "Box";
            r->setParameter(0, 100 + i);
            r->setParameter(1, 200 + i);
            data.stuff.add(r);
        }
    }

    // Takes the index in the list, not the row of a grid; the paste tests show the records in
    // another order.
    const GameRecord& record(uint32_t i) { return *data.stuff.item(i); }
    // Types a text into a cell of record i. The last argument of changeFromText says whether the
    // text is read as hexadecimal, here only for parameter 1.
    CellEntry typed(uint32_t i, RecordCell cell, std::string_view text)
    {
        return changeFromText(RecordKind::Stuff, i, record(i), cell, text, cell == RecordCell::parameter(1));
    }

    DataSet data;
};

// The texts here are appended to a std::string, not made by a literal + std::string, of which
// GCC 12 at -O3 warns falsely (-Wrestrict).
std::string cellName(RecordCell cell)
{
    // Gives the short cell names that the expected changes are written in, such as "p1" for
    // parameter 1.
    return cell.isName() ? "name" : cell.isId() ? "id" : std::string("p").append(std::to_string(cell.number()));
}

// "r<record> <cell>=<after>" for each change.
std::vector<std::string> described(const std::vector<CellChange>& changes)
{
    // The order of the changes is kept, so comparing two such lists also checks the order in which
    // a paste makes them.
    std::vector<std::string> lines;
    for (const CellChange& c : changes)
        lines.push_back(std::string("r").append(std::to_string(c.record)).append(" ").append(cellName(c.cell))
                            .append("=").append(c.cell.isName() ? c.nameAfter : std::to_string(c.after)));
    return lines;
}

const RecordCell name = RecordCell::name();
const RecordCell id = RecordCell::id();
const RecordCell p0 = RecordCell::parameter(0);
const RecordCell p1 = RecordCell::parameter(1);

// For a refusal the change is left empty, and the test then expects an entry whose change holds
// neither name nor number.
struct TypedCase {
    const char* what;
    uint32_t record;
    RecordCell cell;
    std::string text;
    CellRefusal refusal;
    std::string change; // as described, when taken
};

// The pairs mark the borders: 255 bytes of name are taken and 256 refused; \x01 is refused in
// "Box" but taken in record 1, whose name already holds it. 4294967296 is one more than 32 bits
// hold and is refused rather than wrapped to 0. "FF" is 255 in parameter 1 and no number in the
// decimal parameter 0.
const TypedCase typedCases[] = {
    {"a name", 0, name, "Crate", CellRefusal::None, "r0 name=Crate"},
    {"a name of 255 bytes", 0, name, std::string(255, 'x'), CellRefusal::None, "r0 name=" + std::string(255, 'x')},
    {"a name of 256 bytes", 0, name, std::string(256, 'x'), CellRefusal::NameTooLong, ""},
    {"a control character", 0, name, "B\x01x", CellRefusal::ControlCharacter, ""},
    {"DEL", 0, name, "B\x7Fx", CellRefusal::ControlCharacter, ""},
    {"a control character the name holds", 1, name, "Bel\x01", CellRefusal::None, "r1 name=Bel\x01"},
    {"a number", 2, p0, "42", CellRefusal::None, "r2 p0=42"},
    {"white space and a plus sign", 2, p0, " +42 ", CellRefusal::None, "r2 p0=42"},
    {"above 32 bits", 2, p0, "4294967296", CellRefusal::NotANumber, ""},
    {"hexadecimal in a decimal column", 2, p0, "FF", CellRefusal::NotANumber, ""},
    {"a hexadecimal column", 2, p1, "FF", CellRefusal::None, "r2 p1=255"},
    {"empty", 2, p1, "", CellRefusal::NotANumber, ""},
    {"the ID", 2, id, "11", CellRefusal::FixedCell, ""},
};
}

TEST_F(CellRules, TypedText)
{
    for (const TypedCase& c : typedCases) {
        SCOPED_TRACE(c.what);
        const CellEntry entry = typed(c.record, c.cell, c.text);
        EXPECT_EQ(entry.refusal, c.refusal);
        // A refused entry must carry no usable change, so that a caller who applied it by mistake
        // would have nothing of the typed text in hand.
        if (c.refusal == CellRefusal::None)
            EXPECT_EQ(described({entry.change}), std::vector<std::string>{c.change});
        else
            EXPECT_TRUE(entry.change.nameAfter.empty() && entry.change.after == 0);
    }
}

// The value before is what an undo or a comparison needs, so it is the cell's full content,
// control character included.
TEST_F(CellRules, TypedChangeKeepsWhatTheCellHeld)
{
    const CellEntry entry = typed(1, name, "Bell");
    EXPECT_EQ(entry.change.nameBefore, "Bell\x01");
    // Parameter 1 of record 1 was set to 200 + 1.
    EXPECT_EQ(typed(1, p1, "1").change.before, 201u);
    // Typing what is shown is no refusal: the entry comes back with a change, and showsAlready
    // tells that it changes nothing. C9 is 201, the value held; CA is 202.
    EXPECT_TRUE(showsAlready(record(1), typed(1, p1, "C9").change));
    EXPECT_FALSE(showsAlready(record(1), typed(1, p1, "CA").change));
    EXPECT_TRUE(showsAlready(record(0), typed(0, name, "Box").change));
}

namespace {
// One block pasted at a cursor and a selection. Where a case expects a problem, its list of
// changes is empty, since a refused paste changes nothing, not even the cells before the refused
// one.
struct PasteCase {
    // More than a label: the test expects a paste by ID exactly where this text starts with "by
    // ID", so a new case has to be named accordingly.
    const char* what;
    std::string block;
    // A row as shown, an index into the grid's rows; the r numbers in the changes are indexes in
    // the list.
    std::size_t row;
    RecordCell cell;
    // Decides the target together with the cells: a single value fills the whole selection, and a
    // larger block starts at the selection's top-left cell even when the cursor stands elsewhere
    // in it.
    std::vector<std::size_t> selectedRows;
    std::vector<RecordCell> selectedCells;
    PasteProblem problem;
    // In the order the paste makes them: line by line, and from left to right within a line.
    std::vector<std::string> changes;
};

// The grid shows the records (IDs 10, 11, 12) in the order 2, 0, 1 and the columns Name, ID,
// p1, p0, captioned Name, ID, Flags, Cost.
const PasteCase pasteCases[] = {
    {"a block from the cursor, over the shown order", "1\t2\n3\t4", 1, p1, {1}, {p1}, PasteProblem::None,
     {"r0 p1=1", "r0 p0=2", "r1 p1=3", "r1 p0=4"}},
    {"one value fills the selection", "9", 0, p1, {0, 2}, {p1, p0}, PasteProblem::None,
     {"r2 p1=9", "r2 p0=9", "r1 p1=9", "r1 p0=9"}},
    {"one value into one cell", "9", 0, p0, {0}, {p0}, PasteProblem::None, {"r2 p0=9"}},
    {"by ID, whatever the rows' order", "Can\t11\t5\nCup\t12\t6", 0, name, {0}, {name}, PasteProblem::None,
     {"r1 name=Can", "r1 p1=5", "r2 name=Cup", "r2 p1=6"}},
    {"by ID from the ID column", "12\t7\n10\t8", 2, id, {2}, {id}, PasteProblem::None, {"r2 p1=7", "r0 p1=8"}},
    {"by ID with a header row", "Name\tID\tFlags\nCan\t10\tA", 2, name, {2}, {name}, PasteProblem::None,
     {"r0 name=Can", "r0 p1=10"}},
    {"by ID, an unknown ID", "Can\t11\t5\nCup\t99\t6", 0, name, {0}, {name}, PasteProblem::UnknownId, {}},
    {"by ID, an ID not a number", "Can\tx\t5", 0, name, {0}, {name}, PasteProblem::UnknownId, {}},
    {"by ID, a repeated ID", "Can\t10\t5\nCup\t10\t6", 0, name, {0}, {name}, PasteProblem::RepeatedId, {}},
    {"by position with a header row", "Flags\tCost\n1\t2", 0, p1, {0}, {p1}, PasteProblem::None,
     {"r2 p1=1", "r2 p0=2"}},
    {"one line of captions is values", "Name", 0, name, {0}, {name}, PasteProblem::None, {"r2 name=Name"}},
    {"a header row alone", "Flags\tCost\n", 0, p1, {0}, {p1}, PasteProblem::RefusedCell, {}},
    {"from the selection's top-left", "1\t2\n3\t4", 2, p0, {1, 2}, {p1, p0}, PasteProblem::None,
     {"r0 p1=1", "r0 p0=2", "r1 p1=3", "r1 p0=4"}},
    {"by ID from the selection's top-left", "12\t7", 0, p1, {0, 1}, {id, p1}, PasteProblem::None, {"r2 p1=7"}},
    {"a Cyrillic name in UTF-8", "\xD0\x96", 0, name, {0}, {name}, PasteProblem::None, {"r2 name=\xC6"}},
    {"no text", "", 0, p0, {0}, {p0}, PasteProblem::NoText, {}},
    {"rows past the last", "1\n2", 2, p0, {2}, {p0}, PasteProblem::RowsPastEnd, {}},
    {"columns past the last", "1\t2", 0, p0, {0}, {p0}, PasteProblem::ColumnsPastEnd, {}},
    {"the cursor in no shown column", "1", 0, RecordCell::parameter(5), {0}, {}, PasteProblem::ColumnsPastEnd, {}},
    {"only the ID", "5", 0, id, {0}, {id}, PasteProblem::OnlyId, {}},
    {"a refused value refuses all", "1\tzz", 0, p1, {0}, {p1}, PasteProblem::RefusedCell, {}},
    {"a short row leaves an empty cell", "1\t2\n3", 0, p1, {0}, {p1}, PasteProblem::RefusedCell, {}},
    {"a name outside the code page", "\xE4\xB8\xAD", 0, name, {0}, {name}, PasteProblem::RefusedCell, {}},
};
}

// With the rows 2, 0, 1, a two-line block from shown row 1 reaches records 0 and 1, as the first
// case expects. A block that covers the ID column finds its records by ID instead, so the cursor's
// row no longer matters.
TEST_F(CellRules, PastedBlocks)
{
    PasteGrid grid;
    grid.kind = RecordKind::Stuff;
    grid.list = &data.stuff;
    grid.rows = {2, 0, 1};
    // Parameter 1 stands before parameter 0, so "1\t2" pasted at p1 gives p1=1 and p0=2. A plan
    // that went by parameter number would run off the end instead.
    grid.columns = {name, id, p1, p0};
    // Indexed by parameter, not by column: the second entry makes p1 hexadecimal although p1 is
    // the third column. That is why "A" pasted there gives 10.
    grid.hex = {false, true};
    // In the order of the columns, unlike hex. A first line that matches these captions is taken
    // for a header when more lines follow it.
    grid.captions = {"Name", "ID", "Flags", "Cost"};
    for (const PasteCase& c : pasteCases) {
        SCOPED_TRACE(c.what);
        PasteTarget target{c.row, c.cell, c.selectedRows, c.selectedCells};
        const PastePlan plan = planPaste(parseCellBlock(c.block), target, grid);
        EXPECT_EQ(plan.problem, c.problem);
        // Compared for refused blocks too, where the expected list is empty.
        EXPECT_EQ(described(plan.changes), c.changes);
        // Told for refused plans as well: an unknown or repeated ID still counts as a paste by ID,
        // whereas an ID pasted alone does not.
        EXPECT_EQ(plan.byId, std::string_view(c.what).starts_with("by ID"));
    }
}

TEST_F(CellRules, PasteTellsTheRefusedCellAndWhereItWent)
{
    PasteGrid grid{RecordKind::Stuff, &data.stuff, {2, 0, 1}, {name, id, p1, p0}, {false, true}, {"Name", "ID", "Flags", "Cost"}};
    // Two cells of the second line are wrong: G is no hexadecimal digit and zz is no number. The
    // first from the left is the one told.
    const PastePlan refused = planPaste(parseCellBlock("1\t2\nG\tzz"), PasteTarget{1, p1, {1}, {p1}}, grid);
    EXPECT_EQ(refused.problem, PasteProblem::RefusedCell);
    // The shown row, not the line of the block: the paste starts at row 1, so the line with index
    // 1 lands in row 2.
    EXPECT_EQ(refused.refusedRow, 2u);
    EXPECT_EQ(refused.refusedCell, p1);
    EXPECT_EQ(refused.refusedText, "G");
    EXPECT_EQ(refused.refusal, CellRefusal::NotANumber);

    const PastePlan pasted = planPaste(parseCellBlock("1\t2"), PasteTarget{1, p1, {1}, {p1}}, grid);
    // Rows and cells say where the block went, also as shown, which is what a view needs to select
    // it afterwards.
    EXPECT_EQ(pasted.rows, (std::vector<std::size_t>{1}));
    EXPECT_EQ(pasted.cells, (std::vector<RecordCell>{p1, p0}));

    const PastePlan byId = planPaste(parseCellBlock("11\t1\n12\t2"), PasteTarget{0, id, {0}, {id}}, grid);
    // ID 11 belongs to record 1 in shown row 2 and ID 12 to record 2 in shown row 0. The rows
    // follow the lines of the block, not the grid.
    EXPECT_EQ(byId.rows, (std::vector<std::size_t>{2, 0}));
    // The ID column counts among the pasted cells although its values only serve to find the
    // records and change nothing.
    EXPECT_EQ(byId.cells, (std::vector<RecordCell>{id, p1}));
}

// An ID is looked up among the shown rows only, so a paste cannot change a record the user does
// not see.
TEST_F(CellRules, PasteByIdTellsTheLineOfTheIdAndKeepsToTheShownRows)
{
    // Record 1 (ID 11) is filtered out.
    PasteGrid grid{RecordKind::Stuff, &data.stuff, {2, 0}, {name, id, p1, p0}, {false, true}, {"Name", "ID", "Flags", "Cost"}};
    const PasteTarget target{0, id, {0}, {id}};
    const PastePlan hidden = planPaste(parseCellBlock("ID\tFlags\n10\t1\n11\t2"), target, grid);
    EXPECT_EQ(hidden.problem, PasteProblem::UnknownId);
    EXPECT_EQ(hidden.blockLine, 2u);
    EXPECT_EQ(hidden.idText, "11");
    // The line of ID 10 was in order, yet nothing of it is kept.
    EXPECT_TRUE(hidden.changes.empty() && hidden.rows.empty());

    const PastePlan repeated = planPaste(parseCellBlock("12\t1\n10\t2\n12\t3"), target, grid);
    EXPECT_EQ(repeated.problem, PasteProblem::RepeatedId);
    EXPECT_EQ(repeated.blockLine, 2u);
    EXPECT_EQ(repeated.idText, "12");

    const PastePlan refused = planPaste(parseCellBlock("12\t1\n10\tzz"), target, grid);
    EXPECT_EQ(refused.problem, PasteProblem::RefusedCell);
    // ID 10 is record 0, which the rows 2, 0 show in row 1.
    EXPECT_EQ(refused.refusedRow, 1u);
}
