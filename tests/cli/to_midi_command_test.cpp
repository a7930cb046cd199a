#include "cli/to_midi_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "support/cli_samples.h"
#include "support/shell/menu_function.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "support/ts10conv_run.h"
#include "cli/cli_reset.h"

namespace {

using Names = std::vector<std::string>;

class CliToMidiTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCli();
        dir.write("SONGS.EFT", sampleSequenceFile().bytes());
        std::filesystem::create_directory(dir.path("f3"));
        std::filesystem::create_directory(dir.path("cli"));
    }
    // Every file F3 wrote into f3/ is in cli/ with the same bytes, and no other.
    void expectSameFiles() {
        const Names written = listOf("f3");
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(listOf("cli"), written);
        for (const std::string& name : written)
            EXPECT_EQ(dir.read("cli/" + name), dir.read("f3/" + name)) << name;
    }
    Names listOf(const std::string& sub) {
        Names names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path(sub)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TempDir dir;
    ScopedCurrentDir here{dir.path()};
};

TEST_F(CliToMidiTest, TempoChangesAreDroppedWithAWarningAndStatusZero) {
    ts10::Ts10FileBuilder file = ts10::Ts10FileBuilder::oneSequence();
    file.entry(1, ts10::SequenceEntry().name("FAST").measures(1).tempo(120),
               ts10::EventBlock()
                   .track(0, ts10::TrackBuilder().longDelay(1).event(ts10::kEvTempoChange, 20).longDelay(384).endOfTrack())
                   .track(1, ts10::TrackBuilder().longDelay(1).note(39, 100, 96, 96).endOfTrack()));
    dir.write("FAST.EFT", file.bytes());
    const ProcessRun run = runTs10conv(dir.path(), {"to-midi", "FAST.EFT", "-o", "cli"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "ts10conv: FAST.EFT: 1 Tempo Change dropped: the MIDI file keeps Tempo 120\n");
    EXPECT_TRUE(dir.exists("cli/FAST.Mid"));
}

// A track whose Long Delays add up past the largest clock a position counts: the events
// there would all stand at one time. That is damage; the track stops there.
TEST_F(CliToMidiTest, ATrackPastTheLargestClockIsDamage) {
    ts10::TrackBuilder track;
    track.longDelay(1).note(39, 100, 96, 0);
    for (int i = 0; i < 65540; ++i) track.longDelay(32767);
    track.note(43, 100, 96, 0).endOfTrack();
    ts10::Ts10FileBuilder file = ts10::Ts10FileBuilder::oneSequence();
    file.entry(1, ts10::SequenceEntry().name("LONG").measures(1), ts10::EventBlock().track(1, track));
    dir.write("LONG.EFT", file.bytes());
    const ProcessRun run = runTs10conv(dir.path(), {"to-midi", "LONG.EFT", "-o", "cli"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ts10conv: LONG.EFT: track 1: Events past Clock 2147483647 are left out\n");
    // The note before is there, the one after is not.
    const std::string midi = dir.read("cli/LONG.Mid");
    EXPECT_NE(midi.find(std::string("\x90\x3C", 2)), std::string::npos);
    EXPECT_EQ(midi.find(std::string("\x90\x40", 2)), std::string::npos);
}

TEST_F(CliToMidiTest, EverySequenceAndSongAsF3WritesThem) {
    settings.otherDirectory = dir.path();
    settings.midiDirectory = dir.path("f3/");
    // The file, then entries 1, 2 and 3, each with the name offered and the final pause.
    runMenuFunction(kFunctionConvertTs10,
                    "{Enter}{Enter}{Enter} {CtrlBS}2{Enter}{Enter} {CtrlBS}3{Enter}{Enter} {Esc}{Esc}");
    EXPECT_EQ(listOf("f3"), (Names{"INTRO.Mid", "TUNE.Mid", "VERSE.Mid"}));

    const ProcessRun run = runTs10conv(dir.path(), {"to-midi", "SONGS.EFT", "-o", "cli"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    expectSameFiles();
}

// The settings file, and the flags that change it for one run, against F3 with the same
// settings.
TEST_F(CliToMidiTest, SettingsAndTheirFlagsAsF3WithTheSameSettings) {
    struct Case {
        const char* what;
        std::vector<int> filteredInFile;   // filters of "TsFilter.Cfg"
        void (*sameSettings)();            // what F3 runs with besides the file's
        const char* keys;                  // for entry 1 of the file
        std::vector<std::string> flags;
    };
    const Case cases[] = {
        {"programs and volumes filtered by the settings file", {1, 2, 7}, [] {}, "{Enter}{Enter}{Enter} {Esc}{Esc}",
         {}},
        {"the volume allowed for this run", {1, 2, 7}, [] { settings.filters.allowed[2] = true; },
         "{Enter}{Enter}{Enter} {Esc}{Esc}", {"--no-filter", "2"}},
        {"other filters for this run", {7}, [] {
             settings.filters.allowed[2] = false;
             settings.filters.allowed[7] = true;
         },
         "{Enter}{Enter}{Enter} {Esc}{Esc}", {"--filters", "2"}},
        {"repeated notes merged, tracks described",
         {7},
         [] {
             settings.mergeRepeatedNotes = true;
             settings.askTrackDescription = true;
         },
         "{Enter}{Enter}{Enter}Piano{Enter}Bass line{Enter} {Esc}{Esc}",
         {"--merge-repeats", "--describe", "Piano", "--describe", "Bass line"}},
    };
    std::vector<std::string> results;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* sub : {"f3", "cli"})
            for (const auto& entry : std::filesystem::directory_iterator(dir.path(sub)))
                std::filesystem::remove(entry.path());
        dir.write("TsFilter.Cfg", settingsFileText(c.filteredInFile));
        resetSettings();
        loadSettings();
        c.sameSettings();
        settings.otherDirectory = dir.path();
        settings.midiDirectory = dir.path("f3/");
        runMenuFunction(kFunctionConvertTs10, c.keys);

        std::vector<std::string> arguments = {"to-midi", "SONGS.EFT", "--seq", "1", "-o", "cli/"};
        arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
        const ProcessRun run = runTs10conv(dir.path(), arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        expectSameFiles();
        results.push_back(dir.read("cli/INTRO.Mid"));
    }
    // Each case changed what was written, so each flag has been seen to act.
    std::sort(results.begin(), results.end());
    EXPECT_EQ(std::adjacent_find(results.begin(), results.end()), results.end());
    // The descriptions were typed as the field takes them, in capitals.
    const std::string described = dir.read("cli/INTRO.Mid");
    EXPECT_NE(described.find("PIANO"), std::string::npos);
    EXPECT_NE(described.find("BASS LINE"), std::string::npos);
}

TEST_F(CliToMidiTest, ASongWithNothingToConvertWritesNoFile) {
    // Its one step plays the song itself, which holds no tracks of a sequence; the sequence
    // after it is converted as usual.
    ts10::Ts10FileBuilder file = sampleSequenceFile();
    file.entry(4, ts10::SequenceEntry().name("$EMPTY").songSteps(1),
               ts10::EventBlock().step({.sequence = 4, .repeats = 1}).endOfSong());
    dir.write("E.EFT", file.bytes());
    const ProcessRun run = runTs10conv(dir.path(), {"to-midi", "E.EFT", "--seq", "4,1", "-o", "cli"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ts10conv: E.EFT: song 4: its steps hold no sequences to convert; nothing written\n");
    EXPECT_EQ(listOf("cli"), Names{"INTRO.Mid"});
}

// Three TS-10 files whose sequences share their names: each MIDI file is named after its
// TS-10 file and its sequence, and none replaces another.
TEST_F(CliToMidiTest, SeveralFilesNameTheirOutputsAfterFileAndSequence) {
    for (const char* name : {"BLUES.EFT", "rock and roll.eft", "x/BLUES.EFT"}) {
        ts10::Ts10FileBuilder file = ts10::Ts10FileBuilder::oneSequence();
        file.entry(1, ts10::SequenceEntry().name("SEQUENCE 1").measures(1),
                   ts10::EventBlock().track(0, ts10::TrackBuilder().longDelay(1).endOfTrack())
                       .track(1, ts10::TrackBuilder().longDelay(1).note(40, 90, 96, 96).endOfTrack()));
        std::filesystem::create_directories(dir.path("x"));
        dir.write(name, file.bytes());
    }
    const ProcessRun run =
        runTs10conv(dir.path(), {"to-midi", "BLUES.EFT", "rock and roll.eft", "x/BLUES.EFT", "SONGS.EFT", "-o", "cli"});
    // The second BLUES.EFT would give a name this run has written.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "ts10conv: x/BLUES.EFT: sequence 1: cli/BLUES-SEQ_1.Mid was written by this run already; not replaced\n");
    EXPECT_EQ(listOf("cli"), (Names{"BLUES-SEQ_1.Mid", "SONGS-INTRO.Mid", "SONGS-TUNE.Mid", "SONGS-VERSE.Mid",
                                    "rock and roll-SEQ_1.Mid"}));
    EXPECT_EQ(dir.read("cli/BLUES-SEQ_1.Mid"), dir.read("cli/rock and roll-SEQ_1.Mid"));

    // One file alone is named as F3 offers its sequences, unless --prefix is given.
    EXPECT_EQ(runTs10conv(dir.path(), {"to-midi", "BLUES.EFT", "-o", "f3"}).status, 0);
    EXPECT_EQ(listOf("f3"), Names{"SEQ_1.Mid"});
    EXPECT_EQ(runTs10conv(dir.path(), {"to-midi", "SONGS.EFT", "--seq", "2", "--prefix", "-o", "f3"}).status, 0);
    EXPECT_EQ(listOf("f3"), (Names{"SEQ_1.Mid", "SONGS-VERSE.Mid"}));
}

}  // namespace
