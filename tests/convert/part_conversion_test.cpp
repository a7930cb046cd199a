// MIDI tracks that play on several channels: each channel becomes a TS-10 track of its own.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "console/screen.h"
#include "convert/conversion_choices.h"
#include "convert/conversion_state.h"
#include "convert/convert_reset.h"
#include "convert/drum_map.h"
#include "convert/midi_to_ts10.h"
#include "convert/patch_map.h"
#include "core/byte_reader.h"
#include "platform/terminal_headless.h"
#include "smf/reader.h"
#include "support/console/headless.h"
#include "support/convert/ts10_output.h"
#include "support/smf_builder.h"
#include "support/temp_dir.h"

namespace {

// Track parameter window byte w of TS-10 track t in a converted file.
uint8_t window(const std::string& file, int t, int w) {
    return static_cast<uint8_t>(file.at(512 + 21 * static_cast<size_t>(t) + 7 + static_cast<size_t>(w)));
}

// The TS-10 keys of the notes of a track: every 4-byte event below the key pressure types
// (the converted notes here are all shorter than the long form).
std::vector<int> keysOf(const std::string& track) {
    std::vector<int> keys;
    for (size_t i = 0; i + 4 <= track.size(); i += 4)
        if (static_cast<uint8_t>(track[i + 1]) < 88) keys.push_back(static_cast<uint8_t>(track[i + 1]) + 21);
    return keys;
}

// A format 0 song: drums on channel 10, piano on 1 (program 4, a volume), bass on 2
// (program 33, bank 1, a volume) and strings on 3 (program 48).
SmfBuilder formatZeroSong() {
    SmfBuilder smf;
    smf.format(0).track().trackName(0, "Song")
        .program(0, 0, 4).controller(0, 1, 0, 1).program(0, 1, 33).program(0, 2, 48)
        .controller(0, 0, 7, 100).controller(0, 1, 7, 90)
        .noteOn(0, 9, 36, 100).noteOn(0, 0, 60, 80).noteOn(0, 1, 40, 88).noteOn(0, 2, 72, 60)
        .noteOff(48, 9, 36).noteOn(0, 9, 38, 100).noteOff(48, 9, 38).noteOff(0, 0, 60).noteOff(0, 1, 40)
        .noteOff(0, 2, 72).endOfTrack(288);
    return smf;
}

class PartConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        startHeadless();
        resetConvert();
        settings.otherDirectory = dir.path();
        settings.midiDirectory = dir.path();
    }
    void TearDown() override { resetConvert(); }

    // The conversion as the MIDI file selection hands the file over, with the keys given
    // (batch mode when there are none); the TS-10 file it wrote.
    std::string convert(const SmfBuilder& smf, const std::string& keys = "") {
        smf.save(dir.path("SONG.MID"));
        // Batch mode never replaces a TS-10 file: each conversion starts without one.
        std::filesystem::remove(dir.path("SONG.EFT"));
        if (keys.empty()) settings.batchConvert = true;
        startHeadless(keys);
        setWorkWindow();
        shell.selectedFile = "SONG";
        EXPECT_TRUE(openInputFile(dir.path("SONG.MID")));
        std::array<uint8_t, kSmfHeaderSize> header{};
        for (uint8_t& b : header) b = readByte();
        EXPECT_TRUE(checkSmfHeader(header));
        convertMidiToTs10();
        closeInputFile();
        return dir.read("SONG.EFT");
    }
    TempDir dir;
};

