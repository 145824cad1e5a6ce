// Loading and saving Data.set: the layout, the value rules, bad input and the safe save.
#include "tests/dataset/databytes.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/gamefolder.h"

#include "dataset/dataset.h"
#include "tools/samplegame.h"
#include "dataset/unitrecord.h"
#include "dataset/weaponrecord.h"

#include "vLib/vfilestrm.h"

#include <functional>
#include <sys/stat.h>

namespace {

// The common ground of the tests: a game folder of its own and one DataSet. Several loads in one
// test go into the same DataSet, so whatever a load fails to reset shows in the next one.
class DataFile : public GameFolder {
protected:
    // Writes bytes as Data.set and loads it.
    bool load(const std::string& bytes)
    {
        // Replaces whatever Data.set the test had before. A false result leaves the reason in
        // data.errorReason().
        writeFile(dataFile(), bytes);
        return data.loadFile();
    }
    // Saves and returns the file's bytes.
    std::string save()
    {
        // EXPECT and not ASSERT, because an ASSERT can only return from a function without a
        // result. After a failed save the bytes returned are those the file had before.
        EXPECT_TRUE(data.saveFile()) << data.errorReason();
        return readFile(dataFile());
    }
    // Writes a generated Data.set and returns its bytes without loading it. Interleaved mixes the
    // kinds in the file, which a save does not keep.
    std::string sample(uint32_t seed, uint32_t records, bool interleaved)
    {
        vFileStream stream(-1, 0x10000);
        EXPECT_TRUE(stream.openWrite(dataFile().string().c_str()));
        EXPECT_TRUE(writeSampleData(stream, {seed, records, interleaved}));
        // Closed before the file is read back, and checked, since bytes still buffered may fail to
        // be written only now.
        EXPECT_TRUE(stream.close());
        return readFile(dataFile());
    }

