// The marks of changed cells: against the saved state, kept only for records noted before a
// change, and against a backup, which may hold fewer records.
#include "dataset/cellmarks.h"
#include "dataset/dataset.h"
#include "dataset/recordfactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Appends a record to the list of its kind, so the order of calls sets the index that gun(),
// rifle() and tank() rely on. Only parameter 0 gets a value here; the others stay as createRecord
// leaves them.
GameRecord* addRecord(DataSet& data, RecordKind kind, uint32_t id, const char* name, uint32_t first)
{
    GameRecord* r = createRecord(kind);
    r->id = id;
    r->name = name;
    r->setParameter(0, first);
    data.list(kind).add(r);
    return r;
}

// Two weapons and a unit; the same in data and in backup.
void fill(DataSet& data)
{
    addRecord(data, RecordKind::Weapon, 10, "Gun", 1);
    addRecord(data, RecordKind::Weapon, 11, "Rifle", 2);
    addRecord(data, RecordKind::Unit, 20, "Tank", 3);
}

// The cells of r that are marked, as "cell,cell": -2 the name, -1 the ID, then parameters.
std::string markedCells(const CellMarks& marks, const GameRecord& r)
{
    std::string cells;
    // Adds number to the text if the cell is marked. The name and the ID get negative numbers,
    // which cannot collide with parameters counted from 0.
    const auto note = [&](RecordCell cell, int32_t number) {
        if (!marks.marked(r, cell))
            return;
        // Appended in two steps: GCC 12 at -O3 warns falsely (-Wrestrict) of a literal + std::string.
        if (!cells.empty())
            cells += ',';
        cells += std::to_string(number);
    };
    // The fixed order, name, ID, then parameters upwards, makes the text comparable: a changed
    // name and parameter 2 always read "-2,2".
    note(RecordCell::name(), -2);
    note(RecordCell::id(), -1);
    for (int32_t p = 0; p < r.parameterCount(); ++p)
        note(RecordCell::parameter(p), p);
    return cells;
}

// What the marks give as the cell's reference value: "-" when not marked, "absent", a number
// or a name's text.
std::string referenceOf(const CellMarks& marks, const GameRecord& r, RecordCell cell)
{
    CellMarks::ReferenceValue value;
    // A value for an unmarked cell must not be written. If the text no longer reads "untouched"
    // after a false return, the result is a message that no test expects.
    value.text = "untouched";
    if (!marks.referenceValue(r, cell, value))
        return value.text == "untouched" ? "-" : "changed though not marked";
    // Absent is asked first, since a record that the backup lacks has neither a text nor a number
    // to give.
    if (value.absent)
        return "absent";
    return cell.isName() ? value.text : std::to_string(value.number);
}

// The members are public because the steps of a SavedCase are lambdas outside the class that work
// on a Marks object.
class Marks : public testing::Test {
public:
    void SetUp() override { fill(data); }

    GameRecord& gun() { return *data.weapons.item(0); }
    GameRecord& rifle() { return *data.weapons.item(1); }
    GameRecord& tank() { return *data.units.item(0); }
    // Changes r as the editor does: noted first.
    void change(GameRecord& r, const std::function<void(GameRecord&)>& how)
    {
        // The order matters: noteChange keeps the record's present values as the reference. Noted
        // after the change, the new values would be the reference and nothing would be marked.
        marks.noteChange(r);
        how(r);
    }

    DataSet data;
    CellMarks marks;
};

struct SavedCase {
    // Also becomes the name of the test, so it may hold only letters, digits and underscores.
    const char* what;
    std::function<void(Marks&)> steps;
    std::string gun;   // the gun's marked cells afterwards
    std::string rifle;
    std::string tank;
};

// Marks already derives from testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class MarksAgainstSaved : public Marks, public testing::WithParamInterface<SavedCase> {};

TEST_P(MarksAgainstSaved, MarkTheCellsThatDifferFromTheSavedState)
{
    GetParam().steps(*this);
    EXPECT_EQ(markedCells(marks, gun()), GetParam().gun);
    EXPECT_EQ(markedCells(marks, rifle()), GetParam().rifle);
    EXPECT_EQ(markedCells(marks, tank()), GetParam().tank);
}

