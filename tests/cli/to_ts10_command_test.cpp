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

    // With --dos-names the TS-10 files are named as batch mode names them.
    const ProcessRun run =
        runTs10conv(dir.path(), {"to-ts10", "midi/SONG.MID", "midi/Single.Mid", "--patch-map", "rock", "--drum-map",
                                 "KIT", "--drum-channel", "10", "-o", "out", "--dos-names"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.read("out/SONG.EFT"), song);
    EXPECT_EQ(dir.read("out/SINGLE.EFT"), dir.read("ts10/SINGLE.EFT"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("out")), {}), 2);
}

// A map that the settings file names is as much an option as one on the command line: when it
// cannot be found, nothing is converted; a map named on the command line takes its place.
TEST_F(CliToTs10Test, AMapTheSettingsFileNamesMustBeThere) {
    dir.write("TsFilter.Cfg", settingsFileText({7}, {"midi/", "ts10/", ".Mid"}) + "DF[GONE]\r\n");
    sampleMidiFile().save(dir.path("midi/SONG.MID"));
    ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "midi/SONG.MID", "-o", "out"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ts10conv: ts10/GONE.DRM: no such drum map in ts10/\n");
    EXPECT_FALSE(dir.exists("out/SONG.EFT"));
    // The commands that only read MIDI files use no map: they do what they are asked.
    for (const std::vector<std::string>& command : {std::vector<std::string>{"tracks", "midi/SONG.MID"},
                                                   std::vector<std::string>{"roll", "midi/SONG.MID", "-o", "out"}}) {
        run = runTs10conv(dir.path(), command);
        EXPECT_EQ(run.status, 0) << command[0] << ": " << run.err;
        EXPECT_EQ(run.err, "") << command[0];
    }
    EXPECT_NE(runTs10conv(dir.path(), {"tracks", "midi/SONG.MID"}).out.find("\n2\t"), std::string::npos);
    EXPECT_TRUE(dir.exists("out/SONG.svg"));
    dir.write("ts10/KIT.DRM", asText(drumMapFileBytes(descriptionRecord("Drum kit"))));
    run = runTs10conv(dir.path(), {"to-ts10", "midi/SONG.MID", "--drum-map", "KIT", "-o", "out"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(dir.exists("out/SONG.EFT"));
}

// Timing past what a sequence holds is damage: said, the track stops there, the file is
// written with what came before, and the status is 1.
TEST_F(CliToTs10Test, EventsTooLateForASequenceAreDamage) {
    // 24 frames of one tick at 1 microsecond a quarter note: a tick is 4 million clocks, and
    // the note at tick 7 lies past measure 65535.
    SmfBuilder late;
    late.format(0).division(0xE801).track().tempo(0, 1).noteOn(0, 0, 60, 64).noteOff(1, 0, 60)
        .noteOn(6, 0, 62, 64).noteOff(1, 0, 62).endOfTrack();
    late.save(dir.path("midi/LATE.MID"));
    const ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "midi/LATE.MID", "-o", "out"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ts10conv: midi/LATE.MID: track 1: Events from Tick 7 on are past what a TS-10 "
                           "Sequence holds: left out\n"),
              std::string::npos)
        << run.err;
    const std::string file = dir.read("out/LATE.EFT");
    // The sequence ends with the first note's Note Off, the last event before tick 7.
    EXPECT_EQ(bigEndian(file, 512 + 14, 2), 10417u);
    const std::string track = ts10Track(file, 1);
    ASSERT_GE(track.size(), 8u);
    EXPECT_EQ(static_cast<uint8_t>(track[5]), 60 - 21);
}

// What the settings file was read as, and an other folder of it that is missing, are warnings:
// the file is converted and the status stays 0.
TEST_F(CliToTs10Test, AHandWrittenSettingsFileAndAMissingOtherFolderAreWarnings) {
    sampleMidiFile().save(dir.path("midi/SONG.MID"));
    dir.write("TsFilter.Cfg", "SC-\r\n");
    ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "midi/SONG.MID", "-o", "out"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "ts10conv: TsFilter.Cfg has 1 line: line 1 \"SC-\" is read as \"Filter 1\"; option lines begin "
                       "at line 24\n");
    EXPECT_TRUE(dir.exists("out/SONG.EFT"));

    dir.write("TsFilter.Cfg", settingsFileText({7}, {"midi/", "gone", ".Mid"}));
    run = runTs10conv(dir.path(), {"to-ts10", "midi/SONG.MID", "-o", "out", "--force"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "ts10conv: TsFilter.Cfg: cannot read the other folder gone/: No such file or directory\n");
}

