/*
 * Checks the listing of sequences and songs, on the screen and on the printer, down to its exact
 * text. A builder makes a file in memory, the fixture writes it to a temporary directory, opens
 * it, picks an entry and scripts the keys, and listSelection then runs the whole listing. Screen
 * tests compare the pages recorded as keys are taken; printer tests read back the file that serves
 * as the device. The code works on globals such as lastKey, listingSink and seqFile, so each test
 * starts from a reset, and toPrinter must come before listSelection.
 */
#include "tsfile/sequence_listing.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/meter.h"
#include "platform/printer_device.h"
#include "support/console/screen_pages.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/entry_pick.h"
#include "tsfile/listing_context.h"
#include "tsfile/track_listing.h"
#include "tsfile/ts10_format.h"
#include "tsfile/tsfile_reset.h"

namespace {

using namespace ts10;

class ListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTsfile();
        resetTs10Browser();
    }
    // The printer path points into this test's temporary directory, so the device is closed and
    // the variable removed before the directory disappears; otherwise a later test could inherit
    // the path.
    void TearDown() override {
        resetTsfile();
        closePrinterDevice();
        unsetenv("TS10_PRINTER");
    }

    // Opens the file, picks entry k as the browser does, and starts the screen with the keys.
    ScreenPages& pick(const Ts10FileBuilder& file, int k, std::string_view keys) {
        dir.write("T.EFT", file.bytes());
        EXPECT_TRUE(openTs10File(dir.path("T.EFT")));
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(pickTs10Entry(k, readyTs10Entries()).inDirectory);
        ScreenPages& pages = startRecordingPages(keys);
        setWorkWindow();
        return pages;
    }

    // Only sets the destination: the environment variable names a file in the temporary directory
    // as the device, and the sink sends the next listing there. Tests read the result back as
    // "LPT1".
    void toPrinter() {
        setenv("TS10_PRINTER", dir.path("LPT1").c_str(), 1);
        listingSink = ListingSink::Printer;
    }

    TempDir dir;
};

// At 96 clocks to the beat a 4/4 measure has 384 clocks, so punch in at 384 is listed as 2. 1. 1
// and punch out at 768 as 3. 1. 1. Two measures are 8 beats, which at tempo 120 last 4 seconds,
// the "0:04" of the header.
SequenceEntry intro() {
    return SequenceEntry().name("INTRO").measures(2).tempo(120).effect(0x40).punchIn(384)
        .punchOut(768).selectedTrack(1).layered({2, 3}).mute(2)
        .windowByte(1, 20, 5)    // track 1 plays program 5
        .windowByte(2, 20, 7);   // track 2 program 7
}

// Track 0 spans the two measures; track 1 holds a note and a pedal; track 2 is muted and
// lacks its first Long Delay.
EventBlock introBlock() {
    // A note takes key, velocity, duration and the delay to the next event. The delays of track 0
    // add up to 1 + 767 = 768 clocks, exactly two measures. Its end is listed as 2. 4.96, the last
    // clock of measure 2, since clock 1 is written 1. 1. 1 and clock 0 is written 1. 1. 0.
    return EventBlock()
        .track(0, TrackBuilder().longDelay(1).longDelay(767).endOfTrack())
        .track(1, TrackBuilder().longDelay(1).note(39, 100, 96, 96).event(kEvSustain, 127).endOfTrack())
        .track(2, TrackBuilder().note(40, 64, 48, 10).longDelay(1).endOfTrack());
}

Ts10FileBuilder introFile() {
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, intro(), introBlock());
    return file;
}

// Keys pressed one after another at the listing's pauses (not while it writes).
std::string atPauses(std::initializer_list<const char*> keys) {
    std::string script;
    // The wait holds each key back until a pause. Without it the key would already be there while
    // lines are written, which is a case of its own: Esc then stops the listing early and "n"
    // switches the pauses off.
    for (const char* key : keys) script += std::string("{wait 1}") + key;
    return script;
}

