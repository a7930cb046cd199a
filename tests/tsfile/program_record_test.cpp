/*
 * Checks how 616-byte program records are unpacked, first from bytes built in memory and then from
 * a file on disk. A builder lays out the bytes, programBytesFrom picks one program out of a read
 * buffer that may hold two interleaved ones, and unpackProgramRecord turns them into named fields.
 * The file tests go through readProgramRecord, which leaves its result in the global
 * programDisplay, so their fixture resets the module before a test and closes the input after it.
 */
#include "tsfile/program_record.h"

#include <gtest/gtest.h>

#include "core/byte_reader.h"
#include "support/program_builder.h"
#include "support/temp_dir.h"
#include "tsfile/tsfile_reset.h"

namespace {

using ts10::EnvelopeBytes;
using ts10::ProgramRecordBuilder;

// Positions behind the copied bytes stay zero. The length is not checked, so the input must fit in
// the buffer.
ProgramReadBuffer bufferWith(const std::vector<uint8_t>& bytes) {
    ProgramReadBuffer buffer{};
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    return buffer;
}

// Unpacking takes a fixed-size array, so the builder's vector is copied into one; it must not be
// longer than the record.
ProgramBytes asRecord(const std::vector<uint8_t>& bytes) {
    ProgramBytes record{};
    std::copy(bytes.begin(), bytes.end(), record.begin());
    return record;
}

TEST(ProgramRecord, EveryShownFieldComesFromItsOffset) {
    const EnvelopeBytes env{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const EnvelopeBytes env3{21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
    // The builder counts voices and envelopes from 1, the unpacked arrays from 0: voice 6,
    // envelope 3 is checked below as voices[5].envelopes[2].
    const auto bytes = ProgramRecordBuilder()
                           .name("BRIGHT KEYS")
                           .effect(53)
                           .envelope(6, 1, env)
                           .envelope(6, 3, env3)
                           .voiceByte(6, ts10::kVoiceRootAt, 0xFE)
                           .voiceByte(6, ts10::kVoiceFineAt, 0x81)
                           .voiceByte(6, ts10::kVoicePtchTblAt, 7)
                           .wave(6, 11, 37)
                           .voiceByte(6, ts10::kVoiceDirectionModSrcAt, 0x4B)
                           .voiceByte(6, ts10::kVoiceModAmtAt, 0xFF)
                           .voiceByte(6, ts10::kVoiceSampStrtAt, 99)
                           .voiceByte(6, ts10::kVoiceShiftAt, 0xF4)
                           .delay(6, 300)
                           .voiceByte(1, 13, 0xEE)  // the envelope's last byte is not shown
                           .bytes();
    const ProgramRecord record = unpackProgramRecord(asRecord(bytes));

    EXPECT_EQ(record.name, "BRIGHT KEYS");
    EXPECT_EQ(record.effect(), 53);
    const VoiceBlock& v = record.voices[5];
    const Envelope& e = v.envelopes[0];
    EXPECT_EQ((std::array<uint8_t, 13>{e.vrel, e.atk, e.pk, e.d1, e.b1, e.d2, e.b2, e.d3, e.sl,
                                       e.rel, e.vl, e.vatk, e.trk}),
              (std::array<uint8_t, 13>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(v.envelopes[1].pk, 0);
    EXPECT_EQ(v.envelopes[2].vrel, 21);
    EXPECT_EQ(v.envelopes[2].trk, 33);
    // Bytes with the top bit set must arrive unsigned: 0xFE is 254 here, not -2.
    EXPECT_EQ(v.root, 0xFE);
    EXPECT_EQ(v.fine, 0x81);
    EXPECT_EQ(v.ptchTbl, 7);
    EXPECT_EQ(v.waveClass, 11);
    EXPECT_EQ(v.waveNumber, 37);
    EXPECT_EQ(v.directionModSrc, 0x4B);
    EXPECT_EQ(v.modAmt, 0xFF);
    EXPECT_EQ(v.sampStrt, 99);
    EXPECT_EQ(v.shift, 0xF4);
    EXPECT_EQ(v.delay, 300);  // 0x01 0x2C, big-endian
    // The 0xEE was placed right behind this envelope's thirteen values and must not turn up as
    // trk.
    EXPECT_EQ(record.voices[0].envelopes[0].trk, 0);
    EXPECT_EQ(record.voices[4].delay, 0);
}

// Byte i of program k lies at position k + 2i, counted from 1, so program 2 ends at 2 + 2 * 615 =
// 1232. The delay 0x0102 has two unlike bytes, so a swapped byte order would show as 0x0201.
TEST(ProgramRecord, PairHalvesTakeTheOddAndTheEvenBufferPositions) {
    const auto first = ProgramRecordBuilder().name("FIRST").effect(3).delay(1, 0x0102).bytes();
    const auto second = ProgramRecordBuilder().name("SECOND").effect(86).delay(6, 300).bytes();
    const auto buffer = bufferWith(ts10::interleavePair(first, second));

    const ProgramRecord a = unpackProgramRecord(programBytesFrom(buffer, 1, 2));
    const ProgramRecord b = unpackProgramRecord(programBytesFrom(buffer, 2, 2));
    EXPECT_EQ(a.name, "FIRST      ");
    EXPECT_EQ(a.effect(), 3);
    EXPECT_EQ(a.voices[0].delay, 0x0102);
    EXPECT_EQ(b.name, "SECOND     ");
    EXPECT_EQ(b.effect(), 86);
    EXPECT_EQ(b.voices[5].delay, 300);
    EXPECT_EQ(b.voices[0].delay, 0);
    // The last byte of the second program is buffer position 1232.
    EXPECT_EQ(programBytesFrom(bufferWith(std::vector<uint8_t>(kReadBufferBytes, 0x5A)), 2, 2)[615], 0x5A);
}

class ProgramReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTsfile();
    }
    // Runs before the member dir is destroyed, so the file is closed before its directory goes.
    void TearDown() override { closeInputFile(); }
    // The 512 zero bytes in front take the place of the file header, so data byte 0 is file offset
    // 512. A failed ASSERT leaves only this helper, not the test that called it.
    void openFile(const std::vector<uint8_t>& data) {
        std::vector<uint8_t> file(512 + data.size(), 0);
        std::copy(data.begin(), data.end(), file.begin() + 512);
        dir.write("P.EFT", file);
        ASSERT_TRUE(openInputFile(dir.path("P.EFT")));
    }
    TempDir dir;
};

TEST_F(ProgramReadTest, SecondProgramOfAPairFromTheFile) {
    const auto first = ProgramRecordBuilder().name("ORGAN").bytes();
    const auto second = ProgramRecordBuilder().name("BASS").wave(2, 5, 18).bytes();
    auto data = ts10::interleavePair(ProgramRecordBuilder().bytes(), ProgramRecordBuilder().bytes());
    const auto pair = ts10::interleavePair(first, second);
    data.insert(data.end(), pair.begin(), pair.end());
    openFile(data);

    // The second pair starts 2 * 616 = 1232 bytes after the first. Program 2 is read before
    // program 1, so each read has to find its own position.
    readProgramRecord(2, 2, 512 + 1232);
    EXPECT_EQ(programDisplay.record.name, "BASS       ");
    EXPECT_EQ(programDisplay.record.voices[1].waveClass, 5);
    EXPECT_EQ(programDisplay.record.voices[1].waveNumber, 18);
    readProgramRecord(1, 2, 512 + 1232);
    EXPECT_EQ(programDisplay.record.name, "ORGAN      ");
}

TEST_F(ProgramReadTest, AShortFileShowsZeroBytesForWhatIsMissingAndLaterReadsStillWork) {
    const auto whole = ProgramRecordBuilder().name("WHOLE").effect(9).delay(6, 300).bytes();
    const auto cut = ProgramRecordBuilder().name("CUT").effect(9).delay(6, 300).bytes();
    std::vector<uint8_t> data = whole;
    // The name starts at byte 552 of the record, so 560 bytes keep eight of its eleven characters.
    // The voices before it are whole; the effect number behind it is lost.
    data.insert(data.end(), cut.begin(), cut.begin() + 560);  // ends inside the name
    openFile(data);

    readProgramRecord(1, 1, 512 + 616);
    // The length is passed because the expected text holds zero bytes, at which a plain C string
    // would end.
    EXPECT_EQ(programDisplay.record.name, std::string("CUT     \0\0\0", 11));
    EXPECT_EQ(programDisplay.record.effect(), 0);
    EXPECT_EQ(programDisplay.record.voices[5].delay, 300);
    EXPECT_TRUE(byteReader.atEnd);

    // The reader has met the end once; a record that lies wholly in the file still reads.
    readProgramRecord(1, 1, 512);
    EXPECT_EQ(programDisplay.record.name, "WHOLE      ");
    EXPECT_EQ(programDisplay.record.effect(), 9);
    EXPECT_EQ(programDisplay.record.voices[5].delay, 300);
}

}  // namespace