const SavedCase savedCases[] = {
    {"NothingChanged", [](Marks&) {}, "", "", ""},
    {"ParameterChanged", [](Marks& m) { m.change(m.gun(), [](GameRecord& r) { r.setParameter(4, 9); }); }, "4", "",
     ""},
    {"TwoChangesOfOneRecordKeepTheFirstReference",
     [](Marks& m) {
         // Both parameters must be marked. If the second note replaced the first reference, that
         // reference would already hold the 5 and only parameter 1 would show.
         m.change(m.gun(), [](GameRecord& r) { r.setParameter(0, 5); });
         m.change(m.gun(), [](GameRecord& r) { r.setParameter(1, 6); });
     },
     "0,1", "", ""},
    {"ChangedBackIsNotMarked",
     [](Marks& m) {
         // Parameter 0 starts at 1 in fill, so the second change restores it. A mark comes from
         // comparing values, not from the fact that a change was made.
         m.change(m.gun(), [](GameRecord& r) { r.setParameter(0, 5); });
         m.change(m.gun(), [](GameRecord& r) { r.setParameter(0, 1); });
     },
     "", "", ""},
    {"NameChanged", [](Marks& m) { m.change(m.rifle(), [](GameRecord& r) { r.name = "Carbine"; }); }, "", "-2", ""},
    {"NameGivenItsOwnTextAgainIsNotMarked",
     [](Marks& m) { m.change(m.rifle(), [](GameRecord& r) { r.name = "Rifle"; }); }, "", "", ""},
    // Unit parameter 11 is 16 bits wide: 65539 is stored, and shown, as 3.
    {"NarrowedToTheShownValueIsNotMarked",
     [](Marks& m) {
         // 3 is made the saved value first, so that 65539, which is 65536 + 3, narrows to exactly
         // the reference.
         m.change(m.tank(), [](GameRecord& r) { r.setParameter(11, 3); });
         m.marks.markSaved();
         m.change(m.tank(), [](GameRecord& r) { r.setParameter(11, 65539); });
     },
     "", "", ""},
    {"SaveClearsTheMarks",
     [](Marks& m) {
         m.change(m.gun(), [](GameRecord& r) { r.setParameter(0, 5); });
         m.marks.markSaved();
     },
     "", "", ""},
    {"ChangeAfterSaveIsMarkedAgainstTheSavedValue",
     [](Marks& m) {
         // The last change returns to 1, the value from before the save, and is still marked,
         // because the save made 5 the reference.
         m.change(m.gun(), [](GameRecord& r) { r.setParameter(0, 5); });
         m.marks.markSaved();
         m.change(m.gun(), [](GameRecord& r) { r.setParameter(0, 1); });
     },
     "0", "", ""},
    {"LoadForgetsEverything",
     [](Marks& m) {
         // The 7 stays in the record after clear; only the reference is gone, and without one
         // nothing is marked.
         m.change(m.tank(), [](GameRecord& r) { r.setParameter(24, 7); });
         m.marks.clear();
     },
     "", "", ""},
};

// The value a marked cell had is its first reference's, until a save makes the present its reference.
TEST_F(Marks, AMarkedCellGivesItsSavedValue)
{
    change(gun(), [](GameRecord& r) { r.setParameter(0, 5); });
    change(gun(), [](GameRecord& r) { r.setParameter(0, 6); });
    // One note covers the whole record, so a change to several cells at once leaves a reference
    // for each: the old name and the old ID.
    change(rifle(), [](GameRecord& r) { r.name = "Carbine"; r.id = 99; });
    EXPECT_EQ(referenceOf(marks, gun(), RecordCell::parameter(0)), "1");
    EXPECT_EQ(referenceOf(marks, gun(), RecordCell::parameter(1)), "-");
    EXPECT_EQ(referenceOf(marks, gun(), RecordCell::name()), "-");
    EXPECT_EQ(referenceOf(marks, rifle(), RecordCell::name()), "Rifle");
    EXPECT_EQ(referenceOf(marks, rifle(), RecordCell::id()), "11");
    EXPECT_EQ(referenceOf(marks, tank(), RecordCell::parameter(0)), "-");
    marks.markSaved();
    EXPECT_EQ(referenceOf(marks, gun(), RecordCell::parameter(0)), "-");
}

INSTANTIATE_TEST_SUITE_P(Cases, MarksAgainstSaved, testing::ValuesIn(savedCases),
                         [](const testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.what); });

class MarksAgainstBackup : public Marks {
protected:
    void SetUp() override
    {
        // This override replaces the one in Marks, so the base must be called for data to be
        // filled; otherwise gun() and the others would ask empty lists for items.
        Marks::SetUp();
        fill(backup);
    }