// Several tests share these rows, because the programs they list differ only in the number at
// index 7 of the first row. A test for another program replaces that one character.
const std::vector<std::string> kParamsOfProgram5 = {
    " Prg   5   MidiProg   0   PatSel LIVE   Atk -64   Sus Off   Range    0/   0",
    " Bnk   0   MidiBank   0   Press  NONE   Rel -64   Sos Off   Trans  +0  +00",
    " Vol   0   MidiChan   1   Pedal  Off    Brt -64   Bnd Off   Detune     +00",
    " Pan -64   Snd/Rcv Midi   VelSen -16    Tmb   0   Mod Off   Veloc    0/0",
    " Stereo    EffBus VOICE   ExtCtl   0    Rat -64   Rst Off   AllOff Off",
};

TEST_F(ListingTest, SequenceOnTheScreenInPages) {
    ScreenPages& pages = pick(introFile(), 1, atPauses({"{Enter}", "{Enter}", "{Enter}"}));
    listSelection();
    // The key that answered the last pause is not left behind for the caller. The tests expect
    // this however the listing ended, by Enter, by Esc or by an error.
    EXPECT_EQ(lastKey, kKeyBlank);
    // One page is recorded for each of the three Enter keys.
    ASSERT_EQ(pages.pages.size(), 3u);
    // Header and track 0: 7 + 10 + 3 lines fill the page.
    EXPECT_EQ(pages.workRows(0), (std::vector<std::string>{
        "", "",
        " Sequence: INTRO           Effect: ROOM.REVERB.1", "",
        " 2 Measures    TimeSig: 4/4    Tempo: 120    Time: 0:04", "",
        " Punch In:   2. 1. 1   Punch Out:   3. 1. 1", "",
        " Selected Track:  1    Layered Tracks:   2   3", "", "",
        " Listing for Track # 0", "",
        "     1. 1. 0  Long Delay    1 Clocks",
        "     1. 1. 1  Long Delay    767 Clocks",
        "     2. 4.96  End of Track", "",
        " Press any key to Continue or ESC to Exit"}));
    // Track 1 with its parameters, then the muted track 2, listed from its first event byte.
    std::vector<std::string> page1 = pages.workRows(1);
    // Only the last 17 rows are compared, from the first note of track 1 down to the prompt. The
    // note starts at clock 1 and lasts 96, so it is off at clock 97, which is 1. 2. 1.
    std::vector<std::string> tail(page1.end() - 17, page1.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
        "     1. 1. 1  C4   Vel 100  Duration   0. 1. 0  Off:   1. 2. 1  Dly  96 Clks",
        "     1. 2. 1  Sustain Pedal  ON  (127)",
        "     1. 2. 1  End of Track", "",
        " Listing for Track # 2  TRACK MUTED", "",
        " Prg   7   MidiProg   0   PatSel LIVE   Atk -64   Sus Off   Range    0/   0",
        kParamsOfProgram5[1], kParamsOfProgram5[2], kParamsOfProgram5[3], kParamsOfProgram5[4], "",
        " ERROR IN TRACK DATA", "",
        "     1. 1. 0  C#4  Vel  64  Duration   0. 0.48  Off:   1. 1.48  Dly  10 Clks", "",
        " Press any key to Continue or ESC to Exit"}));
    std::vector<std::string> page2 = pages.workRows(2);
    // Two events were left for this page; with the blank row and the prompt they make four new
    // rows. The note before them had a delay of 10 clocks, hence 1. 1.10.
    EXPECT_EQ(std::vector<std::string>(page2.end() - 4, page2.end()), (std::vector<std::string>{
        "     1. 1.10  Long Delay    1 Clocks",
        "     1. 1.11  End of Track", "",
        " Press any key to Continue or ESC to Exit"}));
}

