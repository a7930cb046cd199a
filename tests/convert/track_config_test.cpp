/*
 * Checks the entry that the converter leaves in the global trackConfig, either built from preset
 * values or copied from a TsSetup.CFG file. buildPresetTrackConfig combines its argument with the
 * globals tsTrackSetup and patchMap, so a test sets these before the call; fillTrackConfig uses
 * the file when it is long enough and otherwise gives the preset entry. The tests then compare
 * bytes: twelve track windows of 21 bytes from offset 28 to 279, with the common fields before and
 * after them.
 */
#include "convert/track_config.h"

#include <gtest/gtest.h>

#include <string>

#include "convert/patch_map.h"
#include "support/temp_dir.h"
#include "convert/convert_reset.h"

namespace {

// Window byte i of TS-10 track t in the entry.
uint8_t window(int t, int i) { return trackConfig.bytes[static_cast<size_t>(21 * t + 7 + i)]; }

class TrackConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetConvert();
        // trackConfig is global and outlives a test, so bytes left by an earlier one could satisfy
        // the checks.
        trackConfig = TrackConfig{};
    }
    TempDir dir;
};

TEST_F(TrackConfigTest, PresetEntryFixedFields) {
    PresetSource source;
    // The underscore comes out as a blank, and the name is padded with blanks to twelve
    // characters, one for each track's flag in bit 7.
    source.name = "MY_SONG";
    source.measures = 0x0123;
    source.meterNumerator = 6;
    source.meterDenominator = 3;
    // 300 does not fit in a byte; the entry holds it at 250 instead of letting it wrap to 44.
    source.tempo = 300;
    buildPresetTrackConfig(source);
    const auto& e = trackConfig.bytes;
    EXPECT_EQ(e[0], 1);
    EXPECT_EQ(e[1], 0xF8);
    std::string name;
    for (size_t i = 2; i <= 13; ++i) {
        EXPECT_TRUE(e[i] & 0x80) << i;  // every track plays
        name.push_back(static_cast<char>(e[i] & 0x7F));
    }
    EXPECT_EQ(name, "MY SONG     ");
    EXPECT_EQ(e[14], 0x01);
    EXPECT_EQ(e[15], 0x23);
    EXPECT_EQ(e[16], 6);
    EXPECT_EQ(e[17], 3);
    for (size_t i = 18; i <= 25; ++i) EXPECT_EQ(e[i], 0) << i;
    EXPECT_EQ(e[26], 250);
    EXPECT_EQ(e[27], 0xFF);
    // This byte lies in the window of track 7: 21 * 7 + 7 = 154, and 154 + 18 = 172.
    EXPECT_EQ(e[172], 0x50);
    EXPECT_EQ(e[280], 1);
    for (size_t i = 281; i <= 291; ++i) EXPECT_EQ(e[i], 0) << i;
    const uint8_t tail[46] = {0x52, 0x1D, 0x16, 0x1F, 0xED, 0x24, 0, 0, 0x43, 0x4A, 0x41, 0x48, 0x19, 0x12,
                              0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0D,
                              0, 0, 0, 0, 0, 0x0D, 0x05, 0, 0, 0x7F, 0, 0, 0, 0, 0x40, 0, 0xFF};
    for (size_t i = 0; i < 46; ++i) EXPECT_EQ(e[292 + i], tail[i]) << 292 + i;
    for (size_t i = 338; i < 512; ++i) ASSERT_EQ(e[i], 0) << i;
}

// What a TS-10 track starts with when a part becomes it.
TsTrackStart used(uint8_t channel, uint8_t program, uint8_t bank) {
    // The three values leave the used flag at its default, which is how the table of cases further
    // down writes an unused track.
    TsTrackStart start{channel, program, bank};
    start.used = true;
    return start;
}

TEST_F(TrackConfigTest, PresetWindowsTakeChannelAndSound) {
    // A 3-track conversion: tracks 1 to 3 from the MIDI file, the rest keep the start values.
    tsTrackSetup.tracks[1] = used(4, 70, kNoBank);
    tsTrackSetup.tracks[2] = used(5, 125, 5);
    tsTrackSetup.tracks[3] = used(6, kNoProgram, kNoBank);
    buildPresetTrackConfig(PresetSource{});
    const uint8_t fixed[21] = {0, 0, 0x7F, 0, 0x15, 0xEC, 0x80, 0xFF, 0, 0, 0x40,
                               0xC0, 0xC0, 0xC0, 0x80, 0xC0, 0, 0x02, 0x50, 0, 0};
    // Bytes 8, 9, 16, 19 and 20 are left out here because they depend on the track's channel and
    // sound; the table below checks them.
    for (int t = 1; t <= 12; ++t)
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 17, 18})
            EXPECT_EQ(window(t, i), fixed[i]) << "track " << t << " byte " << i;
    struct Expect { int track; int channel, midiProgram, midiBank, bank, program; };
    // Programs count 60 to a bank, and the whole banks are added to the MIDI bank: 125 / 60 is 2,
    // remainder 5, so bank 5 gives bank 7, program 5. With a program but no bank, the MIDI bank
    // counts as 0.
    const Expect expected[] = {
        {1, 4, 70, 0, 1, 10},     // program 70, no bank: bank 1 program 10 of the instrument
        {2, 5, 125, 5, 7, 5},     // bank 5 program 125: two banks further up
        {3, 6, 0, 2, 2, 0},       // neither bank nor program
        {4, 3, 0, 2, 2, 0},
        {10, 9, 0, 2, 2, 0},      // unused on the drum channel: the first sound too
        {12, 11, 0, 2, 2, 0},
    };
    for (const Expect& x : expected) {
        EXPECT_EQ(window(x.track, 16), 0x80 + x.channel) << x.track;
        EXPECT_EQ(window(x.track, 8), x.midiProgram) << x.track;
        EXPECT_EQ(window(x.track, 9), x.midiBank) << x.track;
        EXPECT_EQ(window(x.track, 19), x.bank) << x.track;
        EXPECT_EQ(window(x.track, 20), x.program) << x.track;
    }
}

