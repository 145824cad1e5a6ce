/*
 * Checks how vCodePageStream tells 866 text from 1251 text by counting the letters that pass
 * through it in both readings at once. Most tests write bytes to a temporary file, read it to the
 * end through the fixture and then compare the totals, the counts per letter or the verdict. The
 * last one sends bytes the other way and checks that writes are counted as well.
 */
#include "tests/vLib/cyrillictext.h"
#include "tests/support/fixturefile.h"
#include "tests/support/tempfolder.h"
#include "vLib/vcdstrm.h"
#include "vLib/vfilestrm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A few hundred letters of ordinary Russian prose.
const char russianProse[] =
    "Когда наступает осень, в нашем городе начинаются долгие дожди. Люди спешат по улицам "
    "под зонтами, а деревья в парке становятся золотыми и красными. Дети возвращаются в "
    "школу, и по утрам слышны их голоса. Вечером в окнах загорается свет, и в домах пахнет "
    "горячим чаем и свежим хлебом. Старики сидят у печи и рассказывают внукам истории о "
    "своей молодости, о войне и о работе на заводе. Зима придет скоро, но пока мы радуемся "
    "теплым дням и последним цветам в саду.";

class CodePageStream : public testing::Test {
protected:
    // A new code-page stream that has read all of bytes, line by line, from a file.
    vCodePageStream& readAll(const std::string& bytes)
    {
        EXPECT_TRUE(file.openRead(writeFixture(folder / "text.txt", bytes).c_str()));
        // A new stream for each call starts the counters at zero, so the cases of one test don't
        // add up. The reference returned by an earlier call is dead after this.
        stream = std::make_unique<vCodePageStream>(&file);
        stream->setUnixLineMode(true);
        vString line;
        // The lines themselves are dropped; reading them to the end is what fills the counters.
        while (stream->readLine(line, 0)) {
        }
        return *stream;
    }

    TempFolder folder;
    vFileStream file;
    // Holds the address of file, so it is declared after it and destroyed before it.
    std::unique_ptr<vCodePageStream> stream;
};