TEST_F(ListingTest, SequenceOnThePrinter) {
    // The key script is empty because a printout does not pause; a pause would find no key.
    ScreenPages& pages = pick(introFile(), 1, "");
    toPrinter();
    listSelection();
    EXPECT_EQ(lastKey, kKeyBlank);
    EXPECT_TRUE(pages.pages.empty());  // no pauses
    // The screen keeps rows 1 to 10 and shows what goes to the printer.
    EXPECT_EQ(screenRow(13).substr(1, 40), " Sequence: INTRO          TimeSig: 4/4  ");
    const std::string params1 =
        "Prg   5   MidiProg   0   PatSel LIVE   Atk -64   Sus Off   Range    0/   0\r\n"
        " Bnk   0   MidiBank   0   Press  NONE   Rel -64   Sos Off   Trans  +0  +00\r\n"
        " Vol   0   MidiChan   1   Pedal  Off    Brt -64   Bnd Off   Detune     +00\r\n"
        " Pan -64   Snd/Rcv Midi   VelSen -16    Tmb   0   Mod Off   Veloc    0/0\r\n"
        " Stereo    EffBus VOICE   ExtCtl   0    Rat -64   Rst Off   AllOff Off\r\n";
    std::string params2 = params1;
    // Here the number is at index 6, not 7: this text starts at "Prg", and the blank before it is
    // added in the expected output below.
    params2[6] = '7';
    // Lines end in "\r\n" on paper, and a form feed closes the job. Track 2 loses the note in
    // front of its Long Delay, and the clocks count from that delay: it stands at 1. 1. 0 here,
    // but at 1. 1.10 on the screen, where the note comes first.
    EXPECT_EQ(dir.read("LPT1"),
              "Sequence: INTRO           Effect: ROOM.REVERB.1   \r\n\r\n"
              "2 Measures    TimeSig: 4/4    Tempo: 120    Time: 0:04\r\n\r\n"
              "Punch In:   2. 1. 1   Punch Out:   3. 1. 1\r\n\r\n"
              "Selected Track:  1    Layered Tracks:   2   3\r\n\r\n"
              "\r\nListing for Track # 0\r\n\r\n\r\n"
              "     1. 1. 0  Long Delay    1 Clocks\r\n"
              "     1. 1. 1  Long Delay    767 Clocks\r\n"
              "     2. 4.96  End of Track\r\n\r\n"
              "\r\nListing for Track # 1\r\n\r\n " + params1 + "\r\n\r\n"
              "     1. 1. 0  Long Delay    1 Clocks\r\n"
              "     1. 1. 1  C4   Vel 100  Duration   0. 1. 0  Off:   1. 2. 1  Dly  96 Clks\r\n"
              "     1. 2. 1  Sustain Pedal  ON  (127)\r\n"
              "     1. 2. 1  End of Track\r\n\r\n"
              "\r\nListing for Track # 2  TRACK MUTED\r\n\r\n " + params2 + "\r\n\r\n"
              // The printer scans for the first Long Delay instead.
              "ERROR IN TRACK DATA \r\n\r\n"
              "     1. 1. 0  Long Delay    1 Clocks\r\n"
              "     1. 1. 1  End of Track\r\n\r\n"
              "\f");
}

TEST_F(ListingTest, EscTypedDuringAPrintoutStopsFurtherTracks) {
    // There is no wait before the Esc, so it is already typed when the header prints and not even
    // track 0 is listed.
    pick(introFile(), 1, "{Esc}");
    toPrinter();
    listSelection();
    const std::string printed = dir.read("LPT1");
    EXPECT_EQ(printed.find("Listing for"), std::string::npos);
    // The form feed still comes, so a stopped printout also ejects its page. The subtraction needs
    // at least three printed characters; with fewer, substr would throw.
    EXPECT_EQ(printed.substr(printed.size() - 3), "\r\n\f");
    EXPECT_EQ(lastKey, kKeyBlank);
}

// A track of n Mod Wheel events.
TrackBuilder longTrack(int n) {
    TrackBuilder track;
    track.longDelay(1);
    // Each event is followed by a delay of 1 clock, so the end of the track stands at clock n + 1,
    // for n = 30 at 1. 1.31. With the Long Delay and the End of Track the track lists n + 2 lines.
    // Values start again at 0 after 255.
    for (int i = 0; i < n; ++i) track.event(kEvModWheel, static_cast<uint8_t>(i), 1);
    return track.endOfTrack();
}

