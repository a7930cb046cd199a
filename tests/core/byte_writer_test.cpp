/*
 * Checks the buffered byte writer, from the moment a block leaves the buffer to the moment the
 * finished file takes its final name. Output collects in a 10000-byte buffer, goes from there to a
 * temporary file, and reaches the target only when writerClose succeeds. Seeking back lets a test
 * patch bytes that may be in the buffer, on disk or split between the two. State is shared through
 * byteWriter and the injected faults, so both are reset around each test.
 */
#include "core/byte_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "core/core_reset.h"

namespace {

// A missing file also gives 0, so a zero size does not prove that the file exists.
uint64_t sizeOnDisk(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

class ByteWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearInjectedFaults();
        resetCore();
    }
    void TearDown() override {
        clearInjectedFaults();
        resetCore();
    }
    void writeCounting(size_t n) {
        for (size_t i = 0; i < n; ++i) writeByte(static_cast<uint8_t>(i));
    }
    TempDir dir;
};

TEST_F(ByteWriterTest, FlushesExactlyOneBlockBeforeTheByteAfterIt) {
    createOutputFile(dir.path("OUT.MID"));
    writerStart(0);
    writeCounting(10000);
    // A full buffer is not written out by the byte that fills it but by the next one, so after
    // 10001 bytes the disk holds 10000 and the buffer 1.
    EXPECT_EQ(sizeOnDisk(byteWriter.output.temporary), 0u);
    writeByte(0xAA);
    EXPECT_EQ(sizeOnDisk(byteWriter.output.temporary), 10000u);
    EXPECT_EQ(byteWriter.count, 1);
    writerClose(false);
    const std::string file = dir.read("OUT.MID");
    ASSERT_EQ(file.size(), 10001u);
    EXPECT_EQ(static_cast<uint8_t>(file[9999]), static_cast<uint8_t>(9999));
    EXPECT_EQ(static_cast<uint8_t>(file[10000]), 0xAA);
}

TEST_F(ByteWriterTest, PatchesPlaceholderThatWasAlreadyWrittenOut) {
    createOutputFile(dir.path("OUT.MID"));
    writerStart(0);
    for (int i = 0; i < 4; ++i) writeByte(0);
    writeCounting(12000);
    const uint32_t end = byteWriter.position;
    ASSERT_GT(byteWriter.bufferStart, 0u);  // the placeholder now lies before the buffer
    writerSeek(0);
    for (uint8_t b : {0xDE, 0xAD, 0xBE, 0xEF}) writeByte(b);
    // Reading back must deliver the patched bytes, not the zeros first written there.
    writerSeek(0);
    EXPECT_EQ(readBack(), 0xDE);
    EXPECT_EQ(readBack(), 0xAD);
    // Writing resumes at the old end, 4 + 12000 = 12004; without this seek the next byte would
    // land on the counting bytes after the placeholder.
    writerSeek(end);
    writeByte(0x55);
    writerClose(false);
    const std::string file = dir.read("OUT.MID");
    ASSERT_EQ(file.size(), 12005u);
    EXPECT_EQ(file.substr(0, 4), "\xDE\xAD\xBE\xEF");
    for (size_t i = 0; i < 12000; ++i)
        ASSERT_EQ(static_cast<uint8_t>(file[4 + i]), static_cast<uint8_t>(i)) << "at " << i;
    EXPECT_EQ(static_cast<uint8_t>(file[12004]), 0x55);
}

TEST_F(ByteWriterTest, FieldsGoWhereTheyBelongBeforeAcrossAndInsideTheBuffer) {
    createOutputFile(dir.path("OUT.MID"));
    writerStart(0);
    writeCounting(12000);
    ASSERT_EQ(byteWriter.bufferStart, 10000u);
    const uint8_t field[] = {0xDE, 0xAD, 0xBE, 0xEF};
    // At 9998 two bytes belong on disk and two in the buffer. The field at 11998 ends at 12002, so
    // the file grows by two bytes and the position is already at the end when it is closed.
    const uint32_t places[] = {0, 9998, 10500, 11998};  // before, across the start, inside, past the end
    for (uint32_t place : places) {
        writerSeek(place);
        writeBytes(field, sizeof field);
        EXPECT_EQ(byteWriter.position, place + 4) << place;
    }
    writerClose(false);
    const std::string file = dir.read("OUT.MID");
    ASSERT_EQ(file.size(), 12002u);
    for (size_t i = 0; i < file.size(); ++i) {
        uint8_t expected = static_cast<uint8_t>(i);
        for (uint32_t place : places)
            if (i >= place && i < place + 4) expected = field[i - place];
        ASSERT_EQ(static_cast<uint8_t>(file[i]), expected) << "at " << i;
    }
}

TEST_F(ByteWriterTest, ReadBackInsideTheBuffer) {
    createOutputFile(dir.path("OUT.MID"));
    writerStart(0);
    writeCounting(10);
    writerSeek(3);
    EXPECT_EQ(readBack(), 3);
    EXPECT_EQ(byteWriter.position, 4u);
    // readBack moved the position on to 4, so this replaces the byte after the one read.
    writeByte(0x77);
    writerSeek(10);
    writerClose(false);
    EXPECT_EQ(static_cast<uint8_t>(dir.read("OUT.MID")[4]), 0x77);
}