    DataSet data;
};

TEST_F(DataFile, PathIsBelowTheProgramFolder)
{
    EXPECT_STREQ(dataFilePath().text(), dataFile().string().c_str());
    // The suffix is added to the full name, giving Data.set.bak, and does not replace the
    // extension.
    EXPECT_STREQ(backupFilePath().text(), (dataFile().string() + ".bak").c_str());
}

TEST_F(DataFile, EmptyHeaderLoadsAndSavesAsEightBytes)
{
    // The header is two 32-bit numbers, the version and the record count, which makes the eight
    // bytes.
    const std::string bytes = DataBytes().header(0).bytes();
    ASSERT_TRUE(load(bytes)) << data.errorReason();
    EXPECT_EQ(data.recordCount(), 0u);
    EXPECT_EQ(save(), bytes);
}

TEST_F(DataFile, EveryKindLoadsAllItsFieldsAndSavesTheSameBytes)
{
    // Every field gets a value of its own, so a field read from the wrong place shows. The builder
    // counts parameters up from the number given: the ammo's base 100 makes its parameter 15 equal
    // 115, and the unit's base 300 makes parameter 24 equal 324. The stuff record is spelled out
    // field by field to give its further texts content.
    const std::string bytes = DataBytes()
                                  .header(4)
                                  .ammo(11, "Shell", 100)
                                  .weapon(22, "Gun", 200, 3)
                                  .unit(33, "Tank", 300, 0xBEEF)
                                  .common(0, 44, "Box", "two", "three", "four")
                                  .u32(1)
                                  .u32(2)
                                  .bytes();
    ASSERT_TRUE(load(bytes)) << data.errorReason();
    ASSERT_EQ(data.ammo.count(), 1u);
    ASSERT_EQ(data.weapons.count(), 1u);
    ASSERT_EQ(data.units.count(), 1u);
    ASSERT_EQ(data.stuff.count(), 1u);

    const GameRecord* box = data.stuff.item(0);
    EXPECT_EQ(box->kind, RecordKind::Stuff);
    EXPECT_EQ(box->id, 44u);
    EXPECT_STREQ(box->name.text(), "Box");
    // The name is the first of a record's four texts, so the further ones are numbered 2 to 4.
    EXPECT_EQ(box->furtherTexts.text(2), "two");
    EXPECT_EQ(box->furtherTexts.text(3), "three");
    EXPECT_EQ(box->furtherTexts.text(4), "four");
    EXPECT_EQ(box->getParameter(1), 2u);
    EXPECT_EQ(data.ammo.item(0)->getParameter(15), 115u);
    // The cast holds because the weapon list takes only records of the weapon tag; the value list
    // is not part of GameRecord.
    const auto* gun = static_cast<const WeaponRecord*>(data.weapons.item(0));
    // The file holds 202 and the record shows it doubled, as 404.
    EXPECT_EQ(gun->getParameter(2), 2 * 202u);
    EXPECT_EQ(gun->getParameter(16), 216u);
    // Parameters 17 and 18 stand behind the value list in the file. Their values prove that the
    // list was read to its exact end.
    EXPECT_EQ(gun->getParameter(17), 217u);
    EXPECT_EQ(gun->getParameter(18), 218u);
    ASSERT_EQ(gun->valueList.count(), 3u);
    // The builder numbers the values from 900, so the third is 902.
    EXPECT_EQ(gun->valueList.items()[2], 902u);
    const GameRecord* tank = data.units.item(0);
    EXPECT_EQ(tank->getParameter(10), 310u);
    // The one 16-bit field of a unit. Parameter 12 right after it would be off by two bytes if it
    // were read as 32 bits.
    EXPECT_EQ(tank->getParameter(11), 0xBEEFu);
    EXPECT_EQ(tank->getParameter(12), 312u);
    EXPECT_EQ(tank->getParameter(24), 324u);

    EXPECT_EQ(save(), bytes);
}

TEST_F(DataFile, InterleavedKindsAreSavedGroupedAmmoWeaponUnitStuff)
{
    DataBytes file;
    // Two weapons stand apart with other kinds between them, so the test sees both the grouping
    // and the order within a group.
    file.header(5).weapon(1, "W1", 0).stuff(2, "S", 0, 0).ammo(3, "A", 0).unit(4, "U", 0, 0).weapon(5, "W2", 0);
    ASSERT_TRUE(load(file.bytes())) << data.errorReason();
    ASSERT_EQ(data.weapons.count(), 2u);
    EXPECT_EQ(data.weapons.item(0)->id, 1u);
    EXPECT_EQ(data.weapons.item(1)->id, 5u);

    DataBytes grouped;
    grouped.header(5).ammo(3, "A", 0).weapon(1, "W1", 0).weapon(5, "W2", 0).unit(4, "U", 0, 0).stuff(2, "S", 0, 0);
    // Grouping is stable: W1 stays before W2, as it was in the file.
    EXPECT_EQ(save(), grouped.bytes());
}

// The file is read in pieces: wherever a piece ends inside a record's texts, the record comes
// back byte for byte.
TEST_F(DataFile, TextsCutByTheReadAheadComeBackWhole)
{
    // The records come to roughly 134,000 bytes in all, well beyond one piece of 0x10000 bytes if
    // the file is read in such pieces.
    constexpr uint32_t count = 2500;
    // Each round lengthens the first name by one byte and so moves everything behind it. Over 100
    // rounds the end of a piece passes over every byte of the records around it.
    for (uint32_t shift = 0; shift < 100; ++shift) {
        SCOPED_TRACE(shift);
        DataBytes bytes;
        bytes.header(count).common(0, 0, std::string(shift, 'n'), "two").u32(0).u32(0);
        // Text lengths vary with i modulo 50 and modulo 7, so neighbouring records differ in size.
        // The third text consists of zero bytes, which would be lost if a text were treated as
        // ending at a zero.
        for (uint32_t i = 1; i < count; ++i)
            bytes.common(0, i, "Box", std::string(i % 50, 'b'), std::string(i % 7, '\0'), "end").u32(i).u32(i);
        ASSERT_TRUE(load(bytes.bytes())) << data.errorReason();
        // Comparing inside ASSERT_TRUE keeps a failure from printing both files in full.
        ASSERT_TRUE(save() == bytes.bytes());
    }
}

TEST_F(DataFile, GeneratedFilesRoundTrip)
{
    for (const uint32_t seed : {1u, 2u, 3u}) {
        // Stored grouped, a file comes back byte for byte.
        const std::string grouped = sample(seed, 300, false);
        // sample has already written the file, so loadFile is called directly and not through
        // load, which would write it again.
        ASSERT_TRUE(data.loadFile()) << data.errorReason();
        EXPECT_EQ(data.recordCount(), 300u);
        EXPECT_TRUE(save() == grouped) << "seed " << seed;

        // Interleaved, the first save regroups it and the next one changes nothing.
        sample(seed, 300, true);
        ASSERT_TRUE(data.loadFile()) << data.errorReason();
        // The first save already differs in order from the generated file, so the second is held
        // against the first save and not against the sample.
        const std::string first = save();
        ASSERT_TRUE(data.loadFile()) << data.errorReason();
        EXPECT_TRUE(save() == first) << "seed " << seed;
    }
}

// Records with every case a load could lose: texts with zero bytes inside and at the end,
// empty and 255-byte texts, weapon parameter 2 stored with its top bit set.
class HardCases : public DataFile {
protected:
    // A weapon as stored. The lengths passed to std::string are needed, because "Gun\0old" without
    // one would end at its first zero. After the texts come parameters 0 to 16, then the count 2
    // with the values 7 and 8, then parameters 17 and 18.
    static DataBytes weapon(uint32_t id, uint32_t stored2)
    {
        DataBytes d;
        return d.common(2, id, std::string("Gun\0old", 7), std::string(255, 'w'), std::string("\0", 1))
            .u32(1).u32(2).u32(stored2).u32s(14, 3).u32(2).u32(7).u32(8).u32(17).u32(18);
    }
    // The third text is 255 zero bytes: as long as a text can be, yet shown as empty.
    DataBytes ammo = DataBytes().common(1, 11, std::string("AB\0C", 4), "", std::string(255, '\0'), "end\0").u32s(16, 1);
    // Doubled in 32 bits, 0x80000001 shows 2, so the stored number cannot be worked out again from
    // the shown one. An unedited record has to keep it as it was read.
    DataBytes weaponTop = weapon(21, 0x80000001u);
    DataBytes weaponOnes = weapon(22, 0xFFFFFFFFu);
    // Eleven numbers of 32 bits, the 16-bit one with all bits set, then thirteen more of 32 bits.
    DataBytes unit = DataBytes().common(3, 31, "", std::string("\0\0x", 3)).u32s(11, 0).u16(0xFFFF).u32s(13, 0);
    DataBytes stuff = DataBytes().common(0, 41, std::string(255, '\xFF'), "two", "", std::string("\0z", 2)).u32(0xFFFFFFFF).u32(0);
};

TEST_F(HardCases, GroupedFileIsSavedByteForByte)
{
    // The kinds are already in the order a save writes, so any difference from the loaded bytes
    // would be a loss and not a regrouping.
    const std::string bytes = DataBytes().header(5).raw(ammo.bytes()).raw(weaponTop.bytes())
                                  .raw(weaponOnes.bytes()).raw(unit.bytes()).raw(stuff.bytes()).bytes();
    ASSERT_TRUE(load(bytes)) << data.errorReason();
    EXPECT_TRUE(save() == bytes);
}

TEST_F(HardCases, OtherFilesDifferOnlyInTheOrderOfTheirRecords)
{
    // The all-ones weapon comes first here, unlike in the test above, so the expected bytes also
    // show that weapons keep the order of the file and are not sorted by ID.
    ASSERT_TRUE(load(DataBytes().header(5).raw(stuff.bytes()).raw(weaponOnes.bytes()).raw(unit.bytes())
                         .raw(ammo.bytes()).raw(weaponTop.bytes()).bytes()))
        << data.errorReason();
    EXPECT_TRUE(save() == DataBytes().header(5).raw(ammo.bytes()).raw(weaponOnes.bytes())
                              .raw(weaponTop.bytes()).raw(unit.bytes()).raw(stuff.bytes()).bytes());
}

// The values shown and exported stay as they were: texts up to their first zero, weapon
// parameter 2 doubled.
TEST_F(HardCases, ShownValuesStopAtTheFirstZeroAndDoubleParameter2)
{
    ASSERT_TRUE(load(DataBytes().header(4).raw(ammo.bytes()).raw(weaponTop.bytes())
                         .raw(weaponOnes.bytes()).raw(stuff.bytes()).bytes()));
    const GameRecord* shell = data.ammo.item(0);
    EXPECT_STREQ(shell->name.text(), "AB");
    // The length agrees with the text as shown: "AB\0C" counts 2, although the record still saves
    // all four bytes.
    EXPECT_EQ(shell->name.length(), 2u);
    EXPECT_TRUE(shell->furtherTexts.text(3).empty());
    EXPECT_EQ(shell->furtherTexts.text(4), "end");
    EXPECT_STREQ(data.weapons.item(0)->name.text(), "Gun");
    EXPECT_EQ(data.weapons.item(0)->getParameter(2), 2u);
    // 0xFFFFFFFF doubled loses its top bit and becomes 0xFFFFFFFE.
    EXPECT_EQ(data.weapons.item(1)->getParameter(2), 0xFFFFFFFEu);
    // Bytes of 0xFF are no end mark, so a text of 255 of them is shown whole.
    EXPECT_EQ(data.stuff.item(0)->name.length(), 255u);
}

// An edit changes the bytes of the edited record only; the texts it did not touch keep
// their zero bytes.
TEST_F(HardCases, AnEditChangesOnlyThatRecord)
{
    // The weapon stands between two records that also hold zero bytes, so damage to a neighbour on
    // either side would show.
    const std::string before = DataBytes().header(3).raw(ammo.bytes()).raw(weaponTop.bytes()).raw(stuff.bytes()).bytes();
    struct Case {
        const char* what;
        std::function<void(DataSet&)> edit;
        std::string weaponAfter;
    };
    // What the weapon must become after the rename. The new name drops the "old" behind the zero,
    // while the 255-byte text, the single zero byte and the stored 0x80000001 stay.
    DataBytes renamed;
    renamed.common(2, 21, "Rifle", std::string(255, 'w'), std::string("\0", 1))
        .u32(1).u32(2).u32(0x80000001u).u32s(14, 3).u32(2).u32(7).u32(8).u32(17).u32(18);
    // Setting parameter 2 to 7 stores 3, half of it rounded down. The expected weapon still has
    // the name "Gun\0old", since the edit touched only the number.
    const std::vector<Case> cases = {
        {"name", [](DataSet& d) { d.weapons.item(0)->name = "Rifle"; }, renamed.bytes()},
        {"parameter 2", [](DataSet& d) { d.weapons.item(0)->setParameter(2, 7); }, weapon(21, 3).bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded anew for each case, because the save of the case before has overwritten the file
        // and the record in memory is edited.
        ASSERT_TRUE(load(before)) << data.errorReason();
        c.edit(data);
        EXPECT_TRUE(save() == DataBytes().header(3).raw(ammo.bytes()).raw(c.weaponAfter).raw(stuff.bytes()).bytes());
    }
}

// An edit gives a loaded record storage of its own, which emptying the lists must free
// although loaded records are otherwise freed with their pool (the sanitizer build checks).
// Each case runs in a process of its own.
enum class Edit { LoadedName, EmptyText, Values, EmptyValues };

// Joins the fixture with a parameter, so each kind of edit becomes a test of its own.
// RecordPool::ownStorageTaken is asked without an object, and a flag kept for the whole process
// would carry over from one edit to the next.
class EditOfALoadedRecord : public DataFile, public ::testing::WithParamInterface<Edit> {};

TEST_P(EditOfALoadedRecord, IsFreedWhenTheListsAreEmptied)
{
    // One weapon with a name and three values, one with neither: an edit can replace storage that
    // came from the load, or create it where there was none.
    const std::string bytes = DataBytes().header(2).weapon(1, "Gun", 0, 3).weapon(2, "", 0, 0).bytes();
    ASSERT_TRUE(load(bytes)) << data.errorReason();
    auto* withValues = static_cast<WeaponRecord*>(data.weapons.item(0));
    auto* empty = static_cast<WeaponRecord*>(data.weapons.item(1));
    switch (GetParam()) {
    case Edit::LoadedName:
        withValues->name = "Rifle";
        break;
    case Edit::EmptyText:
        // The further texts were empty, so this one is the first they hold.
        EXPECT_TRUE(empty->furtherTexts.assign(3, "model.dat"));
        break;
    case Edit::Values:
        EXPECT_TRUE(withValues->valueList.add(7));
        break;
    case Edit::EmptyValues:
        EXPECT_TRUE(empty->valueList.add(7));
        break;
    }
    // Confirms that the edit really took storage outside the pool. Without this the test could
    // pass without ever reaching the freeing it is about.
    EXPECT_TRUE(RecordPool::ownStorageTaken());
    const std::string saved = save();
    // The edit must show in the file, otherwise the last comparison would only repeat the loaded
    // bytes.
    EXPECT_NE(saved, bytes);
    // The load empties the lists first, and this is where the edited records are freed. Saving
    // again afterwards shows that the new records came back whole.
    ASSERT_TRUE(data.loadFile()) << data.errorReason();
    EXPECT_TRUE(save() == saved);
}

INSTANTIATE_TEST_SUITE_P(Edits, EditOfALoadedRecord,
                         ::testing::Values(Edit::LoadedName, Edit::EmptyText, Edit::Values, Edit::EmptyValues));

TEST_F(DataFile, LongNameIsSavedAsItsFirst255Bytes)
{
    ASSERT_TRUE(load(DataBytes().header(1).stuff(1, "x", 0, 0).bytes()));
    // The length of a text takes one byte in the file, so 255 is the most a save can write.
    data.stuff.item(0)->name = std::string(300, 'n').c_str();
    EXPECT_EQ(save(), DataBytes().header(1).stuff(1, std::string(255, 'n'), 0, 0).bytes());
    ASSERT_TRUE(data.loadFile()) << data.errorReason();
    // After the load the record holds the shortened name: the 45 bytes beyond the limit are gone
    // for good.
    EXPECT_EQ(data.stuff.item(0)->name.length(), 255u);
}

TEST_F(DataFile, WeaponParameter2IsHeldDoubled)
{
    // One trip of the number: as stored in the first file, as shown after loading, as given to
    // setParameter, and as stored by the next save.
    struct Case {
        uint32_t stored;
        uint32_t shown;
        uint32_t set;
        uint32_t saved;
    };
    // What setParameter stores is what getParameter shows: 7 shows as 6, as the next load does.
    const Case cases[] = {
        {5, 10, 7, 3},
        {0x80000001u, 2, 2, 1},
        {0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu, 0x7FFFFFFFu},
    };
    for (const Case& c : cases) {
        DataBytes file;
        // Two numbers before parameter 2 and fourteen after it, then an empty value list and
        // parameters 17 and 18.
        file.header(1).common(2, 1).u32(0).u32(0).u32(c.stored).u32s(14, 0).u32(0).u32(0).u32(0);
        ASSERT_TRUE(load(file.bytes())) << data.errorReason();
        EXPECT_EQ(data.weapons.item(0)->getParameter(2), c.shown) << c.stored;
        data.weapons.item(0)->setParameter(2, c.set);
        // The odd bit of a set value is lost at once and not only by saving: 7 stores 3 and shows
        // 6. Likewise 0xFFFFFFFF stores 0x7FFFFFFF and shows 0xFFFFFFFE.
        EXPECT_EQ(data.weapons.item(0)->getParameter(2), c.saved * 2) << c.stored;
        const std::string saved = save();
        DataBytes expected;
        expected.header(1).common(2, 1).u32(0).u32(0).u32(c.saved).u32s(14, 0).u32(0).u32(0).u32(0);
        EXPECT_EQ(saved, expected.bytes()) << c.stored;
    }
}

TEST_F(DataFile, RecordSizes)
{
    // A unit with empty texts: 12 bytes of common part, 2 of them for the narrow parameter.
    ASSERT_TRUE(load(DataBytes().header(1).unit(1, "", 0, 7).bytes()));
    // 8 bytes of header, then 12 for tag, ID and four text lengths, 11 numbers of 4 bytes, one of
    // 2 and 13 of 4: 12 + 44 + 2 + 52 = 110.
    EXPECT_EQ(save().size(), 8u + 110u);

    // A weapon's body with no values is 80 bytes; parameters 17 and 18 follow the count.
    const std::string weapon = DataBytes().header(1).weapon(1, "", 100, 0).bytes();
    // 17 numbers before the list, the count and the two after it are 20 numbers of 4 bytes, so 80
    // bytes.
    EXPECT_EQ(weapon.size(), 8u + 12u + 80u);
    ASSERT_TRUE(load(weapon)) << data.errorReason();
    // With an empty list, parameter 17 follows the count directly; reading it as a value of the
    // list would shift both last numbers.
    EXPECT_EQ(data.weapons.item(0)->getParameter(17), 117u);
    EXPECT_EQ(save(), weapon);
}

TEST_F(DataFile, WeaponValueListsOfEveryLengthRoundTrip)
{
    // Lists longer than one read of values take several, each growing the list.
    for (const uint32_t n : {0u, 1u, 25u, 128u, 129u, 1000u}) {
        // The lengths include an empty list, and 128 and 129 as neighbours, where a list may just
        // fit a read or need one more.
        SCOPED_TRACE(n);
        const std::string bytes = DataBytes().header(1).weapon(1, "", 0, n).bytes();
        ASSERT_TRUE(load(bytes)) << data.errorReason();
        const auto* weapon = static_cast<const WeaponRecord*>(data.weapons.item(0));
        ASSERT_EQ(weapon->valueList.count(), n);
        // Without values there is no last one, and n - 1 would wrap around to the largest 32-bit
        // number.
        if (n > 0) {
            EXPECT_EQ(weapon->valueList.items()[n - 1], 900 + n - 1);
        }
        // The number behind the list is right only if exactly n values were taken from the file.
        EXPECT_EQ(weapon->getParameter(17), 17u);
        EXPECT_EQ(save(), bytes);
    }
}

TEST_F(DataFile, CountSmallerThanTheRecordsIgnoresTheRestAndSaysSo)
{
    // A whole, valid record beyond the count is ignored just like the junk behind it: the header's
    // count decides, not the content.
    const std::string second = DataBytes().stuff(2, "b", 0, 0).bytes();
    ASSERT_TRUE(load(DataBytes().header(1).stuff(1, "a", 0, 0).raw(second).raw("junk").bytes()));
    EXPECT_EQ(data.stuff.count(), 1u);
    // The record takes 12 + 1 + 8 = 21 bytes, and the 4 of "junk" make the 25 of the warning.
    EXPECT_EQ(data.ignoredBytes(), second.size() + 4);
    EXPECT_STREQ(data.ignoredDataWarning().text(),
                 "25 bytes after the 1 counted record are not part of the data set and will not be saved");
    // The save writes only what was loaded, so the extra bytes are lost at this point, as the
    // warning announced.
    EXPECT_EQ(save(), DataBytes().header(1).stuff(1, "a", 0, 0).bytes());

    // The next load without extra bytes has nothing to say.
    ASSERT_TRUE(data.loadFile()) << data.errorReason();
    // ignoredBytes belongs to the last load, so the count of the load before must not linger.
    EXPECT_EQ(data.ignoredBytes(), 0u);
    EXPECT_STREQ(data.ignoredDataWarning().text(), "");
}

// Each invalid file fails with a reason naming the file, keeps only the records read
// before the failure (the lists of the good file loaded before it are emptied first,
// also when the version is wrong), and leaks nothing (the sanitizer build checks).
TEST_F(DataFile, InvalidFilesFailWithTheirReason)
{
    // The two records that come before each fault: 21 bytes of stuff and 77 of ammo, together the
    // 98 bytes named in the reasons.
    const DataBytes two = DataBytes().stuff(1, "a", 1, 2).ammo(2, "b", 0);
    const std::string unit = DataBytes().unit(9, "u", 0, 0).bytes();
    const std::string weapon = DataBytes().weapon(9, "w", 0, 3).bytes();
    // kept is the number of records in the lists after the failure, and reason a part of the
    // message, not all of it.
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t kept;
        const char* reason;
    };
    // The limits follow from the smallest sizes. Five records need at least 100 bytes, more than
    // the 98 left, so the load stops before the first record; a count of 3 passes this check and
    // fails only at the third. Two values need 8 bytes and parameters 17 and 18 another 8, which
    // is more than the 12 left.
    const std::vector<Case> cases = {
        {"empty", "", 0, "the file ends inside the header, at byte 0"},
        {"4 bytes", DataBytes().u32(7).bytes(), 0, "the file ends inside the header, at byte 4"},
        {"version 6", DataBytes().header(0, 6).bytes(), 0, "version 6 where 7 is expected"},
        {"version 8", DataBytes().header(0, 8).bytes(), 0, "version 8 where 7 is expected"},
        {"tag 4", DataBytes().header(3).raw(two.bytes()).common(4, 1).bytes(), 2,
         "unknown kind tag 4 in record 3 of 3, at byte "},
        {"tag all ones", DataBytes().header(1).common(0xFFFFFFFF, 1).u32s(2, 0).bytes(), 0,
         "unknown kind tag 4294967295 in record 1 of 1, at byte 8"},
        {"count beyond the records", DataBytes().header(3).raw(two.bytes()).bytes(), 2,
         "the file ends inside record 3 of 3, at byte "},
        // A count is held against the bytes left before anything is made of it; a record
        // takes at least 20 bytes.
        {"huge count", DataBytes().header(0xFFFFFFFF).raw(two.bytes()).bytes(), 0,
         "the header's record count 4294967295 does not fit in the 98 bytes left"},
        {"count one record too many", DataBytes().header(5).raw(two.bytes()).bytes(), 0,
         "the header's record count 5 does not fit in the 98 bytes left"},
        {"huge value count", DataBytes().header(1).common(2, 1).u32s(17, 0).u32(0xFFFFFFFF).u32(5).bytes(), 0,
         "record 1 of 1: value count 4294967295 does not fit in the 4 bytes left"},
        {"value count one too many", DataBytes().header(1).common(2, 1).u32s(17, 0).u32(2).u32s(3, 0).bytes(), 0,
         "record 1 of 1: value count 2 does not fit in the 12 bytes left"},
        {"text length", DataBytes().header(3).raw(two.bytes()).u32(0).u32(1).u8(200).raw(std::string(30, 'x')).bytes(), 2,
         "record 3 of 3: text length 200 does not fit in the 30 bytes left"},
    };
    // A file cut inside any field of each kind: every length short of the whole record.
    std::vector<Case> all = cases;
    // Every cut still leaves the two whole records and a count of 3, so two are kept. Depending on
    // the place, the reason is an early end or a length that does not fit; both name the record,
    // and only that is compared.
    for (const std::string& record : {unit, weapon, DataBytes().stuff(9, "abc", 1, 2).bytes(),
                                      DataBytes().ammo(9, "", 0).bytes()})
        for (size_t cut = 0; cut < record.size(); ++cut)
            all.push_back({"cut record", DataBytes().header(3).raw(two.bytes()).raw(record.substr(0, cut)).bytes(),
                           2, "record 3 of 3"});

    // Three records, more than any case keeps, so lists that were not emptied would show in the
    // count.
    const std::string good = DataBytes().header(3).raw(two.bytes()).raw(unit).bytes();
    for (const Case& c : all) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.bytes.size()) + " bytes");
        // Loaded before every bad file, so that each failure starts from full lists.
        ASSERT_TRUE(load(good)) << data.errorReason();
        EXPECT_FALSE(load(c.bytes));
        EXPECT_EQ(data.recordCount(), c.kept);
        const std::string reason = data.errorReason();
        // rfind with position 0 looks only at the very start: the reason must begin with the path
        // of the file.
        EXPECT_EQ(reason.rfind(dataFile().string() + ": ", 0), 0u) << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        // A reason is a single line, whatever the fault.
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    }
}