Ts10FileBuilder twoLongTracks() {
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    // Thirty events are more than one page holds, so pauses fall inside tracks 1 and 2 and not
    // only between tracks.
    file.entry(1, SequenceEntry().name("LONG").measures(8),
               EventBlock().track(0, TrackBuilder().longDelay(1).endOfTrack())
                           .track(1, longTrack(30)).track(2, longTrack(30)));
    return file;
}

TEST_F(ListingTest, EscAtAPauseEndsTheListing) {
    ScreenPages& pages = pick(twoLongTracks(), 1, atPauses({"{Enter}", "{Esc}"}));
    listSelection();
    ASSERT_EQ(pages.pages.size(), 2u);
    // The second pause stood inside track 1; nothing was listed after it.
    EXPECT_EQ(pages.workRows(1).back(), " Press any key to Continue or ESC to Exit");
    // The listing leaves its prompt standing on the screen when Esc ends it.
    EXPECT_EQ(screenRow(22).substr(1, 41), " Press any key to Continue or ESC to Exit");
    // The row must be blank between its first and last column. Those two are copied from the
    // screen itself, so the test does not depend on what is drawn at the edges.
    EXPECT_EQ(screenRow(23), std::string(80, ' ').replace(0, 1, screenRow(23).substr(0, 1)).replace(79, 1, screenRow(23).substr(79, 1)));
    EXPECT_EQ(lastKey, kKeyBlank);
}

TEST_F(ListingTest, EscPressedWhileListingEndsAfterTheCurrentLine) {
    ScreenPages& pages = pick(twoLongTracks(), 1, "{Esc}");
    listSelection();
    ASSERT_EQ(pages.pages.size(), 1u);  // the Esc, read as it was typed
    // Track 0's Long Delay was the one line listed.
    EXPECT_EQ(pages.row(0, 15), "      1. 1. 0  Long Delay    1 Clocks");
    // The row below the listed line is still blank, so the track's End of Track was not written
    // any more.
    EXPECT_EQ(screenRow(16).substr(1, 40), std::string(40, ' '));
    EXPECT_EQ(lastKey, kKeyBlank);
}

TEST_F(ListingTest, NLetsTheTrackRunOnWithoutPauses) {
    // Track 0 ends at 19 lines and pauses; "n" is typed while track 1 runs, so its 32 lines
    // pass without a pause; the count then starts again at 7 and track 2 pauses after 3 lines.
    ScreenPages& pages = pick(twoLongTracks(), 1, "{wait 1}{Enter}n{wait 1}{Enter}{wait 1}{Enter}{wait 1}{Enter}");
    listSelection();
    // One page is recorded for each key taken, the "n" included: page 0 is the pause after track
    // 0, page 1 the moment "n" was read, and page 2 the first pause in track 2.
    ASSERT_EQ(pages.pages.size(), 5u);
    const std::vector<std::string> rows = pages.workRows(2);
    // The first eight characters hold the label and the program number; the rest of the row is the
    // same for program 0.
    const std::string zero = " Prg   0" + kParamsOfProgram5[0].substr(8);
    EXPECT_EQ(std::vector<std::string>(rows.end() - 15, rows.end()), (std::vector<std::string>{
        "     1. 1.31  End of Track", "",
        " Listing for Track # 2", "",
        zero, kParamsOfProgram5[1], kParamsOfProgram5[2], kParamsOfProgram5[3], kParamsOfProgram5[4], "",
        "     1. 1. 0  Long Delay    1 Clocks",
        "     1. 1. 1  Mod Wheel       0  Delay   1 Clks",
        "     1. 1. 2  Mod Wheel       1  Delay   1 Clks", "",
        " Press any key to Continue or ESC to Exit"}));
}

