// One text, one result on every road into a cell: typed (changeFromText), pasted (planPaste)
// and imported (TextImport) give the same change, the same "no change" or the same refusal.
#include "tests/support/gamefolder.h"

#include "dataset/cellblock.h"
#include "dataset/cellrules.h"
#include "dataset/dataset.h"
#include "dataset/recordfactory.h"
#include "dataset/textimport.h"

#include <functional>

namespace {

// A weapon whose parameter 2 is held with its top bit set (shown 2, held 0x80000001) and a
// unit whose 16-bit parameter 11 holds 5.
class CellRoads : public GameFolder {
protected:
    void SetUp() override
    {
        GameFolder::SetUp();
        // The list takes the record over, so it is filled in first and nothing here frees it.
        GameRecord* weapon = createRecord(RecordKind::Weapon);
        weapon->id = 4711;
        weapon->name = "Gun";
        // restoreParameter puts the held number in as it is, whereas setParameter(2, 2) would hold
        // 1. Doubling 0x80000001 in 32 bits drops the top bit and shows 2, so the "no change" case
        // for the text 2 proves that the roads compare shown values, not held ones.
        weapon->restoreParameter(2, 0x80000001u);
        data.weapons.add(weapon);
        GameRecord* unit = createRecord(RecordKind::Unit);
        unit->id = 6;
        unit->name = "Tank";
        unit->setParameter(11, 5);
        data.units.add(unit);
        // exportFiles is given no folder while imported looks for the files below root, so the
        // current folder is set before the export.
        std::filesystem::current_path(root);
        ASSERT_TRUE(data.exportFiles()) << data.errorReason();
    }

    // Brings the outcome of a road into one comparable text. A refusal wins over the changes, and
    // only the first change is looked at, which is enough because each road here is given a single
    // cell.
    static std::string result(CellRefusal refusal, const CellNarrowing& narrowing, const std::string& caption,
                              const std::vector<CellChange>& changes)
    {
        if (refusal != CellRefusal::None)
            return refusalText(refusal, caption, false, narrowing);
        if (changes.empty())
            return "no change";
        return "-> " + (changes.front().cell.isName() ? changes.front().nameAfter : std::to_string(changes.front().after));
    }

    // changeFromText gives a change even when the text equals what the cell shows, so showsAlready
    // has to sift it out here. The paste and the import do that themselves.
    std::string typed(RecordKind kind, RecordCell cell, const std::string& text)
    {
        const GameRecord& record = *data.list(kind).item(0);
        const CellEntry entry = changeFromText(kind, 0, record, cell, text, false);
        std::vector<CellChange> changes;
        if (entry.refusal == CellRefusal::None && !showsAlready(record, entry.change))
            changes.push_back(entry.change);
        return result(entry.refusal, entry.narrowing, captions.caption(kind, cell), changes);
    }

    std::string pasted(RecordKind kind, RecordCell cell, const std::string& text)
    {
        // The grid shows the one record in row 0 and has every column of the kind, so whichever
        // cell a case names is found. The lists of hexadecimal columns and of captions stay empty,
        // so numbers are read as decimal, as in typed.
        PasteGrid grid{kind, &data.list(kind), {0}, {RecordCell::name(), RecordCell::id()}, {}, {}};
        for (int32_t p = 0; p < parameterCount(kind); ++p)
            grid.columns.push_back(RecordCell::parameter(p));
        // Cursor and selection are the same single cell, so a text without tabs or line breaks
        // lands there and nowhere else.
        const PastePlan plan = planPaste(parseCellBlock(text), PasteTarget{0, cell, {0}, {cell}}, grid);
        return result(plan.refusal, plan.narrowing, captions.caption(kind, cell), plan.changes);
    }