// Contrast with a file of invalid content: when the file cannot even be opened, the load gives up
// before it empties the lists, and the records in memory stay usable.
TEST_F(DataFile, MissingFileKeepsTheListsAndSaysWhy)
{
    ASSERT_TRUE(load(DataBytes().header(1).stuff(1, "a", 0, 0).bytes()));
    std::filesystem::remove(dataFile());
    EXPECT_FALSE(data.loadFile());
    EXPECT_EQ(data.stuff.count(), 1u);
    EXPECT_EQ(std::string(data.errorReason()),
              dataFile().string() + ": cannot be opened: No such file or directory");
}

TEST_F(DataFile, FolderInItsPlaceIsRefused)
{
    // No Data.set has been written in this test yet, so a folder can be made in its place.
    std::filesystem::create_directory(dataFile());
    EXPECT_FALSE(data.loadFile());
    EXPECT_EQ(std::string(data.errorReason()), dataFile().string() + ": is not a regular file");
}

TEST_F(DataFile, SuccessClearsTheReason)
{
    // An empty file fails inside the header and leaves a reason, which the successful load after
    // it has to clear.
    EXPECT_FALSE(load(""));
    ASSERT_TRUE(load(DataBytes().header(0).bytes()));
    EXPECT_STREQ(data.errorReason(), "");
}

