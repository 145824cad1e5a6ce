/*
 * Covers buffered streams twice: vFileStream on real files in a temporary folder, and DeviceStream
 * on data in memory, where fills, seeks and writes of the device can be counted. The file half
 * checks what reaches the disk, the stored formats and how failures are reported. The device half
 * checks when the buffer may answer by itself and when the device must be called. Both rely on the
 * error state kept in the stream, which blocks later transfers until a fresh open or a successful
 * seek clears it.
 */
#include "tests/vLib/devicestream.h"
#include "tests/support/filemode.h"
#include "tests/support/fixturefile.h"
#include "tests/support/injectedfailure.h"
#include "tests/support/tempfolder.h"
#include "vLib/vfilestrm.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class FileStreamTest : public testing::Test {
protected:
    // A file of the test's folder holding content; returns its path.
    std::string file(const std::string& name, const std::string& content)
    {
        return writeFixture(temp / name, content);
    }

    TempFolder temp;
    // Initialised from temp, so it must stay declared after it: members are built in the order of
    // their declaration.
    const fs::path folder = temp.path();
};

TEST_F(FileStreamTest, ReadSomeThenEndOfFile)
{
    vFileStream stream;
    ASSERT_TRUE(stream.openRead(file("ten", "0123456789").c_str()));
    char buffer[100];
    EXPECT_EQ(stream.readSome(buffer, 100), 10u);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(stream.readSome(buffer, 100), 0u);
    EXPECT_TRUE(stream.isEndOfFile());
    // The first read left '0' here, so the read at the end of the file did clear the caller's
    // buffer.
    EXPECT_EQ(buffer[0], 0);
    EXPECT_STREQ(stream.errorText(), stream.fileName().text());
}

TEST_F(FileStreamTest, ReadExactShortLeavesTheRestZero)
{
    vFileStream stream;
    ASSERT_TRUE(stream.openRead(file("three", "abc").c_str()));
    // Filled beforehand, so that the zero in the last byte can only come from readExact.
    char bytes[4] = {'x', 'x', 'x', 'x'};
    EXPECT_FALSE(stream.readExact(bytes, 4));
    EXPECT_EQ(std::string(bytes, 3), "abc");
    EXPECT_EQ(bytes[3], 0);
}

TEST_F(FileStreamTest, OpenFailureAndAStreamInErrorTransfersNothing)
{
    vFileStream stream;
    const std::string missing = (folder / "missing").string();
    EXPECT_FALSE(stream.openRead(missing.c_str()));
    EXPECT_EQ(stream.errorCode(), erOpen);
    EXPECT_STREQ(stream.errorText(), missing.c_str());
    EXPECT_EQ(stream.errorValue(), 0);
    EXPECT_NE(stream.systemError(), 0);

    // Opening again also clears the erOpen left by the failed attempt; otherwise this stream could
    // not be reused.
    ASSERT_TRUE(stream.openWrite(file("out", "").c_str()));
    // A pending read error stops writes as well. The file stays empty after close, which shows
    // that the refused bytes were not kept in the buffer either.
    stream.setError(erRead, nullptr, 0);
    EXPECT_FALSE(stream.writeBytes("abc", 3));
    char c;
    EXPECT_FALSE(stream.readByte(c));
    stream.close();
    EXPECT_EQ(readFixture((folder / "out").string()), "");
}

TEST_F(FileStreamTest, ReadLineModes)
{
    const std::string path = file("lines", "a\r\r\nb");
    vFileStream stream;
    vString line;
    ASSERT_TRUE(stream.openRead(path.c_str()));
    EXPECT_TRUE(stream.readLine(line, 0));
    EXPECT_STREQ(line.text(), "a");
    // The last line has no line feed, so the result is false although the text was delivered. A
    // loop that stops on false without looking at line would lose it.
    EXPECT_FALSE(stream.readLine(line, 0));
    EXPECT_STREQ(line.text(), "b");
    EXPECT_TRUE(stream.isEndOfFile());

    ASSERT_TRUE(stream.openRead(path.c_str()));
    stream.setUnixLineMode(true);
    EXPECT_TRUE(stream.readLine(line, 0));
    // In this mode the line feed alone ends a line and carriage returns stay in the text; by
    // default those before the line feed are dropped.
    EXPECT_STREQ(line.text(), "a\r\r");
}