TEST_F(PartConversionTest, FormatZeroFileGivesOneTrackPerChannel) {
    // Interactive: the drum question comes for a format 0 file too; "N" leaves the drums to
    // the channel-10 rule.
    const std::string file = convert(formatZeroSong(), "NN{Enter} ");
    EXPECT_TRUE(seenAtAKey(" Convert Drum Note Assignments? "));
    // Parts in the order their channels appear: piano, bass, strings, drums.
    const struct { int channel, program, bank, soundBank, soundProgram; std::vector<int> keys; } tracks[] = {
        {0, 4, 0, 0, 4, {60}},
        {1, 33, 1, 1, 33, {40}},
        {2, 48, 0, 0, 48, {72}},
        {9, 50, 3, 3, 50, {36, 38}},  // the drum patch of the default table
    };
    for (int t = 1; t <= 4; ++t) {
        const auto& e = tracks[t - 1];
        EXPECT_EQ(window(file, t, 16), 0x80 + e.channel) << t;
        EXPECT_EQ(window(file, t, 8), e.program) << t;
        EXPECT_EQ(window(file, t, 9), e.bank) << t;
        EXPECT_EQ(window(file, t, 19), e.soundBank) << t;
        EXPECT_EQ(window(file, t, 20), e.soundProgram) << t;
        EXPECT_EQ(keysOf(ts10Track(file, t)), e.keys) << t;
    }
    EXPECT_EQ(ts10Track(file, 5), "");
    // Each part has its own volume: the piano's 100, the bass's 90, no other.
    EXPECT_EQ(hex(ts10Track(file, 1)), "80 E6 00 01 80 B4 00 64 E0 27 50 60 80 E6 01 20 80 E9");
    EXPECT_EQ(hex(ts10Track(file, 2)), "80 E6 00 01 80 B4 00 5A E0 13 58 60 80 E6 01 20 80 E9");
    EXPECT_EQ(hex(ts10Track(file, 3)), "80 E6 00 01 E0 33 3C 60 80 E6 01 20 80 E9");
}

TEST_F(PartConversionTest, TheSplitOffWritesOneTrackOnTheFirstChannelAsBefore) {
    // What the program wrote before parts, byte for byte: one track on channel 1, started
    // with program 4 (its track's first), the programs of channels 2 and 3 written as
    // program changes, every volume and note in it; the Bank Select came after the track's
    // first program, so the bank is 0.
    settings.splitChannels = false;
    const std::string file = convert(formatZeroSong());
    EXPECT_EQ(hex(ts10Track(file, 1)),
              "80 E6 00 01 80 D9 00 21 80 D9 00 30 80 B4 00 64 80 B4 00 5A 80 0F 64 30 80 27 50 60 80 13 58 60 "
              "B0 33 3C 60 B0 11 64 30 80 E6 01 20 80 E9");
    EXPECT_EQ(ts10Track(file, 2), "");
    EXPECT_EQ(hex(file.substr(512 + 28, 21)), "00 00 7F 00 15 EC 80 FF 04 00 40 C0 C0 C0 80 C0 80 02 50 00 04");
}

TEST_F(PartConversionTest, OneTrackDoublingAPartOnTwoChannelsKeepsBothSounds) {
    SmfBuilder smf;
    smf.format(1).track().tempo(0, 500000).endOfTrack(384)
        .track().trackName(0, "Lead").program(0, 0, 0).program(0, 1, 48).program(0, 1, 49);
    for (uint8_t key : {60, 62, 64})
        smf.noteOn(0, 0, key, 100).noteOn(0, 1, key, 100).noteOff(96, 0, key).noteOff(0, 1, key);
    smf.endOfTrack(96);
    const std::string file = convert(smf);
    EXPECT_EQ(window(file, 1, 16), 0x80);
    EXPECT_EQ(window(file, 2, 16), 0x81);
    EXPECT_EQ(window(file, 1, 8), 0);
    EXPECT_EQ(window(file, 2, 8), 48);
    // The notes are doubled, once in each track; the second program of channel 2 is written in
    // its own track only, with the bank of its channel (none: 0).
    EXPECT_EQ(keysOf(ts10Track(file, 1)), (std::vector<int>{60, 62, 64}));
    EXPECT_EQ(keysOf(ts10Track(file, 2)), (std::vector<int>{60, 62, 64}));
    EXPECT_EQ(ts10Track(file, 1).find('\xD9'), std::string::npos);
    EXPECT_EQ(hex(ts10Track(file, 2).substr(4, 4)), "80 D9 00 31");
}

TEST_F(PartConversionTest, ANoteOffEndsANoteOfItsOwnChannelOnly) {
    // Channel 1 and channel 2 strike key 60 together; channel 2's Note Off at 48 does not
    // end channel 1's note, which lasts 96.
    SmfBuilder smf;
    smf.format(0).track().noteOn(0, 0, 60, 100).noteOn(0, 1, 60, 100).noteOff(48, 1, 60).noteOff(48, 0, 60)
        .endOfTrack(288);
    const std::string file = convert(smf);
    EXPECT_EQ(hex(ts10Track(file, 1)), "80 E6 00 01 E0 27 64 60 80 E6 01 20 80 E9");
    EXPECT_EQ(hex(ts10Track(file, 2)), "80 E6 00 01 E0 27 64 30 80 E6 01 20 80 E9");
}