// The safe save: on any failure Data.set keeps its bytes and no temporary file remains.
class SafeSaveTest : public DataFile {
protected:
    // A Data.set of records records, loaded and then changed.
    void prepare(uint32_t records)
    {
        // The bytes are kept for comparison with the file after a failed save.
        original = sample(7, records, true);
        ASSERT_TRUE(data.loadFile()) << data.errorReason();
        // Changes the record in memory only, so a save that went through after all would leave
        // other bytes in the file. The sample must contain a weapon for this.
        data.weapons.item(0)->name = "changed";
    }
    // For use after a failed save: Data.set has its old bytes, no other file is left behind, and
    // the reason starts with the path and names the step that failed.
    void expectUntouched(const char* reasonPart)
    {
        EXPECT_TRUE(readFile(dataFile()) == original);
        EXPECT_EQ(strayFiles(), std::vector<std::string>());
        const std::string reason = data.errorReason();
        EXPECT_EQ(reason.rfind(dataFile().string() + ": ", 0), 0u) << reason;
        EXPECT_NE(reason.find(reasonPart), std::string::npos) << reason;
    }

    std::string original;
    FileSizeLimit fileSizeLimit;
};

TEST_F(SafeSaveTest, WriteFailureInsideTheContentLeavesTheFile)
{
    prepare(1500);
    // More than two buffers of content are needed: the first write-out of 65536 bytes stays below
    // the limit of 65636, and the second crosses it.
    ASSERT_GT(original.size(), 0x10000u * 2);
    fileSizeLimit.set(0x10000 + 100); // fails at the second buffer write-out
    // set can skip the test, but a skip inside a helper returns only from that helper. Without
    // this check the test would go on with no limit in force.
    if (IsSkipped())
        return;
    EXPECT_FALSE(data.saveFile());
    expectUntouched("cannot write the new content: File too large");
}