TEST_F(ListingTest, ZeroMeasuresShowOnlyTheHeader) {
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    // This replaces the two measures of intro() but keeps its block, so three tracks with events
    // are there and still none is listed. With measures and tempo at 0 the playing time is shown
    // as dashes.
    file.entry(1, intro().measures(0).tempo(0), introBlock());
    ScreenPages& pages = pick(file, 1, atPauses({"{Enter}"}));
    listSelection();
    ASSERT_EQ(pages.pages.size(), 1u);
    EXPECT_EQ(pages.workRows(0), (std::vector<std::string>{
        "", "",
        " Sequence: INTRO           Effect: ROOM.REVERB.1", "",
        " 0 Measures    TimeSig: 4/4    Tempo: 0    Time: --:--", "",
        " Punch In:   2. 1. 1   Punch Out:   3. 1. 1", "",
        " Selected Track:  1    Layered Tracks:   2   3", "", "",
        " Press any key to Continue or ESC to Exit"}));
}

TEST_F(ListingTest, TrackZeroWithoutDataAndATrackPastTheEnd) {
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    // Both pointers lead far behind the end of the file. Track 0 gets no events at all, which is
    // not an error: only its heading is listed.
    file.entry(1, SequenceEntry().name("BROKEN").measures(1),
               EventBlock().pointer(1, 0x00FFFFF0).pointer(3, 0x00FFFFF0));
    ScreenPages& pages = pick(file, 1, atPauses({"{Enter}", "{Enter}"}));
    listSelection();
    ASSERT_EQ(pages.pages.size(), 2u);
    // Track 0 has its header and nothing else; 17 lines end it with a pause.
    const std::vector<std::string> first = pages.workRows(0);
    EXPECT_EQ(std::vector<std::string>(first.end() - 5, first.end()), (std::vector<std::string>{
        "", " Listing for Track # 0", "", "", " Press any key to Continue or ESC to Exit"}));
    // Track 1 cannot be reached: reported, and the listing ends; track 3 is never listed.
    const std::vector<std::string> second = pages.workRows(1);
    // This prompt offers only Exit, as nothing follows an unreachable track.
    EXPECT_EQ(std::vector<std::string>(second.end() - 4, second.end()), (std::vector<std::string>{
        " ERROR IN TRACK DATA", "", "", " Press any key to Exit"}));
    EXPECT_EQ(lastKey, kKeyBlank);
}

TEST_F(ListingTest, TheEndOfTheFileEndsATrack) {
    // Track 1 has no End of Track; the file is cut right behind its last event.
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    // The note is stored whole, so it must still be listed. After it the track ends as the data
    // does, with neither an End of Track line nor an error message.
    file.entry(1, SequenceEntry().name("CUT").measures(1),
               EventBlock().track(0, TrackBuilder().longDelay(1).endOfTrack())
                           .track(1, TrackBuilder().longDelay(1).note(39, 100, 96, 96)));
    const uint32_t end = kTs10HeaderSize + file.blockOffset(1) + 64 + 10 + 12;
    file.truncate(end);
    ScreenPages& pages = pick(file, 1, atPauses({"{Enter}", "{Enter}"}));
    listSelection();
    const std::vector<std::string> rows = pages.workRows(pages.pages.size() - 1);
    EXPECT_EQ(std::vector<std::string>(rows.end() - 4, rows.end()), (std::vector<std::string>{
        "     1. 1. 0  Long Delay    1 Clocks",
        "     1. 1. 1  C4   Vel 100  Duration   0. 1. 0  Off:   1. 2. 1  Dly  96 Clks", "",
        " Press any key to Continue or ESC to Exit"}));
}

