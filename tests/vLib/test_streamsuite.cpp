// The behaviours every stream shares, run over a file stream and over the pipe and the
// code-page stream laid on one.
#include "tests/support/fixturefile.h"
#include "tests/support/tempfolder.h"
#include "vLib/vcdstrm.h"
#include "vLib/vfilestrm.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Picks the stream that open() hands out: file is the bare vFileStream, the other two wrap that
// same object.
enum class Kind { file, pipe, codePage };

// Each TEST_P below runs once per Kind. A test drives the stream returned by open(), while the
// member file stays reachable for checks beneath a wrapper.
class StreamSuite : public testing::TestWithParam<Kind> {
protected:
    // The stream under test over a file holding content, opened with mode.
    vStream& open(const std::string& content, uint32_t mode = vFileStream::modeRead)
    {
        // The fixture is written before the stream opens it, so a test that opens for writing also
        // starts from an existing file.
        writeFixture(folder / "data.bin", content);
        EXPECT_TRUE(file.open((folder / "data.bin").c_str(), mode));
        if (GetParam() == Kind::pipe)
            wrapper = std::make_unique<vPipeStream>(&file);
        else if (GetParam() == Kind::codePage)
            wrapper = std::make_unique<vCodePageStream>(&file);
        // The wrapper stays null for Kind::file, so the caller then works on file directly.
        return wrapper ? *wrapper : file;
    }
    // Errors must show on the stream the caller uses, never stay behind on the file.
    void expectInnerClear()
    {
        // Without a wrapper the stream under test is file itself, where an expected error rightly
        // stays, so there is nothing to check.
        if (wrapper) {
            EXPECT_FALSE(file.hasError()) << std::hex << file.errorCode();
        }
    }

    TempFolder folder;
    vFileStream file;
    // Holds a pointer to file. Being declared after file, it is destroyed first and never outlives
    // what it points to.
    std::unique_ptr<vStream> wrapper;
};

