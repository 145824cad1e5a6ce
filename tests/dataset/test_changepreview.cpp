#include "dataset/changepreview.h"

#include "dataset/dataset.h"
#include "dataset/recordfactory.h"

#include "vLib/vcodepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string cp1251(const std::string& utf8)
{
    std::string bytes;
    EXPECT_TRUE(utf8ToCp1251(utf8, bytes).ok()) << utf8;
    return bytes;
}

struct NameCase {
    const char* before; // UTF-8
    const char* after;  // code page 1251 bytes, as the import reads them back
    bool garbled;
};

// Names of a Cyrillic game after a spreadsheet read the export in one code page and saved it
// in another, made by converting the names as those programs do: the code page 1251 bytes read
// in code page 1252 and written in ASCII with the accents dropped; the right letters written
// in code page 1252, each a '?'; the UTF-8 export read in code page 1252 and written in code
// page 1251, each byte a '?' unless that code page holds it. Beside them honest renames, which
// are never taken for an accident.
const NameCase nameCases[] = {
    {"Пистолет 14", "Ienoieao 14", true},
    {"Автомат Калашникова", "Aaoiiao Eaeaoieeiaa", true},
    {"Щит", "Ueo", true},
    {"Жужжалка «Ж»", "AEoaeaeaeea <<AE>>", true},
    {"Пулемёт №2", "Ioeai,o 12", true},
    {"Ёлка-3", "?eea-3", true},
    {"Броня X-5", "Adiiy X-5", true},
    {"Пистолет 14", "???????? 14", true},
    {"Жужжалка «Ж»", "???????? \xAB?\xBB", true},
    {"Пулемёт №2", "??????? ?2", true},
    {"Пистолет 14", "???????\x82???\xBB?\xB5?\x82 14", true},
    {"Щит", "?\xA9???\x82", true},
    {"Хижина", "?????\xB6?????\xB0", true},
    {"Пистолет 14", "???????????????? 14", true},
    // Honest renames.
    {"Пистолет 14", "Pistolet 14", false},
    {"Пистолет 14", "Pistol 14", false},
    {"Пистолет 14", "\xCF\xE8\xF1\xF2\xEE\xEB\xE5\xF2 15", false},
    {"Пистолет 14", "Ienoieao 15", false},
    {"Щит", "Shchit", false},
    {"Хижина", "?\xE8\xE6\xE8\xED\xE0", false},
    {"Автомат", "AK-47", false},
    {"Броня X-5", "Adiiy X-6", false},
    {"Pistol", "????", false},
    {"Pistol 14", "Pistol 15", false},
    {"", "Pistol", false},
};
}

TEST(ChangePreview, TellsNamesGarbledByACodePageFromHonestRenames)
{
    for (const NameCase& c : nameCases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + cp1251ToUtf8(c.after));
        EXPECT_EQ(looksGarbled(cp1251(c.before), c.after), c.garbled);
    }
}

TEST(ChangePreview, ReadsANameOnlyUpToItsZeroByte)
{
    EXPECT_TRUE(looksGarbled(cp1251("Щит") + std::string("\0\xD9", 2), "Ueo"));
    EXPECT_FALSE(looksGarbled(std::string("AB\0\xD9", 4), "AB"));
}

class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const RecordKind kind : {RecordKind::Weapon, RecordKind::Unit}) {
            for (uint32_t i = 0; i < 10; ++i) {
                GameRecord* record = createRecord(kind);
                record->id = 100 + i;
                record->name = cp1251("Пистолет " + std::to_string(i)).c_str();
                data_.list(kind).add(record);
            }
        }
    }
    CellChange rename(uint32_t index, const std::string& bytes)
    {
        return nameChange(RecordKind::Weapon, index, *data_.weapons.item(index), bytes);
    }
    CellChange parameter(RecordKind kind, uint32_t index, uint32_t value)
    {
        return parameterChange(kind, index, *data_.list(kind).item(index), 0, value);
    }

    DataSet data_;
};

// Counts by kind, the names listed first, and the suspicion: one garbled name, or more than a
// few names at once, whatever they become.
TEST_F(Preview, CountsKindsListsNamesFirstAndSuspectsTheEncoding)
{
    const std::vector<CellChange> changes = {
        parameter(RecordKind::Unit, 3, 9),    parameter(RecordKind::Weapon, 1, 7),
        parameter(RecordKind::Weapon, 1, 8),  rename(2, "Pistol 2"),
        parameter(RecordKind::Weapon, 4, 6),  rename(5, cp1251("Револьвер")),
    };
    const ChangePreview preview(changes);
    ASSERT_EQ(preview.kinds().size(), 2u);
    EXPECT_EQ(preview.kinds()[0].kind, RecordKind::Weapon);
    EXPECT_EQ(preview.kinds()[0].cells, 5u);
    EXPECT_EQ(preview.kinds()[0].records, 4u);
    EXPECT_EQ(preview.kinds()[1].kind, RecordKind::Unit);
    EXPECT_EQ(preview.kinds()[1].cells, 1u);
    EXPECT_EQ(preview.kinds()[1].records, 1u);
    EXPECT_EQ(preview.order(), (std::vector<std::size_t>{3, 5, 0, 1, 2, 4}));
    EXPECT_EQ(preview.namesChanged(), 2u);
    EXPECT_FALSE(preview.suspectsEncoding());

    EXPECT_TRUE(ChangePreview({parameter(RecordKind::Weapon, 0, 1), rename(7, "Ienoieao 7")}).suspectsEncoding());

    std::vector<CellChange> renames;
    for (uint32_t i = 0; i < ChangePreview::fewNames; ++i)
        renames.push_back(rename(i, "Pistol " + std::to_string(i)));
    EXPECT_FALSE(ChangePreview(renames).suspectsEncoding());
    renames.push_back(rename(ChangePreview::fewNames, "Pistol"));
    EXPECT_TRUE(ChangePreview(renames).suspectsEncoding());
    EXPECT_EQ(encodingWarning(37), "37 names change \xE2\x80\x94 the file may have been saved in another encoding");
    EXPECT_EQ(encodingWarning(1), "1 name changes \xE2\x80\x94 the file may have been saved in another encoding");
}