TEST_F(SafeSaveTest, WriteFailureAtTheFinalWriteOutLeavesTheFile)
{
    // The whole content fits the stream's buffer: only the final write-out fails.
    prepare(100);
    // The content must be smaller than the buffer, so that nothing is written before the end and
    // the limit of 16 bytes is first met there.
    ASSERT_LT(original.size(), 0x10000u);
    fileSizeLimit.set(16);
    if (IsSkipped())
        return;
    EXPECT_FALSE(data.saveFile());
    expectUntouched("cannot write the new content: File too large");
}

TEST_F(SafeSaveTest, UncreatableTemporaryFileLeavesTheFile)
{
    prepare(100);
    // A Data.set path whose folder is a file cannot take a file beside it.
    std::filesystem::rename(root / "data" / "GameData", root / "moved");
    // A plain file now stands where the folder was. The old Data.set is out of reach under
    // "moved", so expectUntouched cannot be used and the checks are made one by one.
    writeFile(root / "data" / "GameData", "not a folder");
    EXPECT_FALSE(data.saveFile());
    EXPECT_EQ(readFile(root / "data" / "GameData"), "not a folder");
    // The system's words for this error come from a constant of the test support, as they need not
    // be the same on every platform.
    EXPECT_NE(std::string(data.errorReason())
                  .find(std::string("cannot create a temporary file beside it: ") + fileAsFolderReason),
              std::string::npos)
        << data.errorReason();
}