    DataSet backup;
};

TEST_F(MarksAgainstBackup, MarkWhatDiffersFromTheBackupAndCountIt)
{
    backup.weapons.item(0)->setParameter(2, 40);
    backup.weapons.item(0)->name = "Old gun";
    backup.units.item(0)->setParameter(5, 1);
    uint32_t records = 0;
    // The result counts cells and records counts the records that hold them: name and parameter 2
    // of the gun and parameter 5 of the tank make 3 cells in 2 records.
    EXPECT_EQ(marks.compareWithBackup(data, backup, records), 3u);
    EXPECT_EQ(records, 2u);
    EXPECT_TRUE(marks.comparesBackup());
    EXPECT_EQ(markedCells(marks, gun()), "-2,2");
    EXPECT_EQ(markedCells(marks, rifle()), "");
    EXPECT_EQ(markedCells(marks, tank()), "5");
    EXPECT_EQ(referenceOf(marks, gun(), RecordCell::name()), "Old gun");
    EXPECT_EQ(referenceOf(marks, gun(), RecordCell::parameter(2)), "40");
    EXPECT_EQ(referenceOf(marks, gun(), RecordCell::parameter(0)), "-");
    EXPECT_EQ(referenceOf(marks, tank(), RecordCell::parameter(5)), "1");
}

TEST_F(MarksAgainstBackup, EditsWhileComparingAreMarkedAgainstTheBackup)
{
    backup.units.item(0)->setParameter(5, 1);
    uint32_t records = 0;
    marks.compareWithBackup(data, backup, records);
    // The rifle matched the backup when the comparison began, so its mark shows that later edits
    // are compared too. The next edit goes the other way: it gives the tank the backup's value,
    // and its mark disappears.
    change(rifle(), [](GameRecord& r) { r.setParameter(3, 8); });
    change(tank(), [](GameRecord& r) { r.setParameter(5, 1); });
    EXPECT_EQ(markedCells(marks, rifle()), "3");
    EXPECT_EQ(markedCells(marks, tank()), "");
}

TEST_F(MarksAgainstBackup, BackToTheSavedStateKeepsItsMarks)
{
    // One change is made before the comparison and one during it. Both must be marked against the
    // saved state afterwards, so comparing with a backup neither drops earlier references nor
    // stops new ones from being noted.
    change(gun(), [](GameRecord& r) { r.setParameter(0, 5); });
    uint32_t records = 0;
    marks.compareWithBackup(data, backup, records);
    change(tank(), [](GameRecord& r) { r.setParameter(1, 2); });
    EXPECT_EQ(markedCells(marks, gun()), "0");
    marks.compareWithSaved();
    EXPECT_FALSE(marks.comparesBackup());
    EXPECT_EQ(markedCells(marks, gun()), "0");
    EXPECT_EQ(markedCells(marks, tank()), "1");
}

TEST_F(MarksAgainstBackup, RecordsTheBackupLacksAreMarkedWhole)
{
    // The backup holds two weapons, so this third one has no counterpart there. All its cells
    // count as different whatever they hold, including the parameters that were never set.
    addRecord(data, RecordKind::Weapon, 12, "Cannon", 4);
    uint32_t records = 0;
    // Name, ID and the 19 parameters of the third weapon.
    EXPECT_EQ(marks.compareWithBackup(data, backup, records), 21u);
    EXPECT_EQ(records, 1u);
    EXPECT_EQ(markedCells(marks, *data.weapons.item(2)),
              "-2,-1,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18");
    EXPECT_EQ(referenceOf(marks, *data.weapons.item(2), RecordCell::parameter(0)), "absent");
    EXPECT_EQ(referenceOf(marks, *data.weapons.item(2), RecordCell::name()), "absent");
    EXPECT_EQ(markedCells(marks, gun()), "");
}

TEST_F(MarksAgainstBackup, ALoadEndsTheComparison)
{
    backup.weapons.item(1)->setParameter(0, 9);
    uint32_t records = 0;
    marks.compareWithBackup(data, backup, records);
    // Before this call the rifle differs from the backup, 2 against 9. clear ends the comparison,
    // and as no change was noted, no mark against the saved state takes its place.
    marks.clear();
    EXPECT_FALSE(marks.comparesBackup());
    EXPECT_EQ(markedCells(marks, rifle()), "");
}

} // namespace