TEST_F(ByteWriterTest, PadsToWholeBlocksAfterTheDirectHeader) {
    struct Case { size_t body; size_t expected; };
    // Padding goes by the whole file, header included: 512 + 488 = 1000 is filled to 1024, 512 +
    // 512 is already whole and gets nothing, and 512 + 513 = 1025 needs 1536.
    for (const Case c : {Case{488, 1024}, Case{512, 1024}, Case{0, 512}, Case{513, 1536}}) {
        std::filesystem::remove(dir.path("SEQ.EFT"));
        createOutputFile(dir.path("SEQ.EFT"));
        const std::string header(512, 'H');
        writeDirect(reinterpret_cast<const uint8_t*>(header.data()), header.size());
        writerStart(512);
        for (size_t i = 0; i < c.body; ++i) writeByte(1);
        writerClose(true);
        const std::string file = dir.read("SEQ.EFT");
        ASSERT_EQ(file.size(), c.expected) << "body " << c.body;
        EXPECT_EQ(file.substr(0, 512), header);
        EXPECT_EQ(file.find_first_not_of('\0', 512 + c.body), std::string::npos);
    }
}

TEST_F(ByteWriterTest, ClosingReplacesOnlyTheFileAgreedAndLeavesNoTemporary) {
    dir.write("OUT.MID", std::string("old contents that are longer"));
    // Nobody agreed to replace it: the name counts as taken and the old file stays.
    createOutputFile(dir.path("OUT.MID"));
    writerStart(0);
    writeCounting(3);
    // A taken name is not a failure: writerClose still returns true, and a caller learns only from
    // nameTaken that the target was not replaced.
    EXPECT_TRUE(writerClose(false));
    EXPECT_TRUE(byteWriter.output.nameTaken);
    EXPECT_EQ(dir.read("OUT.MID"), "old contents that are longer");

    // Passing the target as seen now is what agrees to its replacement. Even so, the old contents
    // stay readable until the close.
    createOutputFile(dir.path("OUT.MID"), seenTargetAt(dir.path("OUT.MID")));
    writerStart(0);
    writeCounting(3);
    EXPECT_EQ(dir.read("OUT.MID"), "old contents that are longer");
    EXPECT_TRUE(writerClose(false));
    EXPECT_FALSE(byteWriter.output.nameTaken);
    EXPECT_EQ(dir.read("OUT.MID"), std::string("\x00\x01\x02", 3));
    EXPECT_EQ(dir.list(), std::vector<std::string>{"OUT.MID"});
}

TEST_F(ByteWriterTest, DiscardKeepsTheOldFile) {
    dir.write("OUT.MID", std::string("old"));
    createOutputFile(dir.path("OUT.MID"));
    writerStart(0);
    // 20000 bytes are more than the buffer holds, so part of the output is already in the
    // temporary file when it is discarded.
    writeCounting(20000);
    discardOutputFile();
    EXPECT_EQ(dir.read("OUT.MID"), "old");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"OUT.MID"});
}

TEST_F(ByteWriterTest, FailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
    // The failure comes back from writerClose, named, and the program goes on.
    struct Case { FaultPoint point; int nth; FileOperation operation; };
    // 25000 bytes fill the buffer twice, so both write faults strike while bytes are still being
    // added and outputFailed reports them before the close. Close and rename faults can only come
    // up inside writerClose.
    for (const Case c : {Case{FaultPoint::Write, 1, FileOperation::Write}, Case{FaultPoint::Write, 2, FileOperation::Write},
                         Case{FaultPoint::Close, 1, FileOperation::Close}, Case{FaultPoint::Rename, 1, FileOperation::Rename}}) {
        dir.write("OUT.MID", std::string("old"));
        injectFault(c.point, c.nth, ENOSPC);
        createOutputFile(dir.path("OUT.MID"), seenTargetAt(dir.path("OUT.MID")));
        writerStart(0);
        writeCounting(25000);
        EXPECT_TRUE(outputFailed() || c.point != FaultPoint::Write);
        EXPECT_FALSE(writerClose(false)) << "fault " << static_cast<int>(c.point) << "/" << c.nth;
        EXPECT_EQ(outputFailure().errorNumber, ENOSPC);
        EXPECT_EQ(outputFailure().operation, c.operation);
        // The failure names the target the caller asked for, not the temporary file, and stays
        // available after the output is closed.
        EXPECT_EQ(outputFailure().path, dir.path("OUT.MID"));
        EXPECT_FALSE(outputFileOpen());
        clearInjectedFaults();
        EXPECT_EQ(dir.read("OUT.MID"), "old");
        EXPECT_EQ(dir.list(), std::vector<std::string>{"OUT.MID"});
    }
}

TEST_F(ByteWriterTest, NewFileGetsTheUsualPermissions) {
    createOutputFile(dir.path("NEW.MID"));
    writerStart(0);
    writeByte(1);
    writerClose(false);
    struct stat info {};
    ASSERT_EQ(::stat(dir.path("NEW.MID").c_str(), &info), 0);
    // umask can only be read by setting it, so it is put back at once. The mask belongs to the
    // whole process. With a mask of 022 the file should have mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

}  // namespace
