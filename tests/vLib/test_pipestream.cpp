/*
 * Exercises a stream that passes reads, writes, flushes and closes on to an inner stream. The
 * fixture writes ten digits to a file and opens it for reading and writing; the tests wrap that
 * stream in a pipe, act through the pipe, and then check the inner stream's handle and position or
 * the bytes on disk. One case has no inner stream, and there calls must fail or do nothing.
 */
#include "tests/support/fixturefile.h"
#include "tests/support/tempfolder.h"
#include "vLib/vpipstrm.h"
#include "vLib/vfilestrm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PipeStream : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = writeFixture(folder / "data.bin", "0123456789");
        ASSERT_TRUE(file.open(path.c_str(), vPlatform::modeReadWrite));
    }

    TempFolder folder;
    vFileStream file;
};

TEST_F(PipeStream, TakesAnErrorTheInnerStreamAlreadyHolds)
{
    vFileStream missing;
    EXPECT_FALSE(missing.openRead((folder / "missing").c_str()));
    // Construction moves the error over: the failed open left erOpen in the inner stream, and
    // afterwards the pipe reports it while the inner stream has none.
    const vPipeStream pipe(&missing);
    EXPECT_EQ(pipe.errorCode(), erOpen);
    EXPECT_FALSE(missing.hasError());
}

TEST_F(PipeStream, DestroyingThePipeLeavesTheInnerStreamAsItWas)
{
    {
        vPipeStream pipe(&file);
        char buffer[3];
        ASSERT_TRUE(pipe.readExact(buffer, 3));
    }
    EXPECT_NE(file.handle(), -1);
    // Three bytes went through the pipe, so the shared position is 3 and the next byte is '3'. A
    // pipe that read ahead for itself would leave the position further on.
    EXPECT_EQ(file.tell(), 3);
    char c = 0;
    ASSERT_TRUE(file.readByte(c));
    EXPECT_EQ(c, '3');
}

TEST_F(PipeStream, ReleaseHandsBackASyncedInnerStream)
{
    auto* pipe = new vPipeStream(&file);
    EXPECT_TRUE(pipe->writeBytes("AB", 2));
    EXPECT_EQ(readFixture(folder / "data.bin"), "0123456789"); // still in the file's buffer
    pipe->release();
    // release() gets the two buffered bytes to disk but keeps the handle open, so reading goes on
    // at offset 2.
    EXPECT_EQ(readFixture(folder / "data.bin"), "AB23456789");
    EXPECT_NE(file.handle(), -1);
    EXPECT_EQ(file.tell(), 2);
    char c = 0;
    ASSERT_TRUE(file.readByte(c));
    EXPECT_EQ(c, '2');
}

TEST_F(PipeStream, FlushAndCloseReachTheInnerStream)
{
    vPipeStream pipe(&file);
    EXPECT_TRUE(pipe.writeBytes("xy", 2));
    EXPECT_TRUE(pipe.flush(-1));
    EXPECT_EQ(readFixture(folder / "data.bin"), "xy23456789");
    EXPECT_TRUE(pipe.writeBytes("z", 1));
    EXPECT_TRUE(pipe.close());
    EXPECT_EQ(file.handle(), -1);
    EXPECT_EQ(readFixture(folder / "data.bin"), "xyz3456789");
}

TEST_F(PipeStream, LineModeIsThePipesOwn)
{
    vPipeStream pipe(&file);
    ASSERT_TRUE(file.openRead(writeFixture(folder / "lines.txt", "a\r\nb\r\n").c_str()));
    pipe.setUnixLineMode(true);
    vString line;
    EXPECT_TRUE(pipe.readLine(line, 0));
    // The pipe ends lines at the line feed alone and keeps the '\r', while the file's own mode
    // still strips it. The position is shared, so the file goes on with the second line.
    EXPECT_STREQ(line.text(), "a\r");
    EXPECT_TRUE(file.readLine(line, 0));
    EXPECT_STREQ(line.text(), "b");
}

TEST(PipeStreamWithoutInner, FailsWithoutTouchingAnything)
{
    vPipeStream pipe(nullptr);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(pipe.readSome(buffer, 4), 0u);
    // The failed read fills the buffer with zeros, so the caller never sees the old 'x' bytes.
    EXPECT_EQ(std::string(buffer, 4), std::string(4, '\0'));
    EXPECT_NE(std::string(lastAssertion()).find("Assertion `pipe!=NULL` failed"), std::string::npos);
    EXPECT_EQ(pipe.errorCode(), erRead);

    vString line;
    EXPECT_FALSE(pipe.readLine(line, 0));
    vFileStream sink;
    EXPECT_FALSE(sink.copyFrom(pipe, -1)); // ends, with the pipe's error
    EXPECT_EQ(pipe.tell(), -1);
    EXPECT_EQ(pipe.size(), 0);
    EXPECT_EQ(pipe.seek(0, 0), -1);
    EXPECT_TRUE(pipe.close());
    EXPECT_FALSE(pipe.writeBytes("x", 1));
    // The later failure replaces the erRead left by the first read.
    EXPECT_EQ(pipe.errorCode(), erWrite);
    EXPECT_FALSE(pipe.flush(-1));
    pipe.unreadByte('x');

    (new vPipeStream(nullptr))->release();
}

} // namespace