TEST_F(TrackConfigTest, ProgramsFilteredOrMappedOrOnTheDrumChannel) {
    // An entry holds the bank in its high byte and the program in its low byte, here bank 4,
    // program 12. It stays set for every case, so patchMapActive alone decides whether it is used.
    patchMap.entries[40] = 4 * 256 + 12;
    struct Case {
        const char* what;
        TsTrackStart start;
        bool allowed, mapped;
        int midiProgram, midiBank, bank, program;
    };
    // The filter drops both program and bank, which leaves the same sound as a track without
    // either. An active map replaces the track's own bank, and on the drum channel it gives bank
    // 3, program 50 whatever the program.
    const Case cases[] = {
        {"filtered", used(0, 40, 1), false, false, 0, 2, 2, 0},
        {"mapped", used(0, 40, kNoBank), true, true, 12, 4, 4, 12},
        {"mapped over a bank", used(0, 40, 7), true, true, 12, 4, 4, 12},
        {"drum channel, no program, no map", used(9, kNoProgram, kNoBank), true, false, 255, 2, 2, 255},
        {"drum channel, no program, mapped", used(9, kNoProgram, kNoBank), true, true, 50, 3, 3, 50},
        {"drum channel, program, mapped", used(9, 40, kNoBank), true, true, 50, 3, 3, 50},
        {"drum channel, unused, no map", {9, kNoProgram, kNoBank}, true, false, 0, 2, 2, 0},
        {"drum channel, unused, mapped", {9, kNoProgram, kNoBank}, true, true, 50, 3, 3, 50},
        {"bank above 9 sounds in bank 0", used(0, 61, 12), true, false, 61, 12, 1, 1},
    };
    for (const Case& c : cases) {
        tsTrackSetup.tracks[1] = c.start;
        PresetSource source;
        source.programsAllowed = c.allowed;
        source.patchMapActive = c.mapped;
        buildPresetTrackConfig(source);
        EXPECT_EQ(window(1, 8), c.midiProgram) << c.what;
        EXPECT_EQ(window(1, 9), c.midiBank) << c.what;
        EXPECT_EQ(window(1, 19), c.bank) << c.what;
        EXPECT_EQ(window(1, 20), c.program) << c.what;
    }
}

TEST_F(TrackConfigTest, CopiesTheEntryOfTsSetupCfg) {
    std::string cfg(850, '\0');
    // The pattern repeats after 256 bytes, so a copy from offset 0 or 256 would look the same as
    // one from 512 but for the 0xFF set next.
    for (size_t i = 0; i < 850; ++i) cfg[i] = static_cast<char>(i * 7);
    cfg[512] = static_cast<char>(0xFF);  // made from a sixty-sequence file whose first slot is empty
    dir.write("TsSetup.CFG", cfg);
    PresetSource source;
    source.name = "IGNORED";
    // The path differs from the file's name in case, so the file must be found whatever the case.
    EXPECT_EQ(fillTrackConfig(dir.path("TSSETUP.CFG"), source), TrackConfigSource::Copied);
    // The entry starts at offset 512 of the file, and 850 - 512 = 338 bytes follow; the rest of it
    // is zero.
    EXPECT_EQ(std::string(trackConfig.bytes.begin(), trackConfig.bytes.begin() + 338), cfg.substr(512));
    for (size_t i = 338; i < 512; ++i) ASSERT_EQ(trackConfig.bytes[i], 0) << i;
    EXPECT_EQ(trackConfig.bytes[0], 0xFF);
}

TEST_F(TrackConfigTest, ShortOrMissingTsSetupCfgGivesThePresetEntry) {
    // One byte short of the 850 needed: the file counts as damaged and none of it is used.
    dir.write("TsSetup.CFG", std::string(849, 'x'));
    PresetSource source;
    source.name = "SONG";
    EXPECT_EQ(fillTrackConfig(dir.path("TsSetup.CFG"), source), TrackConfigSource::DamagedCopy);
    // Kept as a copy, because the next call fills the same global again.
    const TrackConfig fromDamaged = trackConfig;
    EXPECT_EQ(fillTrackConfig(dir.path("NONE.CFG"), source), TrackConfigSource::Preset);
    EXPECT_EQ(trackConfig.bytes, fromDamaged.bytes);
    EXPECT_EQ(trackConfig.bytes[2], 'S' | 0x80);
}

}  // namespace