TEST_F(PartConversionTest, APartOfControllersOnlyIsPassedOverAndNamed) {
    SmfBuilder smf;
    smf.format(0).track().noteOn(0, 0, 60, 100).controller(0, 3, 7, 50).controller(96, 3, 7, 80)
        .noteOff(0, 0, 60).endOfTrack(288);
    const std::string file = convert(smf);
    EXPECT_EQ(hex(ts10Track(file, 1)), "80 E6 00 01 E0 27 64 60 80 E6 01 20 80 E9");
    EXPECT_EQ(ts10Track(file, 2), "");
    EXPECT_EQ(conversion.warnings,
              (std::vector<std::string>{" Left out: Part 2 (Track 1 ch 4), 0 notes, 2 other events"}));
    // Picked by number (the map comes only when more parts qualify than fit), it still
    // becomes a track of its own.
    SetUp();
    conversionChoices.tracks = {1, 2};
    const std::string picked = convert(smf);
    EXPECT_EQ(window(picked, 2, 16), 0x83);
    EXPECT_EQ(hex(ts10Track(picked, 2)), "80 E6 00 01 E0 B4 00 32 80 B4 00 50 80 E6 01 20 80 E9");
    EXPECT_EQ(conversion.warnings, std::vector<std::string>{});
}

// The Program Change of a part without notes sounds only when a transferred part takes it:
// on a channel where no part plays, it is lost with the part and counted with its events.
TEST_F(PartConversionTest, AProgramNoPartTakesIsCountedAmongTheEventsLeftOut) {
    SmfBuilder smf;
    smf.format(1).track().endOfTrack(384)
        .track().program(0, 0, 5).program(0, 1, 38).controller(0, 1, 7, 90)
        .noteOn(0, 0, 60, 100).noteOff(96, 0, 60).endOfTrack(0)
        .track().noteOn(0, 2, 64, 100).noteOff(96, 2, 64).endOfTrack(0)
        .track().program(0, 2, 20).controller(0, 2, 7, 80).endOfTrack(0);
    const std::string file = convert(smf);
    EXPECT_EQ(conversion.warnings, (std::vector<std::string>{
                                       " Left out: Part 3 (Track 2 ch 2), 0 notes, 2 other events",
                                       " Left out: Part 5 (Track 4 ch 3), 0 notes, 1 other event"}));
    // The part on channel 3 plays with the program track 4 sets.
    EXPECT_EQ(window(file, 2, 16), 0x82);
    EXPECT_EQ(window(file, 2, 8), 20);
}