TEST_F(SafeSaveTest, FailedRenameRemovesTheTemporaryFile)
{
    prepare(100);
    // A non-empty folder where Data.set should be cannot be replaced by a file.
    std::filesystem::remove(dataFile());
    // Makes Data.set itself a folder with a folder inside. The temporary file can still be written
    // beside it, so the save gets as far as the last step.
    std::filesystem::create_directories(dataFile() / "inside");
    EXPECT_FALSE(data.saveFile());
    EXPECT_TRUE(std::filesystem::is_directory(dataFile() / "inside"));
    EXPECT_NE(std::string(data.errorReason())
                  .find(std::string("cannot be replaced with the new content: ") + folderAsFileReason),
              std::string::npos)
        << data.errorReason();
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(root / "data" / "GameData"))
        ++entries;
    // The one entry is the folder Data.set; a second would be the temporary file left behind by
    // the failed rename.
    EXPECT_EQ(entries, 1);
}

TEST_F(SafeSaveTest, SavedFileKeepsItsModePlusOwnerWrite)
{
    prepare(100);
    // The mode given to the file before the save, and the one it must have afterwards.
    struct Case {
        mode_t before;
        mode_t after;
    };
#ifdef _WIN32
    // Windows keeps one read-only flag, shown in every class of the mode.
    const Case cases[] = {{0444, 0666}, {0666, 0666}};
#else
    // Only the permission bits carry over, never setuid, setgid or sticky.
    const Case cases[] = {{0640, 0640}, {0444, 0644}, {0600, 0600},
                          {04755, 0755}, {02750, 0750}, {01644, 0644}};
#endif
    // The save puts a new file in place of the old one, so the mode has to be carried over each
    // time. The read-only 0444 does not stop the save: replacing a file takes the right to write
    // to its folder, and the new file gains the owner's write bit, 0644.
    for (const Case c : cases) {
        ASSERT_EQ(chmod(dataFile().string().c_str(), c.before), 0);
        ASSERT_TRUE(data.saveFile()) << data.errorReason();
        struct stat info {};
        ASSERT_EQ(stat(dataFile().string().c_str(), &info), 0);
        // The mask 07777 includes setuid, setgid and sticky, so a bit carried over by mistake
        // would be seen.
        EXPECT_EQ(info.st_mode & 07777, c.after) << std::oct << c.before;
    }
    EXPECT_EQ(strayFiles(), std::vector<std::string>());
    // One load after all the saves shows that the content, too, survived them.
    ASSERT_TRUE(data.loadFile());
    EXPECT_STREQ(data.weapons.item(0)->name.text(), "changed");
}