TEST_F(ListingTest, ZeroBytesAfterTheLastEventListNothing) {
    // Without End of Track the decoder runs through the block's zero fill to the end of the
    // file, in pairs, and finds no further event.
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, SequenceEntry().name("NOEND").measures(1),
               EventBlock().track(0, TrackBuilder().longDelay(1).endOfTrack())
                           .track(1, TrackBuilder().longDelay(1).event(kEvModWheel, 9)));
    ScreenPages& pages = pick(file, 1, atPauses({"{Enter}", "{Enter}"}));
    listSelection();
    const std::vector<std::string> rows = pages.workRows(pages.pages.size() - 1);
    // The event has no delay to the next one, so its line ends after the value; the Mod Wheel
    // lines of longTrack, with a delay of 1, go on with "Delay   1 Clks".
    EXPECT_EQ(std::vector<std::string>(rows.end() - 4, rows.end()), (std::vector<std::string>{
        "     1. 1. 0  Long Delay    1 Clocks",
        "     1. 1. 1  Mod Wheel       9", "",
        " Press any key to Continue or ESC to Exit"}));
}

// The measures decide whether the song's tracks are listed: with 0 the listing ends after the
// steps. The tempo byte 0xFD is read as signed and shown as -3. Each mask bit is one track from
// the lowest up, so 0x0801 mutes the first and the twelfth, "M----- -----M". A transpose of 14 is
// split into one octave and 2 semitones, "+1 +02", and -5 into "-0 -05". Step 3 names sequence 61,
// one more than this file type can hold, and is listed as Blank.
Ts10FileBuilder songFile(uint16_t measures) {
    Ts10FileBuilder file = Ts10FileBuilder::sixty(0);
    file.entry(1, SequenceEntry().name("VERSE"), EventBlock())
        .entry(2, SequenceEntry().name("CHORUS"), EventBlock())
        .entry(3, SequenceEntry().name("$MYSONG").songSteps(3).tempo(0xFD).meter(3, 2)
                      .measures(measures).selectedTrack(2).layered({}).mute(1),
               EventBlock()
                   .step({.sequence = 1, .muteMask = 0x0801, .transposeMask = 0x0003,
                          .transpose = 14, .repeats = 2})
                   .step({.sequence = 2, .transpose = -5})
                   .step({.sequence = 61, .repeats = 10})
                   .endOfSong()
                   .track(1, TrackBuilder().longDelay(1).note(0, 64, 300).endOfTrack()));
    return file;
}

// The header of a song with 4 measures. The screen test uses 0 measures and replaces the TimeSig
// row.
const std::vector<std::string> kSongHeader = {
    " Song: $MYSONG        Song Steps: 3    Tempo: -3", "",
    " Effect: LARGE.HALL.REVRB   TimeSig: 3/4 For 4 Measures", "",
    " Punch In:   1. 1. 1   Punch Out:   1. 1. 1", "",
    " Selected Song Track:  2", "",
};

const std::vector<std::string> kSongSteps = {
    " Step  1   ( 1)  VERSE          M----- -----M   TT---- ------  +1 +02   2x",
    " Step  2   ( 2)  CHORUS         ------ ------   ------ ------  -0 -05   1x",
    " Step  3   (61)  Blank          ------ ------   ------ ------  +0 +00  10x",
    " Step  4   End of Song",
};

TEST_F(ListingTest, SongHeaderAndStepsOnTheScreen) {
    ScreenPages& pages = pick(songFile(0), 3, atPauses({"{Enter}"}));
    listSelection();
    ASSERT_EQ(pages.pages.size(), 1u);
    std::vector<std::string> expected = {"", ""};
    expected.insert(expected.end(), kSongHeader.begin(), kSongHeader.end());
    // Index 4 is the third header row, behind the two blank rows put in front.
    expected[4] = " Effect: LARGE.HALL.REVRB   TimeSig: 3/4 For 0 Measures";
    expected.insert(expected.end(), kSongSteps.begin(), kSongSteps.end());
    expected.insert(expected.end(), {"", " Press any key to Continue or ESC to Exit"});
    EXPECT_EQ(pages.workRows(0), expected);
    // Labels in colour 11, values in colour 10.
    EXPECT_EQ(cellAttr(3, 4) & 0x0F, 11);   // "Song: "
    EXPECT_EQ(cellAttr(9, 4) & 0x0F, 10);   // "$MYSONG"
    EXPECT_EQ(cellAttr(3, 12) & 0x0F, 11);  // "Step"
    EXPECT_EQ(cellAttr(12, 12) & 0x0F, 10); // "( 1)"
}