TEST_F(FileStreamTest, ReadLineStopsAtZeroAndAtTheLimit)
{
    vFileStream stream;
    vString line;
    // The length is passed because a zero byte lies inside the text; built from the bare literal,
    // the string would end after "ab".
    ASSERT_TRUE(stream.openRead(file("zero", std::string("ab\0cd\n", 6)).c_str()));
    EXPECT_TRUE(stream.readLine(line, 0));
    EXPECT_STREQ(line.text(), "ab");
    EXPECT_TRUE(stream.readLine(line, 0));
    EXPECT_STREQ(line.text(), "cd");

    ASSERT_TRUE(stream.openRead(file("long", "abcdef\n").c_str()));
    EXPECT_FALSE(stream.readLine(line, 3));
    EXPECT_EQ(stream.errorCode(), erRead);
}

TEST_F(FileStreamTest, StringsAndIntegersRoundTrip)
{
    const std::string path = file("formats", "");
    vFileStream stream;
    ASSERT_TRUE(stream.openWrite(path.c_str()));
    EXPECT_TRUE(stream.writeString(vString()));
    EXPECT_TRUE(stream.writeString(vString("hello")));
    EXPECT_TRUE(stream.writeInt32(0x01020304u));
    EXPECT_TRUE(stream.writeLineEnd());
    vObject failed;
    failed.setError(erWrite, "x.set", -3);
    EXPECT_TRUE(failed.write(stream));
    ASSERT_TRUE(stream.close());
    // Strings are stored as a 32-bit length, low byte first, followed by the bytes without a
    // terminator. The sum is 4 for the empty string, 4 + 5 for "hello", 4 for the integer and 2
    // for the line end: 19. The error record written behind them is checked by reading it back.
    EXPECT_EQ(readFixture(path).substr(0, 19),
              std::string("\0\0\0\0\5\0\0\0hello\4\3\2\1\r\n", 19));

    ASSERT_TRUE(stream.openRead(path.c_str()));
    vString s("stale");
    uint32_t v = 0;
    EXPECT_TRUE(stream.readString(s, 0));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_TRUE(stream.readString(s, 0));
    EXPECT_STREQ(s.text(), "hello");
    EXPECT_TRUE(stream.readInt32(v));
    EXPECT_EQ(v, 0x01020304u);
    // Skips the two bytes of the line end, so that the read starts exactly at the error record.
    stream.seek(2, 1);
    vObject restored;
    EXPECT_TRUE(restored.read(stream));
    EXPECT_EQ(restored.errorCode(), erWrite);
    EXPECT_EQ(restored.errorValue(), -3);
    EXPECT_STREQ(restored.errorText(), "x.set");
}

TEST_F(FileStreamTest, ReadStringRefusesTooLongAndHugeLengths)
{
    vFileStream stream;
    ASSERT_TRUE(stream.openRead(file("five", std::string("\5\0\0\0hello", 9)).c_str()));
    vString s;
    // The limit has to exceed the length: five characters do not pass a limit of 5.
    EXPECT_FALSE(stream.readString(s, 5));
    EXPECT_EQ(stream.errorCode(), erRead);
    EXPECT_EQ(stream.errorValue(), 5);

    // A length of 0xFFFFFFFF with three bytes behind it; adding one for a terminator would wrap it
    // to 0 in 32 bits. The literal is split because a, b and c are hex digits and would join the
    // last escape.
    ASSERT_TRUE(stream.openRead(file("huge", std::string("\xFF\xFF\xFF\xFF" "abc", 7)).c_str()));
    EXPECT_FALSE(stream.readString(s, 0));
    EXPECT_TRUE(s.isEmpty());
}

TEST_F(FileStreamTest, LargeWriteAndWriteAfterReadWithSeek)
{
    const std::string path = file("big", "");
    const std::string data(65536 * 2 + 100, 'z');
    vFileStream stream;
    ASSERT_TRUE(stream.openWrite(path.c_str()));
    EXPECT_TRUE(stream.writeBytes(data.data(), uint32_t(data.size())));
    // Of the 131172 bytes, two full pieces of 65536 are on disk and the last 100 are still
    // buffered. size() and tell() must count those too, although the file system does not see them
    // yet.
    EXPECT_EQ(fs::file_size(path), 65536u * 2);
    EXPECT_EQ(stream.size(), int64_t(data.size()));
    EXPECT_EQ(stream.tell(), int64_t(data.size()));
    ASSERT_TRUE(stream.close());
    EXPECT_EQ(readFixture(path), data);

    const std::string small = file("small", "abcdef");
    ASSERT_TRUE(stream.open(small.c_str(), vFileStream::modeRead | 0x2));
    char two[2];
    ASSERT_TRUE(stream.readExact(two, 2));
    // Reading two bytes may have pulled the whole file into the buffer. Seeking to the current
    // position between the read and the write makes "XY" land at offset 2, not behind the bytes
    // read ahead.
    stream.seek(stream.tell(), 0);
    EXPECT_TRUE(stream.writeBytes("XY", 2));
    char next = 0;
    EXPECT_TRUE(stream.readByte(next));
    EXPECT_EQ(next, 'e');
    ASSERT_TRUE(stream.close());
    EXPECT_EQ(readFixture(small), "abXYef");
}