// The parts the default choice takes (batch mode, and ts10conv without --tracks): every part
// that plays, before any that only sets controllers or a program, and track 1 of a format 1
// file when it holds the music.
TEST_F(PartConversionTest, TheDefaultChoiceTakesThePartsThatPlay) {
    // Format 1 tracks after an empty tempo track; each gets its channel and what it holds.
    enum Holds { Notes, Controllers, Program };
    const auto file = [](const std::vector<std::vector<std::pair<uint8_t, Holds>>>& tracks, bool tempoNotes = false) {
        SmfBuilder smf;
        smf.format(1).track().tempo(0, 500000);
        if (tempoNotes) smf.noteOn(0, 0, 48, 100).noteOff(96, 0, 48);
        smf.endOfTrack(384);
        for (const auto& track : tracks) {
            smf.track();
            for (const auto& [channel, holds] : track) {
                if (holds == Notes) smf.noteOn(0, channel, 60, 100).noteOff(96, channel, 60);
                if (holds == Controllers) smf.controller(0, channel, 7, 90).controller(0, channel, 10, 30);
                if (holds == Program) smf.program(0, channel, 20);
            }
            smf.endOfTrack(0);
        }
        return smf;
    };
    std::vector<std::vector<std::pair<uint8_t, Holds>>> twelveAfterAProgram{{{0, Program}}};
    for (uint8_t t = 0; t < 12; ++t) twelveAfterAProgram.push_back({{t, Notes}});
    std::vector<std::vector<std::pair<uint8_t, Holds>>> fourteen;
    for (uint8_t t = 0; t < 14; ++t) fourteen.push_back({{t, Notes}});
    const struct {
        const char* what;
        SmfBuilder smf;
        bool split;
        std::vector<int> parts;  // the parts that become TS-10 tracks 1, 2, ...
    } cases[] = {
        // Parts 2 (track 2, channel 1), 3 (track 2, its volume and pan on channel 2), 4.
        {"controllers on a second channel", file({{{0, Notes}, {1, Controllers}}, {{2, Notes}}}), true, {2, 4}},
        {"a program-only track before twelve", file(twelveAfterAProgram), true,
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"fewer than twelve", file({{{0, Controllers}}, {{1, Notes}}, {{2, Controllers}, {3, Notes}}}), true, {3, 5}},
        {"more than twelve", file(fourteen), true, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"music in track 1", file({}, true), true, {1}},
        {"music in track 1 and 2", file({{{1, Notes}}}, true), true, {1, 2}},
        // Without the split, every track that holds anything qualifies, as before.
        {"SC-: a track of controllers", file({{{0, Notes}}, {{1, Controllers}}}), false, {2, 3}},
    };
    for (const auto& c : cases) {
        SetUp();
        settings.splitChannels = c.split;
        convert(c.smf);
        std::vector<int> parts;
        for (int p = 1; p <= kMaxScanTracks; ++p)
            if (conversion.tracks[static_cast<size_t>(p)].ts10Track > 0) parts.push_back(p);
        EXPECT_EQ(parts, c.parts) << c.what;
    }
}

TEST_F(PartConversionTest, DrumSelectionMarksPartsByChannelOrByTrack) {
    drumMap.entries[60] = 72;
    // Track 2 plays channels 1 and 2, track 3 channel 10 and channel 3.
    SmfBuilder smf;
    smf.format(1).track().endOfTrack(384)
        .track().noteOn(0, 0, 60, 100).noteOn(0, 1, 60, 100).noteOff(96, 0, 60).noteOff(0, 1, 60).endOfTrack(288)
        .track().noteOn(0, 9, 60, 100).noteOn(0, 2, 60, 100).noteOff(96, 9, 60).noteOff(0, 2, 60).endOfTrack(288);
    const struct { const char* option; std::vector<int> keys; } cases[] = {
        {"DC[2]", {60, 72, 60, 60}},   // the part on channel 2
        {"DC[10]", {60, 60, 72, 60}},  // the part on channel 10
        {"DT[2]", {72, 72, 60, 60}},   // both parts of track 2
        {"DT[3]", {60, 60, 72, 72}},   // both parts of track 3
        {"", {60, 60, 72, 60}},        // no selection: channel 10 is the drums
        {"SC-", {60, 60, 60, 60}},     // no selection, no split: no drums, one track each
    };
    for (const auto& c : cases) {
        SetUp();
        drumMap.entries[60] = 72;
        if (c.option[0] == 'D') {
            settings.drumSelectorIsChannel = c.option[1] == 'C';
            settings.drumSelector = static_cast<uint16_t>(std::stoi(c.option + 3));
        }
        if (c.option[0] == 'S') settings.splitChannels = false;
        const std::string file = convert(smf);
        std::vector<int> keys;
        for (int t = 1; t <= 12; ++t)
            for (int k : keysOf(ts10Track(file, t))) keys.push_back(k);
        EXPECT_EQ(keys, c.keys) << c.option;
    }
}