TEST_F(SafeSaveTest, SaveThroughALinkReplacesTheFileItPointsTo)
{
#ifdef _WIN32
    // GTEST_SKIP returns from the test, and the rest is not compiled for Windows.
    GTEST_SKIP() << "links of Windows are not followed by the save";
#else
    prepare(100);
    // Data.set is a link to a file in another folder, the way a game may share its data.
    const std::filesystem::path real = root / "shared" / "Data.real";
    std::filesystem::create_directory(real.parent_path());
    // The real file has both another folder and another name, so a save that went by the name
    // Data.set would not hit it.
    std::filesystem::rename(dataFile(), real);
    std::filesystem::create_symlink(real, dataFile());
    ASSERT_TRUE(data.saveFile()) << data.errorReason();
    // Renaming the new file onto the path of the link would replace the link with a plain file and
    // leave the shared one outdated.
    EXPECT_TRUE(std::filesystem::is_symlink(dataFile()));
    EXPECT_EQ(std::filesystem::read_symlink(dataFile()), real);
    // The changed weapon name must have reached the real file.
    EXPECT_FALSE(readFile(real) == original);
    EXPECT_EQ(strayFiles(), std::vector<std::string>());
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(real.parent_path()))
        ++entries;
    // strayFiles has answered for the game's folder; the folder of the real file is counted
    // separately, because that is where the new content has to be written to be renamed into
    // place.
    EXPECT_EQ(entries, 1) << "a temporary file is left beside the real file";
    // Loads through the link, the way the game's path leads to the file.
    ASSERT_TRUE(data.loadFile()) << data.errorReason();
    EXPECT_STREQ(data.weapons.item(0)->name.text(), "changed");
