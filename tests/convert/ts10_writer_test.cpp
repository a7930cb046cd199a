/*
 * Builds small TS-10 files through the real writer and checks the bytes that reach the disk. A
 * test starts a file up to the end of the conductor track, may add a track between beginTrack and
 * endTrack, then closes it with padding and reads it back. The writer's state outlives a file, so
 * tests that build several reset it before each one. Offsets count from the start of the file: the
 * event block begins at 1024, its conductor track at 1088, and an added track follows directly.
 */
#include "convert/ts10_writer.h"

#include "convert/held_events.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/byte_writer.h"
#include "support/temp_dir.h"
#include "support/convert/ts10_output.h"
#include "convert/convert_reset.h"

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (const int v : values) s.push_back(static_cast<char>(v));
    return s;
}

class Ts10WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetConvert();
        resetTs10Writer();
    }
    void TearDown() override { resetByteWriter(); }

    // Header, an all-zero entry area and the conductor track of a sequence of L clocks.
    void startFile(const std::string& name, int64_t sequenceLength) {
        // Without an agreed target, createOutputFile does not replace an existing file, so the
        // result of the previous loop round would survive and be read back as the new one.
        std::filesystem::remove(dir.path("OUT.EFT"));  // a fresh file each time
        createOutputFile(dir.path("OUT.EFT"));
        writeFileHeader(name);
        writeSequenceEntry({}, sequenceLength);
        writeConductorTrack();
    }
    std::string finish() {
        writerClose(true);
        return dir.read("OUT.EFT");
    }
    TempDir dir;
};

TEST_F(Ts10WriterTest, HeaderTextCarriesTheName) {
    // A name is padded with spaces to 11 characters and ended by a zero byte; an empty one is
    // replaced by a 12-character default that leaves no room for the zero.
    struct Case { std::string name; std::string positions17to28; };
    const Case cases[] = {
        {"SONG", std::string("SONG       ") + '\0'},
        {"ABCDEFGH", std::string("ABCDEFGH   ") + '\0'},
        {"", "MIDISEQUENCE"},
    };
    for (const Case& c : cases) {
        resetTs10Writer();
        startFile(c.name, 768);
        const std::string file = finish();
        const std::string text = file.substr(2, 45);
        EXPECT_EQ(text.substr(0, 16), "TS-10 File:     ") << c.name;
        EXPECT_EQ(text.substr(16, 12), c.positions17to28) << c.name;
        EXPECT_EQ(text.substr(28), "    1 Sequence   ") << c.name;
        EXPECT_EQ(file.substr(0, 2), "\r\n");
        EXPECT_EQ(file.substr(47, 4), bytes({0x0D, 0x0A, 0x1A, 41}));
        EXPECT_EQ(file[51], 0);
        EXPECT_EQ(bigEndian(file, 56, 4), 0u);
        EXPECT_EQ(file.substr(64, 448), std::string(448, 0));
    }
}

TEST_F(Ts10WriterTest, OneTrackOfTwoMeasures) {
    startFile("SONG", 768);
    beginTrack();
    endTrack();
    const std::string file = finish();
    ASSERT_EQ(file.size(), 1536u);
    // The length field counts its own four bytes: 4 + 4 + 4 + 2 = 14. The two Long Delays hold 1
    // and 0x02FF = 767 clocks, together the 768 of the sequence.
    EXPECT_EQ(file.substr(1088, 14), bytes({0, 0, 0, 0x0E, 0x80, 0xE6, 0, 1, 0x80, 0xE6, 0x02, 0xFF, 0x80, 0xE9}));
    EXPECT_EQ(file.substr(1102, 10), bytes({0, 0, 0, 0x0A, 0x80, 0xE6, 0, 1, 0x80, 0xE9}));
    const uint32_t blockLength = 1112 - 1024;
    EXPECT_EQ(bigEndian(file, 1024, 4), blockLength);
    // Slots hold offsets from 1024: 1088 - 1024 = 64 and 1102 - 1024 = 78. Slots without a track
    // stay zero.
    EXPECT_EQ(bigEndian(file, 1028, 4), 64u);
    EXPECT_EQ(bigEndian(file, 1032, 4), 78u);
    for (size_t slot = 1036; slot < 1088; slot += 4) EXPECT_EQ(bigEndian(file, slot, 4), 0u) << slot;
    EXPECT_EQ(bigEndian(file, 60, 4), blockLength + 338);
    EXPECT_EQ(file.substr(846, 3), bytes({0x00, 0x58, 0x00}));
    EXPECT_EQ(bigEndian(file, 52, 2), 2u);
    EXPECT_EQ(bigEndian(file, 54, 2), 2u);
}