TEST_F(PartConversionTest, PartsBeyondTwelveAndTempoChangesAreNamed) {
    // Three tracks of five channels each: fifteen parts, the last three left out.
    SmfBuilder smf;
    smf.format(1).track().tempo(0, 500000).tempo(96, 400000).tempo(96, 300000).endOfTrack(192);
    for (int t = 0; t < 3; ++t) {
        smf.track().trackName(0, "T" + std::to_string(t + 2));
        for (uint8_t c = 0; c < 5; ++c) smf.noteOn(0, static_cast<uint8_t>(5 * t + c), 60, 100).noteOff(1, static_cast<uint8_t>(5 * t + c), 60);
        smf.endOfTrack(0);
    }
    const std::string file = convert(smf);
    EXPECT_EQ(window(file, 12, 16), 0x80 + 11);  // part 13, the twelfth of the file's parts
    EXPECT_EQ(conversion.warnings, (std::vector<std::string>{
                                       " 2 Tempo changes dropped: the sequence keeps Tempo 120",
                                       " Left out: Part 14 (Track 4 ch 13 'T4'), 1 note",
                                       " Left out: Part 15 (Track 4 ch 14 'T4'), 1 note",
                                       " Left out: Part 16 (Track 4 ch 15 'T4'), 1 note",
                                   }));
    EXPECT_TRUE(screenShows(" Left out: Part 16 (Track 4 ch 15 'T4'), 1 note"));
    EXPECT_TRUE(screenShows(" File Transfer Complete."));
}

// A warning that names a long track name is broken at a blank on the screen, its second row
// indented as the first, never inside a word at the window's edge.
TEST_F(PartConversionTest, ALongWarningIsBrokenAtABlank) {
    SmfBuilder smf;
    smf.format(1).track().endOfTrack(192);
    smf.track().trackName(0, "Strings and more strings played softly by the whole section");
    for (uint8_t c = 0; c < 13; ++c) smf.noteOn(0, c, 60, 100).noteOff(1, c, 60);
    smf.endOfTrack(0);
    convert(smf);
    // A row of the work window without the blanks behind its text.
    const auto windowRow = [](int row) {
        std::string text = screenRow(row + 1).substr(1, 78);
        return text.erase(text.find_last_not_of(' ') + 1);
    };
    int row = 1;
    while (row < 23 && windowRow(row).find(" Left out: Part 14") != 0) ++row;
    EXPECT_EQ(windowRow(row), " Left out: Part 14 (Track 2 ch 13 'Strings and more strings played softly by");
    EXPECT_EQ(windowRow(row + 1), " the whole section'), 1 note");
    EXPECT_EQ(windowRow(row + 2), "");
    EXPECT_EQ(windowRow(row + 3), " File Transfer Complete.");
}

// A track's name is its names, each in quotes, cut to 60 characters. Where the cut falls
// inside a name, the warning closes the quote the cut took.
TEST_F(PartConversionTest, AWarningQuotesATrackNameCutShort) {
    const std::string long59 = "Strings and more strings played softly by the whole section";
    const struct {
        std::vector<std::string> names;  // the track's name events
        std::string quoted;
    } cases[] = {
        {{long59}, "'Strings and more strings played softly by the whole section'"},
        {{"Piano", long59}, "'Piano' 'Strings and more strings played softly by the whole'"},
        // The cut right after the opening quote of a second name: nothing of it is left.
        {{std::string(56, 'a'), "Bass"}, "'" + std::string(56, 'a') + "'"},
        // A name that fills the 60 characters with its quotes is whole.
        {{std::string(58, 'b'), "Bass"}, "'" + std::string(58, 'b') + "'"},
        {{"Piano"}, "'Piano'"},
        // Blanks at the end of a whole name are the name's own; a cut among them leaves none.
        {{"Piano   "}, "'Piano   '"},
        {{std::string(52, 'c') + std::string(10, ' ') + "x"}, "'" + std::string(52, 'c') + "'"},
    };
    for (const auto& c : cases) {
        // Track 2 plays; track 3 only sets a volume and is left out by name.
        SmfBuilder smf;
        smf.format(1).track().endOfTrack(192);
        smf.track().noteOn(0, 0, 60, 100).noteOff(96, 0, 60).endOfTrack(0);
        smf.track();
        for (const std::string& name : c.names) smf.trackName(0, name);
        smf.controller(0, 1, 7, 90).endOfTrack(0);
        SetUp();
        convert(smf);
        EXPECT_EQ(conversion.warnings,
                  std::vector<std::string>{" Left out: Part 3 (Track 3 ch 2 " + c.quoted +
                                           "), 0 notes, 1 other event"})
            << c.quoted;
    }
}