    // The export file with the cell's field replaced by text; a refusal as the import gives
    // it, without the file, line and field before it.
    std::string imported(RecordKind kind, RecordCell cell, const std::string& text)
    {
        const std::filesystem::path file = root / kindFacts(kind).exportFile;
        const std::string exported = readFile(file);
        std::vector<std::string> fields;
        // Takes only fields that a tab ends; what follows the last tab, the line break, is dropped
        // and put back by the write below.
        for (size_t at = 0, tab; (tab = exported.find('\t', at)) != std::string::npos; at = tab + 1)
            fields.push_back(exported.substr(at, tab - at));
        // The name is field 0 and parameter n is field 2 + n, so parameter 11 is field 13. The ID
        // has no branch here, so a road case must not name it.
        fields[cell.isName() ? 0 : 2 + size_t(cell.number())] = text;
        std::string line;
        for (const std::string& field : fields)
            line += field + '\t';
        // The file is rewritten with the one line of the one record of this kind. The other kind's
        // file stays as exported, so the only change the import can find is the replaced field.
        writeFile(file, line + "\r\n");
        TextImport import;
        const bool read = import.read(root.string().c_str(), data, captions);
        // Put back before the outcome is looked at, so that both returns below leave the export
        // whole for the next case.
        writeFile(file, exported);
        if (read)
            return result(CellRefusal::None, {}, {}, import.changes());
        const std::string& problem = import.problems().front();
        // In "...: field 3: Parameter3 stores..." the search from field + 2 skips the colon before
        // "field" and finds the one after the number; the refusal starts two characters later.
        // Colons inside the refusal come later and are kept. A problem without a field is returned
        // whole, so a failing case shows it.
        const size_t field = problem.find(": field ");
        return field == std::string::npos ? problem : problem.substr(problem.find(": ", field + 2) + 2);
    }

    DataSet data;
    // Left as constructed, it names parameters counting from one: parameter(2) is "Parameter3" in
    // the expected refusals.
    ColumnCaptions captions;
};

// The result is written as CellRoads::result words it: "no change", "-> " and the new value, or
// the full refusal.
struct RoadCase {
    RecordKind kind;
    RecordCell cell;
    std::string text;
    std::string result;
};

// Halving and doubling 13 gives 12, hence its refusal. A 16-bit parameter keeps the remainder of
// 65536: 70000 - 65536 = 4464, and 65536 itself leaves 0. Parameter 12 of the unit takes 70000,
// which shows that the limit belongs to parameter 11 alone.
const RoadCase roadCases[] = {
    {RecordKind::Weapon, RecordCell::parameter(2), "2", "no change"},
    {RecordKind::Weapon, RecordCell::parameter(2), "4", "-> 4"},
    {RecordKind::Weapon, RecordCell::parameter(2), "13", "Parameter3 stores even numbers only: 13 would be saved as 12"},
    {RecordKind::Weapon, RecordCell::parameter(2), "4294967295",
     "Parameter3 stores even numbers only: 4294967295 would be saved as 4294967294"},
    {RecordKind::Weapon, RecordCell::parameter(0), "4294967295", "-> 4294967295"},
    {RecordKind::Weapon, RecordCell::name(), "Gun", "no change"},
    {RecordKind::Unit, RecordCell::parameter(11), "5", "no change"},
    {RecordKind::Unit, RecordCell::parameter(11), "65535", "-> 65535"},
    {RecordKind::Unit, RecordCell::parameter(11), "65536",
     "Parameter12 takes a whole number from 0 to 65535: 65536 would be saved as 0"},
    {RecordKind::Unit, RecordCell::parameter(11), "70000",
     "Parameter12 takes a whole number from 0 to 65535: 70000 would be saved as 4464"},
    {RecordKind::Unit, RecordCell::parameter(12), "70000", "-> 70000"},
};

} // namespace

TEST_F(CellRoads, OneTextGivesOneResultOnEveryRoad)
{
    // All cases run on one fixture, so no road may alter data: each plans a change and none
    // carries it out.
    for (const RoadCase& c : roadCases) {
        SCOPED_TRACE(kindFacts(c.kind).name + std::string(" ") + c.text);
        EXPECT_EQ(typed(c.kind, c.cell, c.text), c.result) << "typed";
        EXPECT_EQ(pasted(c.kind, c.cell, c.text), c.result) << "pasted";
        EXPECT_EQ(imported(c.kind, c.cell, c.text), c.result) << "imported";
    }
}