TEST_F(ListingTest, SongOnThePrinter) {
    ScreenPages& pages = pick(songFile(4), 3, "");
    toPrinter();
    listSelection();
    EXPECT_TRUE(pages.pages.empty());
    // The header also stays on the screen.
    EXPECT_EQ(screenRow(4).substr(1, 48), kSongHeader[0]);
    std::string header;
    for (const std::string& line : kSongHeader) header += line + "\r\n";
    std::string steps;
    for (const std::string& line : kSongSteps) steps += line + "\r\n";
    std::string params;
    for (const std::string& line : kParamsOfProgram5) params += line + "\r\n";
    // The song sets no program for its track, so the listing shows program 0 where the shared rows
    // have 5.
    params[7] = '0';
    // A 3/4 measure has 288 clocks, so a duration of 300 is written 1. 0.12. The note starts at
    // clock 1 and ends at clock 301, which is 2. 1.13. It has no delay to the next event, so the
    // Dly column stays empty and the End of Track has the same position.
    EXPECT_EQ(dir.read("LPT1"),
              header + steps +
              "\r\nListing for Song Track # 1  TRACK MUTED\r\n\r\n" + params + "\r\n\r\n"
              "     1. 1. 0  Long Delay    1 Clocks\r\n"
              "     1. 1. 1  A0   Vel  64  Duration   1. 0.12  Off:   2. 1.13  \r\n"
              "     1. 1. 1  End of Track\r\n\r\n"
              "\f");
}

TEST_F(ListingTest, SongStepsEndWithTheFile) {
    // A song that claims 255 steps, stores two and no end record, in a file cut behind them.
    Ts10FileBuilder file = Ts10FileBuilder::oneSequence();
    file.entry(1, SequenceEntry().name("$LOST").songSteps(255).byte(27, 254),
               EventBlock().step({.sequence = 1}).step({.sequence = 2}));
    file.truncate(1024 + 68 + 20);
    ScreenPages& pages = pick(file, 1, atPauses({"{Enter}"}));
    listSelection();
    ASSERT_EQ(pages.pages.size(), 1u);
    const std::vector<std::string> rows = pages.workRows(0);
    // A one-sequence file has no directory to take names from, so the steps show plain sequence
    // numbers. The "End of Song" line is absent because no end record was read.
    EXPECT_EQ(std::vector<std::string>(rows.end() - 4, rows.end()), (std::vector<std::string>{
        " Step  1   Sequence  1    ------ ------   ------ ------  +0 +00   1x",
        " Step  2   Sequence  2    ------ ------   ------ ------  +0 +00   1x", "",
        " Press any key to Continue or ESC to Exit"}));
}

TEST_F(ListingTest, StepSequenceTextsByFileTypeAndConfiguration) {
    // stepSequenceText works from the global file image alone, so the cases fill that image
    // directly and open no file. Only names 1 and 30 are set, the two ends of the directory.
    resetSeqFileImage();
    seqFile.sequenceNames[1] = "FIRST      ";
    seqFile.sequenceNames[30] = "THIRTIETH  ";
    struct Case { uint8_t type, configuration; int n; std::string text; };
    // With configuration 0 the thirty names belong to sequences 1 to 30, with configuration 1 to
    // 31 to 60: 60 takes name 60 - 30 = 30, while 5 has none and is shown by number. The number is
    // padded to three places, so 256 follows the word "Sequence" without a blank.
    const std::vector<Case> cases = {
        {18, 0, 1, "  ( 1)  FIRST      "},
        {18, 0, 30, "  (30)  THIRTIETH  "},
        {18, 0, 31, "        Sequence 31"},
        {42, 17, 31, "  (31)  FIRST      "},   // odd: the second thirty are the first again
        {18, 1, 60, "  (60)  THIRTIETH  "},
        {18, 1, 5, "        Sequence  5"},
        {18, 1, 61, "  (61)  Blank      "},   // beyond the directory
        {19, 0, 30, "   (30)  THIRTIETH  "},
        {43, 33, 200, "   (200)  Blank      "},
        {41, 0, 1, "   Sequence  1"},
        {17, 0, 256, "   Sequence256"},
    };
    for (const Case& c : cases) {
        seqFile.header[kFileTypeOffset] = c.type;
        seqFile.header[kConfigurationOffset] = c.configuration;
        EXPECT_EQ(stepSequenceText(c.n), c.text)
            << "type " << int(c.type) << " configuration " << int(c.configuration) << " n " << c.n;
    }
}