TEST_F(PartConversionTest, TheTrackMapShowsEachPartsTrackAndChannel) {
    SmfBuilder smf;
    smf.format(1).track().endOfTrack(384);
    smf.track().trackName(0, "Piano");
    for (uint8_t c : {0, 1, 2, 9}) smf.noteOn(0, c, 60, 100).noteOff(1, c, 60);
    smf.endOfTrack(0);
    for (int t = 0; t < 10; ++t) smf.track().noteOn(0, 3, 60, 100).noteOff(1, 3, 60).endOfTrack(0);
    // "N" to the drum question, the destination, "N" to the first twelve, then Escape.
    smf.save(dir.path("SONG.MID"));
    EXPECT_THROW(convert(smf, "N{Enter}N{Esc}"), std::exception);  // nothing written
    EXPECT_TRUE(seenAtAKey(" Transfer Part # 2 ? "));
    bool mapSeen = false;
    for (const ScreenImage& image : headless().seenAtRead) {
        const std::string text = screenAsText(image);
        mapSeen = mapSeen || (text.find("Part Notes Map Tk Ch Description") != std::string::npos &&
                              text.find(" 4     1 D   2 10 'Piano' ch 10") != std::string::npos &&
                              text.find(" 5     1     3  4 ") != std::string::npos);
    }
    EXPECT_TRUE(mapSeen);
}

}  // namespace

// Each of these files holds something a TS-10 sequence cannot: the conversion still runs,
// and says what it changed, once.
TEST_F(PartConversionTest, WhatTheSequenceCannotHoldIsNamed) {
    // A piano track of one note after the tempo track `head` (ended at 384).
    const auto song = [](const std::function<void(SmfBuilder&)>& head, uint16_t division = 96) {
        SmfBuilder smf;
        smf.format(1).division(division).track();
        head(smf);
        smf.endOfTrack(384).track().program(0, 0, 4).noteOn(0, 0, 60, 100).noteOff(96, 0, 60).endOfTrack(0);
        return smf;
    };
    const struct {
        const char* what;
        SmfBuilder smf;
        std::vector<std::string> warnings;
    } cases[] = {
        // Tempo and meter a few ticks in, before the first clock, as some programs write them.
        {"start at tick 1", song([](SmfBuilder& s) { s.tempo(1, 600000).timeSignature(0, 3, 2); }, 480), {}},
        {"fast", song([](SmfBuilder& s) { s.tempo(0, 150000); }), {" Tempo 400 is kept as 250, the fastest a sequence holds"}},
        {"meter change", song([](SmfBuilder& s) { s.timeSignature(0, 3, 2).timeSignature(288, 4, 2); }),
         {" Time Signature changes dropped: the sequence keeps TimeSig: 4/4"}},
        // The file begins in 4/4; its only time signature comes in its second measure.
        {"late meter", song([](SmfBuilder& s) { s.timeSignature(384, 3, 2); }),
         {" Time Signature changes dropped: the sequence keeps TimeSig: 3/4"}},
        {"same meter twice", song([](SmfBuilder& s) { s.timeSignature(0, 3, 2).timeSignature(288, 3, 2); }), {}},
        {"lyrics", song([](SmfBuilder& s) { s.text(0, 0x05, "Ca").text(96, 0x05, "fé").sysex(0, {0x7E, 0x7F, 0xF7}); }),
         {" 2 Lyrics and 1 System Exclusive message dropped: a sequence holds none"}},
        {"sysex", song([](SmfBuilder& s) { s.sysex(0, {0x7E, 0xF7}).sysex(0, {0x7E, 0xF7}); }),
         {" 2 System Exclusive messages dropped: a sequence holds none"}},
        // A tempo track with notes is converted like any other track.
        {"tempo track notes",
         song([](SmfBuilder& s) { s.controller(0, 0, 7, 90).noteOn(0, 0, 48, 100).noteOff(96, 0, 48); }), {}},
        {"tempo track controller", song([](SmfBuilder& s) { s.controller(0, 0, 7, 90); }),
         {" Left out: Track 1, the tempo track, 1 other event"}},
    };
    for (const auto& c : cases) {
        SetUp();
        convert(c.smf);
        EXPECT_EQ(conversion.warnings, c.warnings) << c.what;
        if (!c.warnings.empty()) {
            EXPECT_TRUE(screenShows(c.warnings.back())) << c.what;
        }
    }
}

