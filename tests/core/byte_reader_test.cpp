/*
 * Checks the buffered byte reader against real files in a temporary directory. A test writes a
 * file, opens it by name and then reads or seeks, watching both the bytes delivered and the shared
 * byteReader state. The end of the file shows only when a read goes past the last byte, not when
 * that byte is read or a seek lands beyond it.
 */
#include "core/byte_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "core/core_reset.h"

namespace {

std::string patternBytes(size_t n) {
    std::string bytes(n, '\0');
    // With i * 7 alone, bytes 256 apart would be equal; i / 251 shifts them by 1 or 2, so a read
    // from the wrong place is more likely to show.
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

class ByteReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCore();
    }
    void TearDown() override { resetByteReader(); }
    TempDir dir;
};

TEST_F(ByteReaderTest, ThreeByteFileEndsOnTheFourthRead) {
    dir.write("T.EFT", std::string("\x01\x02\x03", 3));
    ASSERT_TRUE(openInputFile(dir.path("T.EFT")));
    EXPECT_EQ(readByte(), 1);
    EXPECT_EQ(readByte(), 2);
    EXPECT_EQ(readByte(), 3);
    EXPECT_FALSE(byteReader.atEnd);
    EXPECT_EQ(byteReader.position, 3u);
    readByte();
    EXPECT_TRUE(byteReader.atEnd);
}

TEST_F(ByteReaderTest, MissingFileIsNotOpened) {
    EXPECT_FALSE(openInputFile(dir.path("NONE.MID")));
    EXPECT_FALSE(isOpen(byteReader.file));
}

TEST_F(ByteReaderTest, NameIsFoundWhateverItsCaseAndWithBackslashes) {
    dir.write("song.mid", std::string("MThd"));
    std::string dosPath = dir.path("SONG.MID");
    ASSERT_TRUE(openInputFile(dosPath));
    EXPECT_EQ(readByte(), 'M');
    closeInputFile();
    std::string withBackslash = dosPath;
    // Only the last separator is changed, so the path mixes both kinds.
    withBackslash[withBackslash.rfind('/')] = '\\';
    EXPECT_TRUE(openInputFile(withBackslash));
}

TEST_F(ByteReaderTest, ReadsAcrossChunkBoundariesAndSeeksBack) {
    const std::string bytes = patternBytes(25003);
    dir.write("BIG.MID", bytes);
    ASSERT_TRUE(openInputFile(dir.path("BIG.MID")));
    for (size_t i = 0; i < bytes.size(); ++i) {
        ASSERT_EQ(readByte(), static_cast<uint8_t>(bytes[i])) << "at " << i;
        ASSERT_EQ(byteReader.position, i + 1);
    }
    EXPECT_FALSE(byteReader.atEnd);
    readerSeek(9999);
    EXPECT_EQ(readByte(), static_cast<uint8_t>(bytes[9999]));
    EXPECT_EQ(readByte(), static_cast<uint8_t>(bytes[10000]));
    readerSeek(25002);
    EXPECT_EQ(readByte(), static_cast<uint8_t>(bytes[25002]));
    readByte();
    EXPECT_TRUE(byteReader.atEnd);
}

TEST_F(ByteReaderTest, SeekInsideTheBufferDoesNotTouchTheFile) {
    dir.write("S.EFT", patternBytes(100));
    ASSERT_TRUE(openInputFile(dir.path("S.EFT")));
    const uint8_t first = readByte();
    // Change the file behind the reader's back: a seek inside the buffered chunk still
    // delivers the buffered bytes, a seek outside it reads the file again.
    std::string changed = patternBytes(100);
    changed[0] = static_cast<char>(first ^ 0xFF);
    dir.write("S.EFT", changed);
    readerSeek(0);
    EXPECT_EQ(readByte(), first);
    // Position 200 lies outside the 100 buffered bytes, which makes the reader give them up; the
    // seek back to 0 must then fetch the changed byte from the file.
    readerSeek(200);
    readerSeek(0);
    EXPECT_EQ(readByte(), static_cast<uint8_t>(first ^ 0xFF));
}

TEST_F(ByteReaderTest, SeekPastTheEndSetsAtEndOnTheNextRead) {
    dir.write("S.EFT", patternBytes(10));
    ASSERT_TRUE(openInputFile(dir.path("S.EFT")));
    // The offset fits in 32 unsigned bits but not in 31, so a signed position would turn negative
    // here.
    readerSeek(4000000000u);
    readByte();
    EXPECT_TRUE(byteReader.atEnd);
    readerSeek(5);
    // Cleared by hand, so the read below shows only that the position recovers after a seek beyond
    // the end.
    byteReader.atEnd = false;
    EXPECT_EQ(readByte(), static_cast<uint8_t>(patternBytes(10)[5]));
}

}  // namespace