TEST_F(FileStreamTest, SeekOutsideTheBufferAndFromTheEnd)
{
    const std::string data(70000, 'a');
    const std::string path = file("seek", data + "END");
    vFileStream stream;
    ASSERT_TRUE(stream.openRead(path.c_str()));
    char c;
    stream.readByte(c);
    // The file has 70003 bytes, so three back from the end is 70000, far from the byte just read.
    EXPECT_EQ(stream.seek(-3, 2), 70000);
    char end[3];
    ASSERT_TRUE(stream.readExact(end, 3));
    EXPECT_EQ(std::string(end, 3), "END");
    EXPECT_EQ(stream.seek(69999, 0), 69999);
    EXPECT_TRUE(stream.readByte(c));
    EXPECT_EQ(c, 'a');
    // A failed seek returns a negative value and records the requested offset as the error value.
    EXPECT_LT(stream.seek(-10, 0), 0);
    EXPECT_EQ(stream.errorCode(), erSeek);
    EXPECT_EQ(stream.errorValue(), -10);
}

TEST_F(FileStreamTest, ReadOnlyFileOpenedForWritingGainsOnlyOwnerWrite)
{
    const std::string path = file("readonly", "old content");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    vFileStream stream;
    ASSERT_TRUE(stream.openWrite(path.c_str()));
    EXPECT_TRUE(stream.writeBytes("new", 3));
    ASSERT_TRUE(stream.close());
    // Opening for writing also truncates: nothing of the longer old content is left behind the
    // three new bytes.
    EXPECT_EQ(readFixture(path), "new");
    EXPECT_EQ(permissionBits(path), readOnlyMadeOwnerWritable);
}

TEST_F(FileStreamTest, CopyFrom)
{
    vFileStream source, target;
    const std::string out = file("copy", "");
    ASSERT_TRUE(source.openRead(file("empty", "").c_str()));
    ASSERT_TRUE(target.openWrite(out.c_str()));
    // A count of -1 copies up to the end of the source, so an empty source is a success.
    EXPECT_TRUE(target.copyFrom(source, -1));
    ASSERT_TRUE(target.close());
    EXPECT_EQ(readFixture(out), "");

    const std::string data(10000, 'c');
    ASSERT_TRUE(source.openRead(file("data", data).c_str()));
    ASSERT_TRUE(target.openWrite(out.c_str()));
    EXPECT_TRUE(target.copyFrom(source, -1));
    // Reaching the end is how such a copy finishes, so it must not stay behind as an error in the
    // source.
    EXPECT_FALSE(source.hasError());
    ASSERT_TRUE(target.close());
    EXPECT_EQ(readFixture(out), data);

    ASSERT_TRUE(source.openRead(file("four", "1234").c_str()));
    ASSERT_TRUE(target.openWrite(out.c_str()));
    EXPECT_FALSE(target.copyFrom(source, 10));
    // With an explicit count, a source that ends early is a failure, and the target is the one
    // that carries the end-of-file error.
    EXPECT_TRUE(target.isEndOfFile());

    ASSERT_TRUE(source.openRead(file("four", "1234").c_str()));
    // The target was not closed after the failed copy. Opening it again has to start afresh, or
    // the result below would not be just "123".
    ASSERT_TRUE(target.openWrite(out.c_str()));
    EXPECT_TRUE(target.copyFrom(source, 3));
    ASSERT_TRUE(target.close());
    EXPECT_EQ(readFixture(out), "123");
}

TEST_F(FileStreamTest, FailedWriteOutIsReportedByClose)
{
    vFileStream stream;
    ASSERT_TRUE(stream.open((temp / "full").c_str(), 0x101));
    // Set up after the open, so that it strikes the write-out. The three bytes fit the buffer and
    // writeBytes succeeds, which leaves close() as the first call that can report the full disk;
    // its result must be checked.
    const InjectedFailure full(vPlatform::Operation::writeFile, ENOSPC);
    EXPECT_TRUE(stream.writeBytes("abc", 3)); // still in the buffer
    EXPECT_FALSE(stream.close());
    EXPECT_EQ(stream.systemError(), ENOSPC);
}

// Only regular files open, and what is there is judged on the open descriptor: nothing in
// the place of a file blocks the open.
TEST_F(FileStreamTest, WhatIsNoRegularFileIsRefused)
{
    fs::create_directory(folder / "folder");
    std::vector<std::string> paths = {temp / "folder"};
#ifndef _WIN32
    // By POSIX rules, a plain blocking open of a FIFO for reading waits for a writer. There is
    // none here, so a regression would show as a hang.
    ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);
    paths.push_back(temp / "fifo");
    paths.push_back("/dev/null");