TEST_F(Ts10WriterTest, SizeFieldsAgreeAndTheFileIsFilledToWholeBlocks) {
    startFile("SONG", 768);  // the conductor track ends at 1102
    beginTrack();
    // The track takes 4 (length) + 4 (first delay) + 97 * 4 + 2 (End of Track) = 398 bytes, so
    // 1102 + 398 = 1500, which leaves 36 bytes of padding.
    writeLongDelay(97 * 32767);  // 97 Long Delays: the track ends at 1500
    endTrack();
    const std::string file = finish();
    ASSERT_EQ(file.size(), 1536u);
    EXPECT_EQ(file.find_first_not_of('\0', 1500), std::string::npos);
    const uint32_t blockLength = 1500 - 1024;
    EXPECT_EQ(bigEndian(file, 1024, 4), blockLength);
    EXPECT_EQ(bigEndian(file, 60, 4), blockLength + 338);
    EXPECT_EQ(file.substr(846, 3), bytes({0x01, 0xDC, 0x00}));  // 0x0001DC: bits 8-15, 0-7, 16-23
    EXPECT_EQ(bigEndian(file, 52, 2), 2u);
    EXPECT_EQ(bigEndian(file, 54, 2), 2u);
    EXPECT_EQ(bigEndian(file, 1102, 4), 398u);
}

TEST_F(Ts10WriterTest, ConductorTrackSpansTheSequence) {
    struct Case { int64_t length; std::string track; };
    const Case cases[] = {
        // 200 measures of 4/4: 76799 clocks after the first Long Delay.
        {76800, bytes({0, 0, 0, 22, 0x80, 0xE6, 0, 1, 0x80, 0xE6, 0x7F, 0xFF, 0x80, 0xE6, 0x7F, 0xFF,
                       0x80, 0xE6, 0x2C, 0x01, 0x80, 0xE9})},
        // Nothing ends after clock 0: the first Long Delay and End of Track alone.
        {0, bytes({0, 0, 0, 10, 0x80, 0xE6, 0, 1, 0x80, 0xE9})},
    };
    for (const Case& c : cases) {
        resetTs10Writer();
        startFile("", c.length);
        const std::string file = finish();
        EXPECT_EQ(file.substr(1088, c.track.size()), c.track) << c.length;
        EXPECT_EQ(bigEndian(file, 1024, 4), 64 + c.track.size()) << c.length;
    }
}

TEST_F(Ts10WriterTest, GapsFoldIntoTheLastLongDelay) {
    // A track opens with a Long Delay of 1 clock, and a gap is added to it while the sum stays
    // within 32767. For 40000 it does not, so the first delay keeps its 1 and 32767 + 7233 follow.
    struct Case { int64_t gap; std::string events; };
    const Case cases[] = {
        {300, bytes({0x80, 0xE6, 0x01, 0x2D})},                            // 1 + 300
        {32766, bytes({0x80, 0xE6, 0x7F, 0xFF})},                          // just fits
        {40000, bytes({0x80, 0xE6, 0, 1, 0x80, 0xE6, 0x7F, 0xFF, 0x80, 0xE6, 0x1C, 0x41})},
    };
    for (const Case& c : cases) {
        resetTs10Writer();
        startFile("", 0);
        beginTrack();
        addDelay(c.gap);
        endTrack();
        const std::string file = finish();
        EXPECT_EQ(file.substr(1098 + 4, c.events.size() + 2), c.events + bytes({0x80, 0xE9})) << c.gap;
    }
}

TEST_F(Ts10WriterTest, FoldsAcrossTheWrittenOutPartOfTheBuffer) {
    // The buffer (from 512) is written out at 10512; a Long Delay at 10510 would lie half in
    // the file and half in the buffer, and a gap must still be folded into it.
    startFile("", 0);  // the conductor track ends at 1098
    beginTrack();      // its first Long Delay at 1102..1105
    writeLongDelay(2351 * int64_t{32767} + 5);  // 2351 full ones up to 10510, then 5 clocks
    ASSERT_EQ(trackOutputEnd(), 10514u);
    addDelay(10);
    endTrack();
    const std::string file = finish();
    // The last delay grew from 5 to 5 + 10 = 15 (0x0F), although its first two bytes had already
    // left the buffer.
    EXPECT_EQ(file.substr(10506, 10), bytes({0x80, 0xE6, 0x7F, 0xFF, 0x80, 0xE6, 0x00, 0x0F, 0x80, 0xE9}));
    EXPECT_EQ(bigEndian(file, 1098, 4), 10516u - 1098u);
}

TEST_F(Ts10WriterTest, StopsGrowingPastTheLargestEventBlock) {
    startFile("", 0);
    beginTrack();
    // In full this would take over 33 million Long Delays, so the writer has to stop by itself.
    // The limit checked below leaves room for one four-byte delay too many.
    writeLongDelay(int64_t{1} << 40);
    EXPECT_TRUE(eventBlockTooLarge());
    EXPECT_LE(byteWriter.position, kEventBlockStart + kMaxEventBlockLength + 4);
    discardOutputFile();
    EXPECT_FALSE(dir.exists("OUT.EFT"));
}

}  // namespace