TEST_P(StreamSuite, ReadSomeGivesWhatThereIsThenEndOfFile)
{
    vStream& s = open("0123456789");
    char buffer[100];
    EXPECT_EQ(s.readSome(buffer, 100), 10u);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    // Overwrites the '0' of the first read, so the zero found below must come from the second
    // readSome, which clears the buffer even when it delivers nothing.
    buffer[0] = 'x';
    EXPECT_EQ(s.readSome(buffer, 100), 0u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_TRUE(s.isEndOfFile());
    expectInnerClear();
}

TEST_P(StreamSuite, ShortReadExactFailsAndLeavesTheRestZero)
{
    vStream& s = open("abc");
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_FALSE(s.readExact(buffer, 4));
    // The explicit length 4 keeps the final zero in the comparison. As the buffer started out full
    // of 'x', that zero was written by readExact.
    EXPECT_EQ(std::string(buffer, 4), std::string("abc\0", 4));
    EXPECT_TRUE(s.isEndOfFile());
    expectInnerClear();
}

TEST_P(StreamSuite, ReadLineInBothLineModes)
{
    struct Case {
        bool unixLines;
        const char* first;
    };
    // The same 13 bytes are read in both modes. Only the first line differs: "a\r\r\n" loses both
    // carriage returns normally and keeps them in Unix line mode.
    for (const Case c : {Case{false, "a"}, Case{true, "a\r\r"}}) {
        vStream& s = open(std::string("a\r\r\nb\0c\n\nlast", 13));
        s.setUnixLineMode(c.unixLines);
        vString line;
        EXPECT_TRUE(s.readLine(line, 0));
        EXPECT_STREQ(line.text(), c.first);
        EXPECT_TRUE(s.readLine(line, 0)); // a zero byte ends the line
        EXPECT_STREQ(line.text(), "b");
        EXPECT_TRUE(s.readLine(line, 0));
        EXPECT_STREQ(line.text(), "c");
        EXPECT_TRUE(s.readLine(line, 0));
        EXPECT_STREQ(line.text(), "");
        // The last line has no terminator: readLine returns false but still delivers the text, so
        // a caller must look at the line before giving up.
        EXPECT_FALSE(s.readLine(line, 0));
        EXPECT_STREQ(line.text(), "last");
        EXPECT_TRUE(s.isEndOfFile());
        expectInnerClear();
        // Drops the wrapper before closing the file it points to. The next round then opens the
        // same file object afresh.
        wrapper.reset();
        file.close();
    }
}

TEST_P(StreamSuite, PositionSizeAndSeek)
{
    vStream& s = open("0123456789");
    char c = 0;
    ASSERT_TRUE(s.readByte(c));
    ASSERT_TRUE(s.readByte(c));
    EXPECT_EQ(s.tell(), 2);
    EXPECT_EQ(s.size(), 10);
    // Asking for the size must not move the position, so tell() gives 2 as before.
    EXPECT_EQ(s.tell(), 2);
    EXPECT_EQ(s.seek(7, 0), 7);
    ASSERT_TRUE(s.readByte(c));
    EXPECT_EQ(c, '7');
    // The second argument 1 counts from the current position: after reading '7' that is 8, and 8 -
    // 2 = 6.
    EXPECT_EQ(s.seek(-2, 1), 6);
    ASSERT_TRUE(s.readByte(c));
    EXPECT_EQ(c, '6');
    // The position is 7 here, so -20 would lead to -13, before the start. The result is negative
    // and the error is erSeek.
    EXPECT_LT(s.seek(-20, 1), 0);
    EXPECT_EQ(s.errorCode(), erSeek);
    expectInnerClear();
}

TEST_P(StreamSuite, SeekAfterEndOfFileReadsAgain)
{
    vStream& s = open("xyz");
    char buffer[8];
    EXPECT_EQ(s.readSome(buffer, 8), 3u);
    EXPECT_EQ(s.readSome(buffer, 8), 0u);
    ASSERT_TRUE(s.isEndOfFile());
    // A successful seek clears the end-of-file state. Without that, the read below could not
    // deliver the three bytes again.
    EXPECT_EQ(s.seek(0, 0), 0);
    EXPECT_FALSE(s.hasError());
    EXPECT_EQ(s.readSome(buffer, 8), 3u);
    EXPECT_EQ(std::string(buffer, 3), "xyz");
}

TEST_P(StreamSuite, WritesReachTheFileOnClose)
{
    vStream& s = open("old content", vFileStream::modeWrite);
    EXPECT_TRUE(s.writeString(vString("")));
    EXPECT_TRUE(s.writeInt32(0x04030201u));
    EXPECT_TRUE(s.writeBytes("xyz", 3));
    EXPECT_TRUE(s.writeLineEnd());
    s.setUnixLineMode(true);
    EXPECT_TRUE(s.writeLineEnd());
    // 14 bytes: 4 from writeString, 4 from the integer, 3 for "xyz", 2 for "\r\n" and 1 for "\n"
    // in Unix line mode.
    EXPECT_EQ(s.tell(), 14);
    EXPECT_TRUE(s.close());
    // Closing the wrapper must close the file beneath it too, not just flush into it.
    EXPECT_EQ(file.handle(), -1);
    // The integer lies in the file with its lowest byte first, so 0x04030201 reads as 1, 2, 3, 4.
    EXPECT_EQ(readFixture(folder / "data.bin"), std::string("\0\0\0\0\1\2\3\4xyz\r\n\n", 14));
}

TEST_P(StreamSuite, FlushAfterReadingWritesNothingAndKeepsThePosition)
{
    vStream& s = open("0123456789", vPlatform::modeReadWrite);
    char c = 0;
    ASSERT_TRUE(s.readByte(c));
    ASSERT_TRUE(s.readByte(c));
    EXPECT_TRUE(s.flush(-1));
    EXPECT_EQ(s.tell(), 2);
    ASSERT_TRUE(s.readByte(c));
    EXPECT_EQ(c, '2');
    EXPECT_TRUE(s.flush(-1));
    EXPECT_TRUE(s.writeBytes("AB", 2)); // after a flush, writing needs no seek
    EXPECT_TRUE(s.close());
    // Three bytes were read in all, so "AB" replaces '3' and '4' and the rest stays.
    EXPECT_EQ(readFixture(folder / "data.bin"), "012AB56789");
}

TEST_P(StreamSuite, WriteStraightAfterReadingLandsAtThePosition)
{
    // No seek between the read and the write: the bytes belong at the logical position,
    // inside or at the end of what was read ahead.
    struct Case {
        uint32_t read;
        const char* expected;
    };
    // Reading 2 bytes puts "AB" over '2' and '3'; reading 9 overwrites '9' and grows the file by
    // one; reading all 10 appends both.
    for (const Case c : {Case{2, "01AB456789"}, Case{9, "012345678AB"}, Case{10, "0123456789AB"}}) {
        vStream& s = open("0123456789", vPlatform::modeReadWrite);
        char buffer[10];
        ASSERT_TRUE(s.readExact(buffer, c.read));
        EXPECT_TRUE(s.writeBytes("AB", 2));
        EXPECT_EQ(s.tell(), c.read + 2);
        EXPECT_TRUE(s.close());
        EXPECT_EQ(readFixture(folder / "data.bin"), c.expected) << "after reading " << c.read;
        wrapper.reset();
    }
}

TEST_P(StreamSuite, FailedWriteShowsOnTheStream)
{
    // The file is open for reading only: the device refuses the write, also for root.
    vStream& s = open("");
    // The error is expected from writeBytes itself, without a flush or close, so the block has to
    // be too large to just wait in a buffer.
    const std::string big(70000, 'w');
    EXPECT_FALSE(s.writeBytes(big.data(), uint32_t(big.size())));
    EXPECT_EQ(s.errorCode(), erWrite);
    expectInnerClear();
}

TEST_P(StreamSuite, CopyFromTheStream)
{
    vStream& s = open("copied bytes");
    vFileStream target;
    ASSERT_TRUE(target.openWrite((folder / "copy.bin").c_str()));
    // The length -1 copies up to the end of the source.
    EXPECT_TRUE(target.copyFrom(s, -1));
    EXPECT_TRUE(target.close());
    EXPECT_EQ(readFixture(folder / "copy.bin"), "copied bytes");

    EXPECT_EQ(s.seek(0, 0), 0);
    ASSERT_TRUE(target.openWrite((folder / "copy.bin").c_str()));
    // Only 12 of the 20 bytes exist. The copy fails, and the end of file shows on the target, not
    // on the source.
    EXPECT_FALSE(target.copyFrom(s, 20));
    EXPECT_TRUE(target.isEndOfFile());
    EXPECT_FALSE(s.hasError()); // the copy took the end of file over
    expectInnerClear();
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamSuite,
                         testing::Values(Kind::file, Kind::pipe, Kind::codePage),
                         [](const testing::TestParamInfo<Kind>& info) {
                             // GoogleTest appends these names to the test names, so they must be
                             // unique and free of spaces or punctuation.
                             switch (info.param) {
                             case Kind::pipe:
                                 return "Pipe";
                             case Kind::codePage:
                                 return "CodePage";
                             default:
                                 return "File";
                             }
                         });

} // namespace
