// The hash of a sequence of bytes is the same however it is cut, and a file stream asked to hash
// what it writes or reads has the hash of those bytes of the file, or none once it wrote or read
// elsewhere.
#include "tests/support/fixturefile.h"
#include "tests/support/tempfolder.h"
#include "vLib/vcontenthash.h"
#include "vLib/vfilestrm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Bytes of every value in an order no word repeats, long enough for many blocks and a tail.
std::string content(size_t n)
{
    std::string bytes(n, '\0');
    uint32_t x = 12345;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    return bytes;
}

uint64_t hashOf(const std::string& bytes)
{
    vContentHash hash;
    hash.add(bytes.data(), bytes.size());
    return hash.value();
}

TEST(ContentHash, TheSameHoweverTheBytesAreCut)
{
    for (const size_t n : {0u, 1u, 31u, 32u, 33u, 1000u, 70001u}) {
        SCOPED_TRACE(n);
        const std::string bytes = content(n);
        const uint64_t whole = hashOf(bytes);
        for (const size_t piece : {1u, 3u, 8u, 31u, 32u, 33u, 4096u}) {
            vContentHash hash;
            for (size_t at = 0; at < n; at += piece)
                hash.add(bytes.data() + at, n - at < piece ? n - at : piece);
            EXPECT_EQ(hash.value(), whole) << "in pieces of " << piece;
            EXPECT_EQ(hash.size(), n);
        }
    }
    // One byte more, one byte other, or one byte fewer is another hash.
    const std::string bytes = content(1000);
    std::string other = bytes;
    other[999] ^= 1;
    EXPECT_NE(hashOf(bytes + '\0'), hashOf(bytes));
    EXPECT_NE(hashOf(other), hashOf(bytes));
    EXPECT_NE(hashOf(bytes.substr(0, 999)), hashOf(bytes));
}

TEST(ContentHash, AFileStreamHashesWhatItWrites)
{
    TempFolder temp;
    const std::string path = (temp.path() / "written").string();
    const std::string bytes = content(200000);
    for (const uint32_t bufferSize : {0x10000u, 100u, 0u}) {
        SCOPED_TRACE(bufferSize);
        vFileStream stream(-1, bufferSize);
        ASSERT_TRUE(stream.openWrite(path.c_str()));
        EXPECT_EQ(stream.contentHash(), nullptr);
        stream.hashContent();
        for (size_t at = 0; at < bytes.size(); at += 777)
            ASSERT_TRUE(stream.writeBytes(bytes.data() + at, uint32_t(std::min<size_t>(777, bytes.size() - at))));
        ASSERT_TRUE(stream.flush(-1));
        ASSERT_NE(stream.contentHash(), nullptr);
        EXPECT_EQ(stream.contentHash()->value(), hashOf(readFixture(path)));
        EXPECT_EQ(stream.contentHash()->size(), bytes.size());
        // Bytes written over others: the hash no longer follows the file.
        stream.seek(10, 0);
        stream.writeByte('x');
        EXPECT_EQ(stream.contentHash(), nullptr);
        ASSERT_TRUE(stream.close());
    }
}

TEST(ContentHash, AFileStreamHashesWhatItReads)
{
    TempFolder temp;
    const std::string path = (temp.path() / "read").string();
    const std::string bytes = content(200000);
    {
        vFileStream stream(-1, 0x10000);
        ASSERT_TRUE(stream.openWrite(path.c_str()));
        ASSERT_TRUE(stream.writeBytes(bytes.data(), uint32_t(bytes.size())));
        ASSERT_TRUE(stream.close());
    }
    for (const uint32_t bufferSize : {0x10000u, 100u, 0u}) {
        SCOPED_TRACE(bufferSize);
        vFileStream stream(-1, bufferSize);
        ASSERT_TRUE(stream.openRead(path.c_str()));
        stream.hashContent();
        // Asking the size moves the position there and back: the hash still follows.
        EXPECT_EQ(stream.size(), int64_t(bytes.size()));
        std::string got(1000, '\0');
        for (size_t at = 0; at < 150000; at += 1000)
            ASSERT_TRUE(stream.readExact(got.data(), 1000));
        // The hash ends where the file's position stands, after the bytes read ahead.
        ASSERT_NE(stream.contentHash(), nullptr);
        const uint64_t hashed = stream.contentHash()->size();
        EXPECT_GE(hashed, 150000u);
        EXPECT_EQ(stream.contentHash()->value(), hashOf(bytes.substr(0, size_t(hashed))));
        // A read elsewhere: the hash no longer follows the file.
        stream.seek(10, 0);
        ASSERT_TRUE(stream.readExact(got.data(), 1000));
        EXPECT_EQ(stream.contentHash(), nullptr);
    }
}

}