TEST_F(CodePageStream, Verdicts)
{
    struct Case {
        const char* name;
        std::string bytes;
        int32_t dosTotal; // -1: not checked
        int32_t winTotal;
        bool oem;
    };
    // The totals follow from the byte ranges. Привет in 866 is 8F E0 A8 A2 A5 E2: six letters
    // there, but only E0 and E2 are letters in 1251. In 1251 it is CF F0 E8 E2 E5 F2, of which E8,
    // E2 and E5 are also letters in 866. With equal totals of 100 the verdict stays with 1251.
    const Case cases[] = {
        {"ascii", "[Parameter1]\r\nName=Speed\r\n", 0, 0, false},
        {"short 866", encode("Привет", CodePage::dos866), 6, 2, true},
        {"short 1251", encode("Привет", CodePage::win1251), 3, 6, false},
        {"equal totals", std::string(100, char(0xE2)), 100, 100, false},
        // Past 100 letters the distances decide: read as 866 the bytes are all Т, which is
        // nearer the usual frequencies than the В they are as 1251.
        {"101 letters in both", std::string(101, char(0xE2)), 101, 101, true},
        {"prose in 1251", encode(russianProse, CodePage::win1251), -1, -1, false},
        {"prose in 866", encode(russianProse, CodePage::dos866), -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vCodePageStream& s = readAll(c.bytes);
        if (c.dosTotal >= 0) {
            EXPECT_EQ(s.dosTotal(), c.dosTotal);
            EXPECT_EQ(s.winTotal(), c.winTotal);
        } else {
            // Both totals must pass 100, or the prose would not reach the comparison by distances.
            EXPECT_GT(s.dosTotal(), 100);
            EXPECT_GT(s.winTotal(), 100);
        }
        EXPECT_EQ(s.isOemText(), c.oem);
    }
}

TEST_F(CodePageStream, EachByteCountsAsItsLetterInEachReading)
{
    struct Case {
        unsigned char byte;
        // Both cases of a letter share an index: in 866, 0x80 (А) and 0xA0 (а) are both 0. Ё and ё
        // have none, so 0xF0 and 0xF1 count only as the 1251 letters р and с.
        int dosLetter; // index in А..Я, -1: not counted
        int winLetter;
    };
    const Case cases[] = {
        {'A', -1, -1},  {0x7F, -1, -1}, {0x80, 0, -1},  {0x9F, 31, -1}, {0xA0, 0, -1},
        {0xAF, 15, -1}, {0xB0, -1, -1}, {0xB8, -1, -1}, {0xBF, -1, -1}, {0xC0, -1, 0},
        {0xDF, -1, 31}, {0xE0, 16, 0},  {0xEF, 31, 15}, {0xF0, -1, 16}, {0xF1, -1, 17},
        {0xFF, -1, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte " << std::hex << unsigned(c.byte));
        vCodePageStream& s = readAll(std::string(1, char(c.byte)));
        EXPECT_EQ(s.dosTotal(), c.dosLetter < 0 ? 0 : 1);
        EXPECT_EQ(s.winTotal(), c.winLetter < 0 ? 0 : 1);
        // Going through the whole alphabet also shows that no other letter was raised by the byte.
        for (uint32_t i = 0; i < vCodePageStream::letterCount; ++i) {
            EXPECT_EQ(s.dosCount(i), int(i) == c.dosLetter ? 1 : 0) << i;
            EXPECT_EQ(s.winCount(i), int(i) == c.winLetter ? 1 : 0) << i;
        }
    }
}

TEST_F(CodePageStream, SeekZeroesTheCountersAndTheFileReadsAgain)
{
    const std::string text = encode("Скорость\nДальность\n", CodePage::dos866);
    vCodePageStream& s = readAll(text);
    const int32_t dos = s.dosTotal();
    // Eight letters and nine; the line ends add nothing.
    ASSERT_EQ(dos, 17);
    EXPECT_EQ(s.seek(0, 0), 0);
    EXPECT_EQ(s.dosTotal(), 0);
    EXPECT_EQ(s.winTotal(), 0);
    // With no letters counted the verdict falls back to not OEM.
    EXPECT_FALSE(s.isOemText());
    vString line;
    while (s.readLine(line, 0)) {
    }
    // The second pass must give 17 again, not 34.
    EXPECT_EQ(s.dosTotal(), dos);
    EXPECT_TRUE(s.isOemText());
}

TEST_F(CodePageStream, EndOfFileShowsOnTheCodePageStreamOnly)
{
    vCodePageStream& s = readAll("a\nlast line");
    // The last line has no line end, so reading it runs into the end of the file. That state must
    // stay on the outer stream and not show as an error on the file beneath.
    EXPECT_TRUE(s.isEndOfFile());
    EXPECT_FALSE(file.hasError());
}

TEST_F(CodePageStream, WrittenBytesCountOnlyWhenTheWriteSucceeds)
{
    ASSERT_TRUE(file.openWrite((folder / "out.txt").c_str()));
    vCodePageStream s(&file);
    const std::string word = encode("Привет", CodePage::dos866);
    EXPECT_TRUE(s.writeBytes(word.data(), uint32_t(word.size())));
    // The same totals as when this word is read from a file.
    EXPECT_EQ(s.dosTotal(), 6);
    EXPECT_EQ(s.winTotal(), 2);

    // Open for reading only, the device refuses the bytes, also for root.
    ASSERT_TRUE(file.openRead(writeFixture(folder / "readonly.txt", "").c_str()));
    const std::string big(70000, char(0x80)); // more than the buffer: reaches the device
    EXPECT_FALSE(s.writeBytes(big.data(), uint32_t(big.size())));
    EXPECT_EQ(s.errorCode(), erWrite);
    // 0x80 is a letter in 866, so counting the refused bytes would have made this 70006.
    EXPECT_EQ(s.dosTotal(), 6);
}

} // namespace
