// The fixture builder must lay files out as the instrument does, or every test built on it
// would agree with a wrong reader. These cases pin its layout to literal bytes.
#include "support/ts10_builder.h"

#include <gtest/gtest.h>

namespace {

using namespace ts10;

uint32_t big32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

TEST(Ts10Builder, OneSequenceFileLayout) {
    const std::vector<uint8_t> file =
        Ts10FileBuilder::oneSequence()
            .entry(1, SequenceEntry().name("$SONG").mute(1).mute(12),
                   EventBlock().track(0, TrackBuilder().longDelay(1).longDelay(0x2FF).endOfTrack())
                               .track(3, TrackBuilder().longDelay(1).endOfTrack()))
            .bytes();
    ASSERT_EQ(file.size(), 1536u);
    EXPECT_EQ(file[0], 0x0D);
    EXPECT_EQ(std::string(file.begin() + 2, file.begin() + 47),
              "TS-10 File:     MIDISEQUENCE    1 Sequence   ");
    EXPECT_EQ(file[47], 0x0D);
    EXPECT_EQ(file[49], 0x1A);
    EXPECT_EQ(file[50], 41);
    EXPECT_EQ(file[53], 3);   // blocks
    EXPECT_EQ(file[55], 3);
    EXPECT_EQ(big32(file, 60), 338u + 64 + 14 + 10);
    // The entry: mutes in bit 7 of the name bytes and of E[13], the block length reordered.
    EXPECT_EQ(file[512 + 2], '$');   // track 1 muted
    EXPECT_EQ(file[512 + 3], 0x80 | 'S');
    EXPECT_EQ(file[512 + 13], 0x00);  // track 12 muted
    EXPECT_EQ(file[512 + 27], 255);
    EXPECT_EQ(file[512 + 334], 0);
    EXPECT_EQ(file[512 + 335], 88);
    EXPECT_EQ(file[512 + 336], 0);
    // The block at data offset 512: length, pointers, track 0 from block offset 64.
    EXPECT_EQ(big32(file, 1024), 88u);
    EXPECT_EQ(big32(file, 1024 + 4), 64u);
    EXPECT_EQ(big32(file, 1024 + 8), 0u);
    EXPECT_EQ(big32(file, 1024 + 16), 78u);
    EXPECT_EQ(big32(file, 1024 + 64), 14u);
    const std::vector<uint8_t> track0(file.begin() + 1024 + 68, file.begin() + 1024 + 78);
    EXPECT_EQ(track0, (std::vector<uint8_t>{0x80, 0xE6, 0, 1, 0x80, 0xE6, 0x02, 0xFF, 0x80, 0xE9}));
}

TEST(Ts10Builder, SongStepsStandBeforeTheTracks) {
    EventBlock block;
    block.step({.sequence = 2, .muteMask = 0x0003, .transposeMask = 0, .transpose = -1, .repeats = 2})
        .endOfSong()
        .track(0, TrackBuilder().longDelay(1).endOfTrack());
    const std::vector<uint8_t> b = block.bytes();
    const std::vector<uint8_t> step(b.begin() + 68, b.begin() + 80);
    EXPECT_EQ(step, (std::vector<uint8_t>{0, 0, 0, 1, 0x00, 0x03, 0, 0, 31 << 2, 2, 0, 0xE9}));
    EXPECT_EQ(big32(b, 4), 80u);
    EXPECT_EQ(block.trackOffset(0), 80u);
}

TEST(Ts10Builder, ProgramPairsAndTwentyPresetsInterleave) {
    const std::vector<uint8_t> programs =
        Ts10FileBuilder::programs(kTypeSixtyPrograms).programName(2, "AB").programName(32, "CD").bytes();
    const size_t names = 512 + 1232 + 1104;  // pair 2
    EXPECT_EQ(programs[names], 'A');
    EXPECT_EQ(programs[names + 1], 'C');
    EXPECT_EQ(programs[names + 2], 'B');
    EXPECT_EQ(programs[names + 3], 'D');

    std::vector<uint8_t> p0(48, 0x11), p10(48, 0x22);
    const std::vector<uint8_t> presets =
        Ts10FileBuilder::presets(kTypeTwentyPresets).preset(0, p0).preset(10, p10).bytes();
    EXPECT_EQ(presets[512], 0x11);
    EXPECT_EQ(presets[513], 0x22);
    EXPECT_EQ(presets[512 + 95], 0x22);
    EXPECT_EQ(presets[512 + 96], 0x00);  // preset 1
}

}  // namespace