TEST_F(PartConversionTest, NotesAndControllersTheTs10CannotHoldAsTheyAreAreCounted) {
    // A note of 400 quarter notes (38400 clocks), one never ended in a track of 360 quarters,
    // keys 12 and 120, outside A0 to C8, and controllers without a TS-10 counterpart:
    // expression twice and reverb; the bank select and the reset of all controllers are no
    // loss. Then an expression on a second channel, counted once: by its own part, not by the
    // part of the first channel, which reads the same track.
    SmfBuilder smf;
    smf.format(0).track().controller(0, 0, 121, 0).controller(0, 0, 0, 1).controller(0, 0, 11, 90)
        .controller(0, 0, 91, 40).noteOn(0, 0, 60, 100).controller(0, 0, 11, 100).noteOff(38400, 0, 60)
        .noteOn(0, 0, 12, 100).noteOff(96, 0, 12).noteOn(0, 0, 120, 100).noteOff(96, 0, 120)
        .noteOn(0, 0, 64, 100).endOfTrack(34560);
    const std::string track = ts10Track(convert(smf), 1);
    EXPECT_EQ(hex(track.substr(4, 6)), "80 27 64 00 7F FF");  // the long form at its longest
    EXPECT_EQ(conversion.warnings, (std::vector<std::string>{
                                       " 2 Notes shortened to 32767 Clocks, the longest a TS-10 note holds",
                                       " 3 Controller events dropped (no TS-10 counterpart): 11, 91",
                                       " 2 Notes outside A0 to C8 moved by octaves into the TS-10's keys",
                                   }));
    SetUp();
    SmfBuilder two;
    two.format(0).track().controller(0, 1, 11, 90).noteOn(0, 1, 48, 100).noteOn(0, 0, 60, 100).noteOff(96, 0, 60)
        .noteOff(0, 1, 48).endOfTrack(0);
    convert(two);
    EXPECT_EQ(conversion.warnings, (std::vector<std::string>{
                                       " 1 Controller event dropped (no TS-10 counterpart): 11"}));
    // Seven controllers: the first four are named, so that the line fits the screen.
    SetUp();
    SmfBuilder many;
    many.format(0).track().noteOn(0, 0, 60, 100);
    for (uint8_t c : {3, 8, 9, 11, 13, 14, 15}) many.controller(0, 0, c, 1);
    convert(many.noteOff(96, 0, 60).endOfTrack(0));
    EXPECT_EQ(conversion.warnings, (std::vector<std::string>{
                                       " 7 Controller events dropped (no TS-10 counterpart): 3, 8, 9, 11 ..."}));
}

// A MIDI program belongs to the channel: a part that plays on a channel without a Program
// Change of its own (a chord track beside the melody's) sounds with the channel's program,
// so the two tracks of the channel do not start on two sounds.
TEST_F(PartConversionTest, APartWithoutAProgramTakesItsChannelsProgram) {
    SmfBuilder smf;
    smf.format(1).track().endOfTrack(384)
        .track().controller(0, 0, 0, 1).program(0, 0, 20).noteOn(0, 0, 72, 100).noteOff(96, 0, 72).endOfTrack(0)
        .track().noteOn(0, 0, 60, 90).noteOn(0, 1, 40, 90).noteOff(96, 0, 60).noteOff(0, 1, 40).endOfTrack(0);
    const std::string file = convert(smf);
    // The melody, the chords on its channel, and channel 2 (no program anywhere: the preset).
    EXPECT_EQ(window(file, 1, 8), 20);
    EXPECT_EQ(window(file, 1, 9), 1);
    EXPECT_EQ(window(file, 2, 16), 0x80);
    EXPECT_EQ(window(file, 2, 8), 20);
    EXPECT_EQ(window(file, 2, 9), 1);
    EXPECT_EQ(window(file, 3, 16), 0x81);
    EXPECT_EQ(window(file, 3, 8), 0);
    EXPECT_EQ(window(file, 3, 9), 2);
    // Without the split every byte stays as it was: the chord track starts on the preset.
    SetUp();
    settings.splitChannels = false;
    const std::string whole = convert(smf);
    EXPECT_EQ(window(whole, 2, 8), 0);
    EXPECT_EQ(window(whole, 2, 9), 2);
}
