/*
 * Checks the reader of the TS-10 container against files that the fixture builder writes: opening
 * and header fields, the place of event blocks, sequence and program names, and the unpacking of
 * track parameters. The reader works through the shared seqFile and byteReader, so a test opens a
 * file first, then reads names into seqFile, then asks for offsets. Tests of pure header or entry
 * arithmetic fill seqFile by hand and need no file. Offsets count from the end of the 512-byte
 * header.
 */
#include "tsfile/container.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/byte_reader.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "tsfile/tsfile_reset.h"

namespace {

using ts10::EventBlock;
using ts10::SequenceEntry;
using ts10::Ts10FileBuilder;

class ContainerTest : public ::testing::Test {
protected:
    // The reader's state is global, so values left by one test would otherwise show in the next.
    void SetUp() override {
        resetTsfile();
    }
    void TearDown() override { resetByteReader(); }

    // ASSERT_TRUE returns from this helper only; the calling test runs on after a failed open. The
    // fixed name means a second open in one test replaces the first file.
    void open(const Ts10FileBuilder& file) {
        dir.write("T.EFT", file.bytes());
        ASSERT_TRUE(openTs10File(dir.path("T.EFT")));
    }

    TempDir dir;
};

// A block whose stored length word is `length` (its real size stays small).
EventBlock blockOfLength(uint32_t length) {
    return EventBlock().track(0, ts10::TrackBuilder().longDelay(1).endOfTrack()).lengthWord(length);
}

TEST_F(ContainerTest, OpensAndCopiesTheHeader) {
    open(Ts10FileBuilder::sixty(33).headerText("TS-10 File:     MYSONGS     60 Seqs"));
    EXPECT_EQ(ts10FileType(), 19);
    EXPECT_EQ(ts10Configuration(), 33);
    EXPECT_EQ(ts10HeaderText(), "TS-10 File:     MYSONGS     60 Seqs          ");
    EXPECT_FALSE(openTs10File(dir.path("NONE.EFT")));
}

TEST_F(ContainerTest, ShortFileGivesAZeroHeaderTail) {
    // The cut at 40 keeps the start of the text, which begins at byte 2, but loses the type at
    // byte 50, which must then read as 0. Meeting the end here must not leave atEnd set for later
    // reads.
    open(Ts10FileBuilder::thirty(0).truncate(40));
    EXPECT_EQ(ts10FileType(), 0);
    EXPECT_EQ(ts10HeaderText().substr(0, 11), "TS-10 File:");
    EXPECT_FALSE(byteReader.atEnd);
}

TEST_F(ContainerTest, FirstBlockOffsetOfEveryMemoryConfiguration) {
    struct Case { uint8_t type, configuration; uint32_t base; };
    // The bases are the directory plus the programs, each rounded up to 512. Thirty entries of 338
    // bytes are 10140, so 10240; configuration 32 adds 60 pairs of 1232 bytes, 73920 rounded to
    // 74240, which gives 84480. In the type 19 rows an odd configuration adds 1536 more, as 94720
    // for 40 and 96256 for 41. The one-sequence types stay at 512.
    const std::vector<Case> cases = {
        {18, 0, 10240},  {18, 1, 10240},  {42, 0, 10240},  {18, 16, 47616}, {18, 17, 47616},
        {18, 32, 84480}, {18, 33, 84480}, {18, 5, 84480},  {19, 0, 20480},  {19, 1, 22016},
        {19, 15, 22016}, {19, 16, 94720}, {43, 17, 96256}, {19, 32, 94720}, {19, 33, 96256},
        {19, 40, 94720}, {19, 41, 96256}, {41, 0, 512},    {17, 9, 512},
    };
    for (const Case& c : cases) {
        seqFile.header[kFileTypeOffset] = c.type;
        seqFile.header[kConfigurationOffset] = c.configuration;
        EXPECT_EQ(firstBlockOffset(), c.base)
            << "type " << int(c.type) << " configuration " << int(c.configuration);
    }
}

// A sequence block of exactly `size` bytes: the pointer table and one track.
EventBlock blockOfSize(size_t size) {
    // Takes off the pointer table, the track's length word, the long delay and the end mark. A
    // size of 512 leaves 438 filler bytes; a size below 74 would wrap, as size_t is unsigned.
    const size_t filler = size - 64 - 4 - 4 - 2;
    return EventBlock().track(0, ts10::TrackBuilder().longDelay(1)
                                     .raw(std::vector<uint8_t>(filler, 0x80)).endOfTrack());
}

TEST_F(ContainerTest, EventBlocksFollowInDirectoryOrderRoundedToBlocks) {
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    // The sizes sit around the rounding edge: 512 fills one block exactly, while 513 needs a
    // second.
    file.entry(1, SequenceEntry().name("ONE"), blockOfSize(678))
        .entry(3, SequenceEntry().name("THREE"), blockOfSize(512))
        .entry(4, SequenceEntry().name("FOUR"), blockOfSize(513))
        .entry(5, SequenceEntry().name("FIVE"), blockOfLength(0));
    open(file);
    readSequenceNames(30);
    EXPECT_EQ(seqFile.sequenceNames[2], kBlankName);
    EXPECT_EQ(eventBlockOffset(1), 10240u);
    EXPECT_EQ(eventBlockOffset(2), 10240u + 1024);  // 678 bytes take two blocks
    EXPECT_EQ(eventBlockOffset(3), 10240u + 1024);  // the empty entry 2 adds nothing
    EXPECT_EQ(eventBlockOffset(4), 10240u + 1024 + 512);
    EXPECT_EQ(eventBlockOffset(5), 10240u + 1024 + 512 + 1024);
    EXPECT_EQ(eventBlockOffset(6), 10240u + 1024 + 512 + 1024);  // a length of 0 adds 0
    // The builder works out its own placement, so this holds reader and builder to the same
    // layout.
    EXPECT_EQ(eventBlockOffset(5), file.blockOffset(5));
}

TEST_F(ContainerTest, HugeBlockLengthsStayInRangeAndPastTheEndReadsZero) {
    Ts10FileBuilder file = Ts10FileBuilder::sixty(0);
    // Entry 60 stays empty, as its offset depends only on the 59 entries before it.
    for (int k = 1; k <= 59; ++k)
        file.entry(k, SequenceEntry(), blockOfLength(0xFFFFFFFF));
    open(file);
    // The result is that of a 24-bit length: 0xFFFFFF rounded up to 512 gives 0x1000000, not the
    // full 32-bit word.
    readSequenceNames(60);
    // Blocks of 16 MB each: the offsets run beyond the file, which reads as zero lengths.
    EXPECT_EQ(eventBlockOffset(2), 20480u + 0x1000000);
    EXPECT_EQ(eventBlockOffset(60), 20480u + 0x1000000);
    EXPECT_GT(eventBlockOffset(2), kDamagedBlockOffset);
    EXPECT_FALSE(byteReader.atEnd);
}

TEST_F(ContainerTest, SequenceNamesDropBitSevenAndBlankEmptySlots) {
    Ts10FileBuilder file = Ts10FileBuilder::sixty(0);
    file.entry(1, SequenceEntry().name("AB"), blockOfLength(0))
        .entry(60, SequenceEntry().name("LAST ONE"), blockOfLength(0));
    open(file);
    readSequenceNames(60);
    // Slots count from 1 like the numbers on the page, so index 0 stays blank.
    EXPECT_EQ(seqFile.sequenceNames[0], kBlankName);
    EXPECT_EQ(seqFile.sequenceNames[1], "AB         ");  // stored as 0xC1 0xC2 ...: tracks play
    EXPECT_EQ(seqFile.sequenceNames[2], kBlankName);
    EXPECT_EQ(seqFile.sequenceNames[60], "LAST ONE   ");
}

TEST_F(ContainerTest, ProgramNamesOfSingleRecordsAndOfPairs) {
    Ts10FileBuilder programs = Ts10FileBuilder::programs(ts10::kTypeThirtyPrograms);
    programs.programName(1, "PIANO").programName(30, "STRINGS");
    open(programs);
    // Offset 0 is the first byte after the header, where a program file's records start.
    readProgramNames(ProgramLayout::Single, 30, 0, seqFile.programNames);
    EXPECT_EQ(seqFile.programNames[1], "PIANO      ");
    EXPECT_EQ(seqFile.programNames[30], "STRINGS    ");
    closeInputFile();

    // A thirty-entry file of configuration 32 keeps 120 programs in 60 pairs from 10240.
    Ts10FileBuilder sequences = Ts10FileBuilder::thirty(32);
    sequences.programName(1, "FIRST").programName(31, "PAIRED").programName(60, "SIXTY")
        .programName(61, "BANK ONE").programName(120, "TOP");
    open(sequences);
    // A bank of 60 names takes 30 pair records: record 1 holds programs 1 and 31 with their
    // characters interleaved. Program 61 is therefore name 1 of the second bank, and 120 is name
    // 60.
    readProgramNames(ProgramLayout::Pair, 60, 10240, seqFile.programNames);
    readProgramNames(ProgramLayout::Pair, 60, 10240 + kSecondBankOffset, seqFile.secondBankNames);
    EXPECT_EQ(seqFile.programNames[1], "FIRST      ");
    EXPECT_EQ(seqFile.programNames[31], "PAIRED     ");
    EXPECT_EQ(seqFile.programNames[60], "SIXTY      ");
    EXPECT_EQ(seqFile.secondBankNames[1], "BANK ONE   ");
    EXPECT_EQ(seqFile.secondBankNames[60], "TOP        ");
}

TEST(TrackParamsTest, UnpacksEveryFieldOfTheWindow) {
    // Many bytes have bit 7 set beside a small value, so a field that fails to mask it off shows a
    // wrong number.
    const std::array<uint8_t, 21> w = {
        0xFF,  // 0 detune
        0xF3,  // 1 transpose -13
        0xE4,  // 2 volume 100, bit 7 -> switch bit 6
        0x85,  // 3 external controller 5, AllOff
        0x95,  // 4 range low 21, Rst
        0x6C,  // 5 range high 108, Sus clear
        0x81,  // 6 velocity low 1, Mod
        0x7F,  // 7 velocity high 127, Bnd clear
        0x8A,  // 8 MIDI program 10
        0x83,  // 9 MIDI bank 3, switch bit 7
        0xC0,  // 10 pan, mono
        0x41,  // 11 attack
        0x42,  // 12 release
        0x43,  // 13 brightness
        0xC4,  // 14 timbre 0x44
        0x45,  // 15 rate
        0xAF,  // 16 MIDI channel 15, velocity sense bits
        0x53,  // 17 MIDI status 3, effect bus 5
        0x9E,  // 18 patch select 6, pressure 1, pedal 2
        0x82,  // 19 bank 2, Sos
        0x2A,  // 20 program 42
    };
    const TrackParams p = unpackTrackParams(w.data());
    EXPECT_EQ(p.volume, 100);
    EXPECT_EQ(p.midiChannel, 15);
    EXPECT_EQ(p.midiStatus, 3);
    EXPECT_EQ(p.externalController, 5);
    // Transpose and detune stay raw bytes; the unpacking does not turn 0xF3 into -13.
    EXPECT_EQ(p.transpose, 0xF3);
    EXPECT_EQ(p.detune, 0xFF);
    EXPECT_EQ(p.rangeLow, 21);
    EXPECT_EQ(p.rangeHigh, 108);
    EXPECT_EQ(p.velocityLow, 1);
    EXPECT_EQ(p.velocityHigh, 127);
    // The mask drops bit 0 because that is the top bit of the MIDI channel: 0xAF >> 3 is 0x15, and
    // 0x14 remains.
    EXPECT_EQ(p.velocitySense, 68);  // (0xAF >> 3) & 0x1E = 0x14, + 48
    EXPECT_EQ(p.patchSelect, 6);
    EXPECT_EQ(p.pedal, 2);
    EXPECT_EQ(p.midiProgram, 10);
    EXPECT_EQ(p.midiBank, 3);
    EXPECT_EQ(p.pressure, 1);
    EXPECT_EQ(p.attack, 0x41);
    EXPECT_EQ(p.release, 0x42);
    EXPECT_EQ(p.brightness, 0x43);
    EXPECT_EQ(p.timbre, 0x44);
    EXPECT_EQ(p.rate, 0x45);
    EXPECT_EQ(p.pan, 0xC0);
    EXPECT_EQ(p.effectBus, 5);
    // Sus and Bnd must be missing, since bytes 5 and 7 have bit 7 clear. 0x40 comes from the
    // volume byte and 0x80 from the MIDI bank byte.
    EXPECT_EQ(p.switches, kSwitchSostenuto | kSwitchMod | kSwitchAllOff | kSwitchReset | 0x40 | 0x80);
    EXPECT_EQ(p.unused, 0);
    EXPECT_EQ(p.program, 42);
    EXPECT_EQ(p.bank, 2);
}

TEST_F(ContainerTest, EntryWindowsUnpackPerTrack) {
    // The window of track t starts at 21 * t + 7, so track 1 begins at E[28]. Testing tracks 1, 7
    // and 12 catches a wrong stride as well as a wrong start.
    seqFile.entry[21 * 1 + 7 + 20] = 11;   // track 1 program
    seqFile.entry[21 * 12 + 7 + 20] = 99;  // track 12 program, E[279]
    seqFile.entry[21 * 7 + 7 + 17] = 0x40; // E[171]: track 7 effect bus 4
    unpackEntryTrackParams();
    EXPECT_EQ(seqFile.trackParams[1].program, 11);
    EXPECT_EQ(seqFile.trackParams[12].program, 99);
    EXPECT_EQ(seqFile.trackParams[7].effectBus, 4);
}

}  // namespace