TEST_F(CliToTs10Test, TrackChoiceAsTheTrackMapAnswers) {
    SmfBuilder many;
    many.format(1).track().endOfTrack(384);
    for (int t = 0; t < 14; ++t) {
        many.track();
        if (t == 0) many.program(0, 0, 20);
        many.noteOn(0, 0, static_cast<uint8_t>(48 + t), 64).noteOff(96, 0, static_cast<uint8_t>(48 + t)).endOfTrack(288);
    }
    many.save(dir.path("midi/MANY.MID"));
    loadSettings();
    // F4 asking: no patch map, no drums, the name offered, not the first twelve; then tracks
    // 2 to 15 one by one, taking 3, 5 and 14; the key after the transfer, and after the file.
    runMenuFunction(kFunctionConvertMidi, "{Enter}NN{Enter}N" "NYNYNNNNNNNNYN" "  {Esc}");
    const std::string asked = dir.read("ts10/MANY.EFT");
    ASSERT_NE(ts10Track(asked, 3), "");
    ASSERT_EQ(ts10Track(asked, 4), "");

    const ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "midi/MANY.MID", "--tracks", "14,3", "--tracks", "5", "-o", "out"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("out/MANY.EFT"), asked);
}

// F4 with the default answer to every question writes what ts10conv, and batch mode, write
// without options: with drums and without, and with the TS-10 tracks no part uses.
TEST_F(CliToTs10Test, DefaultAnswersWriteWhatTs10convWrites) {
    SmfBuilder piano;
    piano.format(0).track().program(0, 0, 3).noteOn(0, 0, 60, 100).noteOn(0, 0, 64, 90).noteOff(96, 0, 60)
        .noteOff(0, 0, 64).endOfTrack(288);
    SmfBuilder band;
    band.format(1).track().tempo(0, 600000).endOfTrack(384)
        .track().program(0, 1, 33).noteOn(0, 1, 40, 100).noteOff(192, 1, 40).endOfTrack(0)
        .track().noteOn(0, 9, 36, 110).noteOn(0, 2, 72, 80).noteOff(24, 9, 36).noteOff(72, 2, 72).endOfTrack(0);
    const struct {
        const char* name;
        SmfBuilder smf;
    } files[] = {{"LEAD", sampleMidiFile()}, {"PIANO", piano}, {"BAND", band}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string midi = std::string("midi/") + f.name + ".MID";
        std::filesystem::remove_all(dir.path("midi"));
        std::filesystem::create_directory(dir.path("midi"));
        f.smf.save(dir.path(midi));
        loadSettings();
        // The file, then Enter to the patch map, the drum and the name questions.
        runMenuFunction(kFunctionConvertMidi, "{Enter}{Enter}{Enter}{Enter}" "  {Esc}");
        const std::string asked = dir.read(std::string("ts10/") + f.name + ".EFT");
        ASSERT_GT(asked.size(), 1024u);
        const ProcessRun run = runTs10conv(dir.path(), {"to-ts10", midi, "-o", "out"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(dir.read(std::string("out/") + f.name + ".EFT"), asked);
    }
}

// The sequence name of a converted file: as its header text holds it (positions 17 to 27),
// and as its sequence entry shows it on the keyboard's display (bit 7 off).
struct SequenceNames {
    std::string header;
    std::string entry;
};
SequenceNames sequenceNames(const std::string& file) {
    SequenceNames names{file.substr(2 + 16, 11), ""};
    for (size_t i = 0; i < 11; ++i) names.entry += static_cast<char>(file.at(512 + 2 + i) & 0x7F);
    return names;
}

TEST(CliTs10NamesTest, TheFileAndItsSequenceAreNamedAfterTheMidiFile) {
    struct Case {
        const char* midi;
        bool dosNames;
        const char* ts10;
        const char* header;  // 11 characters, blanks after the name
        const char* entry;
    };
    const Case cases[] = {
        {"chemistry_lab.mid", false, "chemistry_lab.EFT", "CHEMISTRY_L", "CHEMISTRY L"},
        {"SONG.MID", false, "SONG.EFT", "SONG       ", "SONG       "},
        {"My Song.mid", false, "My Song.EFT", "MY_SONG    ", "MY SONG    "},
        {"song.final.mid", false, "song.final.EFT", "SONG_FINAL ", "SONG FINAL "},
        {"café#2.mid", false, "café#2.EFT", "CAF_#2     ", "CAF #2     "},  // é counts once
        {"notes", false, "notes.EFT", "NOTES      ", "NOTES      "},
        // Two names that share the start of their DOS alias.
        {"ttsong_iii_imuh3.mid", false, "ttsong_iii_imuh3.EFT", "TTSONG_III_", "TTSONG III "},
        {"ttsong_iv_imuh4.mid", false, "ttsong_iv_imuh4.EFT", "TTSONG_IV_I", "TTSONG IV I"},
        {"ttsong_iii_imuh3.mid", true, "TTSONG~1.EFT", "TTSONG~1   ", "TTSONG~1   "},
        {"ttsong_iv_imuh4.mid", true, "TTSONG~2.EFT", "TTSONG~2   ", "TTSONG~2   "},
    };
    TempDir dir;
    for (const Case& c : cases) midiFileOfTracks(1).save(dir.path(c.midi));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.midi + std::string(c.dosNames ? " --dos-names" : ""));
        std::vector<std::string> arguments{"to-ts10", c.midi, "-o", c.dosNames ? "dos" : "own"};
        if (c.dosNames) arguments.push_back("--dos-names");
        const ProcessRun run = runTs10conv(dir.path(), arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string file = dir.read((c.dosNames ? "dos/" : "own/") + std::string(c.ts10));
        ASSERT_GE(file.size(), 1024u);
        const SequenceNames names = sequenceNames(file);
        EXPECT_EQ(names.header, c.header);
        EXPECT_EQ(names.entry, c.entry);
    }
}

TEST(CliTs10NamesTest, AFileAddedToTheFolderRenamesNoOtherOutput) {
    TempDir dir;
    midiFileOfTracks(1).save(dir.path("ttsong_iii_imuh3.mid"));
    midiFileOfTracks(2).save(dir.path("ttsong_iv_imuh4.mid"));
    ASSERT_EQ(runTs10conv(dir.path(), {"to-ts10", "ttsong_iii_imuh3.mid", "ttsong_iv_imuh4.mid"}).status, 0);
    const std::string third = dir.read("ttsong_iii_imuh3.EFT");
    const std::string fourth = dir.read("ttsong_iv_imuh4.EFT");
    // A name that sorts before them, and so would take the alias of the first.
    midiFileOfTracks(3).save(dir.path("ttsong_aaa.mid"));
    const ProcessRun again = runTs10conv(
        dir.path(), {"to-ts10", "ttsong_aaa.mid", "ttsong_iii_imuh3.mid", "ttsong_iv_imuh4.mid", "-o", "again"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(dir.read("again/ttsong_iii_imuh3.EFT"), third);
    EXPECT_EQ(dir.read("again/ttsong_iv_imuh4.EFT"), fourth);
    EXPECT_NE(ts10Track(dir.read("again/ttsong_aaa.EFT"), 3), "");
}

TEST(CliTs10NamesTest, ANameAsLongAsTheFolderTakesIsKept) {
    // A TS-10 file of 247 to 255 bytes of name: the file that is written first, beside it,
    // must fit the folder's limit of 255 bytes too.
    std::string notes;
    for (int i = 0; i < 83; ++i) notes += "\xE2\x99\xAA";  // 83 notes, 249 bytes
    const std::string stems[] = {std::string(251, 'x'), std::string(244, 'y'), notes};
    TempDir dir;
    for (const std::string& stem : stems) {
        SCOPED_TRACE(stem.size());
        midiFileOfTracks(1).save(dir.path(stem + ".mid"));
        const ProcessRun run = runTs10conv(dir.path(), {"to-ts10", stem + ".mid"});
        EXPECT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(dir.exists(stem + ".EFT"));
        EXPECT_GE(dir.read(stem + ".EFT").size(), 1024u);
    }
    for (const std::string& name : dir.list()) EXPECT_NE(name[0], '.') << "a temporary file is left";
}

}  // namespace

namespace {

using Arguments = std::vector<std::string>;

TEST(CliDamageTest, DamageIsToldWithStatusOneAndTheFileIsStillListedAndConverted) {
    // A MIDI track whose chunk claims more bytes than the file holds, a TS-10 track that
    // lacks its first Long Delay, a TS-10 file cut short: ts10conv says where on standard
    // error, and the rest is read as far as it can be.
    TempDir dir;
    SmfBuilder smf;
    smf.format(0).track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).trackLength(400);
    smf.save(dir.path("CUT.MID"));
    const ts10::EventBlock block = ts10::EventBlock()
                                       .track(0, ts10::TrackBuilder().longDelay(1).endOfTrack())
                                       .track(1, ts10::TrackBuilder().note(39, 100, 10, 20).longDelay(1).note(43, 90, 10).endOfTrack());
    ts10::Ts10FileBuilder odd = ts10::Ts10FileBuilder::thirty(0);
    odd.entry(1, ts10::SequenceEntry().name("ODD").measures(1), block);
    dir.write("ODD.EFT", odd.bytes());
    // A one-sequence file cut inside its last track, the track's End of Track lost: the
    // bytes past the end read as 0.
    ts10::Ts10FileBuilder whole = ts10::Ts10FileBuilder::oneSequence();
    whole.entry(1, ts10::SequenceEntry().name("SHORT").measures(1),
                ts10::EventBlock()
                    .track(0, ts10::TrackBuilder().longDelay(1).endOfTrack())
                    .track(1, ts10::TrackBuilder().longDelay(1).note(43, 90, 10).note(46, 90, 10).endOfTrack()));
    std::vector<uint8_t> cut = whole.bytes();
    while (!cut.empty() && cut.back() == 0) cut.pop_back();
    cut.pop_back();
    dir.write("SHORT.EFT", std::string(cut.begin(), cut.end()));
    struct Case {
        Arguments convert;
        const char* written;
        Arguments list;
        const char* err;
        const char* listed;  // a line of the listing past the damage
    };
    const Case cases[] = {
        {{"to-ts10", "CUT.MID"}, "CUT.EFT", {"list", "CUT.MID"},
         "ts10conv: CUT.MID: track 1: End of File before End of Track\n", "Note On:  C4"},
        {{"to-midi", "ODD.EFT"}, "ODD.Mid", {"list", "ODD.EFT"}, "ts10conv: ODD.EFT: track 1: ERROR IN TRACK DATA\n",
         "E4   Vel"},
        {{"to-midi", "SHORT.EFT"}, "SHORT.Mid", {"list", "SHORT.EFT"},
         "ts10conv: SHORT.EFT: sequence 1: End of File before the end of its data\n", "G4   Vel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.convert[1]);
        ProcessRun run = runTs10conv(dir.path(), c.convert);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(std::filesystem::exists(dir.path(c.written)));
        run = runTs10conv(dir.path(), c.list);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_NE(run.out.find(c.listed), std::string::npos) << run.out;
    }
}

TEST(CliDamageTest, WhatASequenceCannotHoldIsAWarningWithStatusZero) {
    // A whole file of more tracks than a conversion reads, and more parts than a sequence
    // holds: said, but nothing is wrong with the file. Parts 2 to 13 (tracks 2 to 13) are
    // the twelve converted.
    TempDir dir;
    midiFileOfTracks(64).save(dir.path("MANY.MID"));
    const ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "MANY.MID"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string expected = "ts10conv: MANY.MID: Only 64 Tracks are read: Tracks 65 to 65 are left out\n";
    for (int p = 14; p <= 64; ++p)
        expected += "ts10conv: MANY.MID: Left out: Part " + std::to_string(p) + " (Track " + std::to_string(p) +
                    " ch 1), 1 note\n";
    EXPECT_EQ(run.err, expected);
    EXPECT_TRUE(std::filesystem::exists(dir.path("MANY.EFT")));
}

TEST(CliDamageTest, ToTs10SaysWhereTheSequenceEntryCameFrom) {
    struct Case {
        size_t setupBytes;  // 0: no TsSetup.CFG
        int status;
        const char* err;
    };
    const Case cases[] = {
        {0, 0, ""},
        {850, 0,
         "ts10conv: ONE.MID: the sequence entry (name, length, meter, tempo, track setups) is copied unchanged "
         "from TsSetup.CFG\n"},
        {600, 1, "ts10conv: ONE.MID: TsSetup.CFG is not a whole sequence entry; the entry is made from the MIDI file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setupBytes);
        TempDir dir;
        midiFileOfTracks(1).save(dir.path("ONE.MID"));
        std::string setup(c.setupBytes, '\0');
        for (size_t i = 512; i < setup.size(); ++i) setup[i] = static_cast<char>(i * 7);
        if (c.setupBytes > 0) dir.write("TsSetup.CFG", setup);
        const ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "ONE.MID"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        const std::string written = dir.read("ONE.EFT");
        ASSERT_GE(written.size(), 850u);
        // The copied entry as it stands (the writer sets the sizes at its end), or the
        // preset one with the file's name (bit 7 set).
        if (c.setupBytes == 850) EXPECT_EQ(written.substr(512, 300), setup.substr(512, 300));
        else EXPECT_EQ(static_cast<uint8_t>(written[512 + 2]), 'O' | 0x80);
    }
}

}  // namespace
