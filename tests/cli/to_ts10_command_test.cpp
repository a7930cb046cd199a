#include "cli/to_ts10_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/options.h"
#include "app/services/settings.h"
#include "convert/drum_map.h"
#include "convert/map_file.h"
#include "convert/map_loading.h"
#include "convert/patch_map.h"
#include "convert/ts10_writer.h"
#include "support/cli_samples.h"
#include "support/fatal_trap.h"
#include "support/smf_builder.h"
#include "support/shell/menu_function.h"
#include "support/temp_dir.h"
#include "support/ts10conv_run.h"
#include "support/convert/ts10_output.h"
#include "cli/cli_reset.h"

namespace {

std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class CliToTs10Test : public ::testing::Test {
protected:
    void SetUp() override {
        trapFatalFileErrors();
        resetCli();
        for (const char* sub : {"midi", "ts10", "out"}) std::filesystem::create_directory(dir.path(sub));
        // ts10brisane, as at its start, and ts10conv read the same settings file.
        dir.write("TsFilter.Cfg", settingsFileText({7}, {"midi/", "ts10/", ".Mid"}));
        loadPatchMapHandler = loadPatchMap;
        loadDrumMapHandler = loadDrumMap;
    }
    TempDir dir;
    ScopedCurrentDir here{dir.path()};
};

TEST_F(CliToTs10Test, MapsAndDrumChannelAsBatchModeWithTheirOptions) {
    patchMap.entries[40] = 4 * 256 + 12;
    dir.write("ts10/ROCK.PAT", asText(patchMapFileBytes(descriptionRecord("Rock band"))));
    drumMap.entries[38] = 40;
    dir.write("ts10/KIT.DRM", asText(drumMapFileBytes(descriptionRecord("Drum kit"))));
    resetPatchMap();
    resetDrumMap();
    sampleMidiFile().save(dir.path("midi/SONG.MID"));
    SmfBuilder single;
    single.format(0).track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288);
    single.save(dir.path("midi/Single.Mid"));

    // F4 in batch mode with the options, converting every file of the MIDI directory.
    loadSettings();
    for (const char* option : {"CM", "PF[ROCK]", "DF[KIT]", "DC[10]"}) applyOptionText(option);
    runMenuFunction(kFunctionConvertMidi, "");
    const std::string song = dir.read("ts10/SONG.EFT");
    ASSERT_EQ(static_cast<uint8_t>(ts10Track(song, 2).at(5)), 40 - 21);  // the drum map acted

    const ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "midi/SONG.MID", "midi/Single.Mid", "--patch-map",
                                                    "rock", "--drum-map", "KIT", "--drum-channel", "10", "-o", "out"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.read("out/SONG.EFT"), song);
    EXPECT_EQ(dir.read("out/SINGLE.EFT"), dir.read("ts10/SINGLE.EFT"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("out")), {}), 2);
}

TEST_F(CliToTs10Test, TrackChoiceAsTheTrackMapAnswers) {
    // The dialogue of F4 starts from no drum channel, where batch mode keeps the one of the
    // patch map in force; a map without one makes the two start alike.
    patchMap.entries[kDrumChannelEntry] = kNoDrumChannel;
    dir.write("ts10/NODRUM.PAT", asText(patchMapFileBytes(descriptionRecord("No drums"))));
    resetPatchMap();
    SmfBuilder many;
    many.format(1).track().endOfTrack(384);
    for (int t = 0; t < 14; ++t) {
        many.track();
        if (t == 0) many.program(0, 0, 20);
        many.noteOn(0, 0, static_cast<uint8_t>(48 + t), 64).noteOff(96, 0, static_cast<uint8_t>(48 + t)).endOfTrack(288);
    }
    many.save(dir.path("midi/MANY.MID"));
    loadSettings();
    // F4 asking: the patch map, no drums, the name offered, not the first twelve; then tracks
    // 2 to 15 one by one, taking 3, 5 and 14; the key after the transfer, and after the file.
    runMenuFunction(kFunctionConvertMidi, "{Enter}YNODRUM{Enter}N{Enter}N" "NYNYNNNNNNNNYN" "  {Esc}");
    const std::string asked = dir.read("ts10/MANY.EFT");
    ASSERT_NE(ts10Track(asked, 3), "");
    ASSERT_EQ(ts10Track(asked, 4), "");

    const ProcessRun run = runTs10conv(
        dir.path(), {"to-ts10", "midi/MANY.MID", "--tracks", "14,3", "--tracks", "5", "--patch-map", "NODRUM", "-o", "out"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("out/MANY.EFT"), asked);
}

}  // namespace

namespace {

TEST(CliDamageTest, WhatTheScanFindsDamagedIsAWarningAndTheFileIsStillWritten) {
    // The one track's chunk claims more bytes than the file holds: the scan's report says
    // where the file ended, which ts10conv passes on to standard error.
    TempDir dir;
    SmfBuilder smf;
    smf.format(0).track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).trackLength(400);
    smf.save(dir.path("CUT.MID"));
    const ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "CUT.MID"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "ts10conv: CUT.MID: track 1: End of File before End of Track\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path("CUT.EFT")));
}

}  // namespace