TEST_F(ListingTest, HeaderOfAnEntryWithoutItsEndBytes) {
    // A layered list without its 0 byte ends with the entry; a song needs its "$" and a step
    // count other than 255.
    SequenceEntry entry = SequenceEntry().name("$NOTSONG");
    // Bytes 281 to 337 all become nonzero, so nothing in the entry ends the list. Reading must
    // stop at byte 338, after 338 - 281 = 57 tracks.
    for (int j = 281; j < 338; ++j) entry.byte(j, 5);
    Ts10FileBuilder file = Ts10FileBuilder::oneSequence();
    // The patch follows entry() because it has to replace bytes that entry() writes.
    file.entry(1, entry, EventBlock()).patch(334, {5, 5, 5});  // over the block length copy
    pick(file, 1, "");
    loadSequenceHeader();
    EXPECT_FALSE(listingContext.isSong);
    EXPECT_EQ(listingContext.layeredTracks, std::vector<uint8_t>(338 - 281, 5));
}

TEST_F(ListingTest, EveryTruncationAndMutationListsToItsEnd) {
    // A song with steps and tracks in a one-sequence file, cut at every length and with
    // bytes changed at random: each listing must come to its end (a hang would time out).
    Ts10FileBuilder file = Ts10FileBuilder::oneSequence();
    file.entry(1, SequenceEntry().name("$FUZZ").songSteps(2).measures(2),
               EventBlock().step({.sequence = 1}).step({.sequence = 1, .transpose = -3}).endOfSong()
                           .track(0, TrackBuilder().longDelay(1).longDelay(767).endOfTrack())
                           .track(1, TrackBuilder().longDelay(1).note(39, 100, 2000, 5)
                                                   .event(kEvPatchChange, 3, 1, 2).overdub(3)
                                                   .note(0, 4, 0).endOfTrack()));
    const std::vector<uint8_t> whole = file.bytes();
    std::vector<std::vector<uint8_t>> variants;
    // Copies of every length from 512 to 1223 bytes, 712 in all. The built file must be at least
    // that long, or the range would run past its end.
    for (size_t size = 512; size < 1024 + 200; ++size)
        variants.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    // A fixed seed gives the same changes on every run, so a failing variant can be found again.
    // The unsigned product wraps around, which is well defined.
    uint32_t seed = 12345;
    for (int n = 0; n < 300; ++n) {
        std::vector<uint8_t> mutated = whole;
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1103515245 + 12345;
            // Changes fall on bytes 512 to 1211, so the first 512 bytes stay as built and the file
            // can still be opened. The four positions may coincide.
            mutated[512 + (seed >> 8) % 700] = static_cast<uint8_t>(seed >> 16);
        }
        variants.push_back(mutated);
    }
    for (const std::vector<uint8_t>& bytes : variants) {
        // All variants run inside one test, where SetUp does not step in between, so the reader,
        // the browser state and the printer are put back by hand for each.
        resetByteReader();
        dir.write("F.EFT", bytes);
        ASSERT_TRUE(openTs10File(dir.path("F.EFT")));
        ts10Browser = Ts10BrowserState{};
        startRecordingPages("");
        setWorkWindow();
        // Printing avoids the pauses, so an empty key script is enough for each variant.
        toPrinter();
        listSelection();
        closePrinterDevice();
        ASSERT_EQ(lastKey, kKeyBlank);
    }
}

}  // namespace