#endif
}

TEST_F(SafeSaveTest, SaveCreatesAMissingFile)
{
    prepare(100);
    // Without an old file there is no mode to carry over and nothing to replace, and the save
    // still has to succeed.
    std::filesystem::remove(dataFile());
    ASSERT_TRUE(data.saveFile()) << data.errorReason();
    EXPECT_STREQ(data.errorReason(), "");
    EXPECT_TRUE(std::filesystem::exists(dataFile()));
}

TEST_F(SafeSaveTest, ReadOnlyFolderRefusesTheSave)
{
#ifdef _WIN32
    GTEST_SKIP() << "the read-only flag of a Windows folder does not stop writing into it";
#endif
    // Root is not held back by permission bits, so the save would succeed and the test would fail
    // for no fault of the code.
    if (runningAsRoot())
        GTEST_SKIP() << "root writes into a read-only folder";
    prepare(100);
    // Takes only the owner's write bit from the folder. The file in it stays writable, so it is
    // the creation of a new file that fails.
    std::filesystem::permissions(dataFile().parent_path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // EXPECT and not ASSERT, so that the test goes on to give the folder its write bit back even
    // if the save succeeded.
    EXPECT_FALSE(data.saveFile());
    // Given back before the checks, as files in a folder without this bit could not be removed
    // when the test folder is cleared away.
    std::filesystem::permissions(dataFile().parent_path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    expectUntouched("cannot create a temporary file beside it: Permission denied");
}

} // namespace