#endif
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        vFileStream stream;
        EXPECT_FALSE(stream.openRead(path.c_str()));
        EXPECT_EQ(stream.errorCode(), uint32_t(erOpen));
#ifndef _WIN32
        EXPECT_EQ(stream.systemError(), vPlatform::errorNotRegularFile);
#endif
        EXPECT_EQ(stream.handle(), -1);
    }
}

TEST(DeviceStreamTest, InBufferMovesNeedNoDevice)
{
    DeviceStream stream("abcdef");
    char c = 0;
    ASSERT_TRUE(stream.readByte(c));
    // One fill brought in all six bytes. The moves that follow stay inside them, so the counts at
    // the end must still be one fill and no seek.
    EXPECT_EQ(stream.fills, 1);
    stream.unreadByte('a');
    EXPECT_EQ(stream.tell(), 0);
    ASSERT_TRUE(stream.readByte(c));
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(stream.seek(-1, 1), 0);
    EXPECT_EQ(stream.seek(3, 0), 3);
    ASSERT_TRUE(stream.readByte(c));
    EXPECT_EQ(c, 'd');
    EXPECT_EQ(stream.seeks, 0);
    EXPECT_EQ(stream.fills, 1);
    EXPECT_TRUE(stream.hasBufferedInput());
}

TEST(DeviceStreamTest, RelativeSeekPastTheBufferAccountsForReadAhead)
{
    DeviceStream stream(std::string(40, '.') + "X", 16);
    char c = 0;
    ASSERT_TRUE(stream.readByte(c)); // device now 16 bytes in, position 1
    // The target is 1 + 39 = 40, but the device already stands at 16. It has to move by 24;
    // passing the 39 on unchanged would end at 55, past the data.
    EXPECT_EQ(stream.seek(39, 1), 40);
    ASSERT_TRUE(stream.readByte(c));
    EXPECT_EQ(c, 'X');
}

TEST(DeviceStreamTest, LargeWritesGoInFullBufferPieces)
{
    DeviceStream stream("", 16);
    const std::string data(40, 'w');
    EXPECT_TRUE(stream.writeBytes(data.data(), 40));
    // 40 bytes make two full pieces of 16; the remaining 8 wait in the buffer until close().
    EXPECT_EQ(stream.writes, (std::vector<size_t>{16, 16}));
    EXPECT_TRUE(stream.close());
    EXPECT_EQ(stream.data, data);
}

TEST(DeviceStreamTest, AFailedWriteStopsFurtherWrites)
{
    DeviceStream stream("", 4);
    stream.failWrites = true;
    // Four bytes just fill the buffer and nothing is written out yet. The fifth forces the write
    // that fails, and the sixth is refused because of the pending error, so the device sees a
    // single attempt.
    EXPECT_TRUE(stream.writeBytes("abcd", 4));
    EXPECT_FALSE(stream.writeBytes("e", 1));
    EXPECT_EQ(stream.errorCode(), erWrite);
    EXPECT_FALSE(stream.writeBytes("f", 1));
    EXPECT_EQ(stream.writes.size(), 1u);
}

TEST(DeviceStreamTest, SuccessfulSeekClearsLesserErrors)
{
    DeviceStream stream("ab");
    char buffer[8];
    stream.readSome(buffer, 8);
    // The first read took both bytes; this one finds nothing and sets the end-of-file error that
    // the seek has to clear.
    stream.readSome(buffer, 8);
    ASSERT_TRUE(stream.isEndOfFile());
    EXPECT_EQ(stream.seek(0, 0), 0);
    EXPECT_FALSE(stream.hasError());
    EXPECT_EQ(stream.readSome(buffer, 8), 2u);
}

TEST(DeviceStreamTest, UnbufferedStreamReadsIntoTheCallersMemory)
{
    // A buffer size of 0 makes the stream unbuffered. No read-ahead exists then, so the write
    // after the read goes to position 3 without a seek in between.
    DeviceStream stream("xyz", 0);
    EXPECT_FALSE(stream.flags() & vStream::flagBuffered);
    char buffer[8];
    EXPECT_EQ(stream.readSome(buffer, 8), 3u);
    EXPECT_EQ(std::string(buffer, 3), "xyz");
    EXPECT_EQ(stream.tell(), 3);
    EXPECT_TRUE(stream.writeBytes("!", 1));
    EXPECT_EQ(stream.data, "xyz!");
}

} // namespace
