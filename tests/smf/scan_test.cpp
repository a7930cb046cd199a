#include "smf/scan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/services/settings.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/meter.h"
#include "smf/event_statistics.h"
#include "smf/reader.h"
#include "smf/scan_results.h"
#include "support/console/headless.h"
#include "support/smf/smf_fixture.h"
#include "smf/smf_reset.h"

namespace {

// The rows of the work window that hold text, trimmed at the right.
std::vector<std::string> windowLines() {
    std::vector<std::string> lines;
    for (int row = 2; row <= 24; ++row) {
        // Index 1 skips the first column; the 78 characters after it are the inside of the window.
        std::string text = screenRow(row).substr(1, 78);
        // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // text is erased and the row is dropped. Positions in the returned list are therefore not
        // screen rows.
        text.erase(text.find_last_not_of(' ') + 1);
        if (!text.empty()) lines.push_back(text);
    }
    return lines;
}

class SmfScanTest : public SmfScanFixture {};

TEST_F(SmfScanTest, ReportOfAFormatOneFile) {
    SmfBuilder file;
    file.format(1).division(192)
        .track().trackName(0, "Song").tempo(0, 600000).timeSignature(0, 3, 2).text(0, 0x01, "a remark").endOfTrack(1152)
        .track().trackName(0, "Bass").text(0, 0x04, "Fretless").controller(0, 2, 0, 1).program(0, 2, 33)
        .controller(0, 2, 32, 9)  // after the first program: not the bank
        .noteOn(0, 2, 40, 90).noteOff(192, 2, 40).pitchWheel(0, 2, 0, 64).controller(0, 2, 66, 127)
        .controller(96, 2, 7, 100).endOfTrack(1632)
        .track().noteOn(0, 9, 36, 100).noteOn(10, 9, 38, 100).noteOn(10, 9, 42, 100).endOfTrack(5);
    scan(file);
    // Track 2 ends at tick 1920, 10 quarters: measure 4 of 3/4 in ticks and in clocks. Its
    // Note Off lies at clock 96, its last controller at clock 144.
    EXPECT_EQ(windowLines(), (std::vector<std::string>{
                                 " Please wait - reading tracks . . .",
                                 " Track # 1",
                                 " Seq/Track Name:  Song",
                                 " Text: a remark",
                                 " Track # 2",
                                 " Seq/Track Name:  Bass",
                                 " Instrument Name: Fretless",
                                 " NoteCount: 1 ** Roland ** ** Yamaha **",
                                 " Track # 3",
                                 " NoteCount: 3 ** Roland **",
                                 " Tempo: 100    Measures: 4",
                                 " Last TS-10 Note Off will occur at:   1. 2. 1    Last Event at:   1. 2.49",
                                 " Controllers: ProgChng  VolPed  PtchBend  SostPed  Others",
                             }));
    EXPECT_EQ(smfScan.scannedTracks, 3);
    // 60,000,000 microseconds a minute divided by 600000 a quarter.
    EXPECT_EQ(smfScan.tempo, 100);
    EXPECT_EQ(smfScan.smfMeasures, 4u);
    EXPECT_EQ(smfScan.ts10Measures, 4u);
    // Three quarters of 96 clocks each. The 960 clocks of track 2 fill three such measures and
    // begin a fourth, which counts as a whole one.
    EXPECT_EQ(smfScan.ts10ClocksPerMeasure, 288u);
    EXPECT_EQ(smfScan.ts10Numerator, 3);
    // The denominator is kept as the power of two that the file holds: 2 means 4.
    EXPECT_EQ(smfScan.ts10DenominatorCode, 2);
    const SmfTrackInfo& bass = smfTracks[2];
    // Track 1 takes 8 bytes of chunk header and 40 of events: name 8, tempo 7, time signature 8,
    // text 12 and End of Track 5, because its delta of 1152 needs two bytes.
    EXPECT_EQ(bass.trackPosition, smfTracks[1].trackPosition + 8 + 40);
    // Track name and instrument name are joined, each in quotes and followed by a blank.
    EXPECT_EQ(bass.name, "'Bass' 'Fretless' ");
    EXPECT_EQ(bass.firstChannel, 2);
    EXPECT_EQ(bass.firstProgram, 33);
    // Bank 1 comes from controller 0 ahead of the program change. The 9 of controller 32 must not
    // show up here.
    EXPECT_EQ(bass.bank, 1);
    EXPECT_EQ(bass.noteCount, 1u);
    EXPECT_EQ(bass.otherCount, 4u);  // program, pitch wheel, sostenuto, volume; no bank selects
    // A track without channel events keeps channel 0, the same value as a track on channel 1; here
    // it is program 255 that says nothing was found.
    EXPECT_EQ(smfTracks[1].firstChannel, 0);
    EXPECT_EQ(smfTracks[1].firstProgram, 255);
    EXPECT_EQ(smfTracks[3].firstChannel, 9);
    EXPECT_EQ(meterMap.count, 1);
}

TEST_F(SmfScanTest, EmptyTracksWithoutTempo) {
    // Every track ends at clock 0: one measure in the file's meter, none in TS-10 measures.
    SmfBuilder file;
    file.format(1).track().endOfTrack().track().endOfTrack();
    scan(file);
    const std::vector<std::string> lines = windowLines();
    // Guards the indexes below: with fewer than three lines, size() - 3 would wrap to a huge
    // unsigned number.
    ASSERT_GE(lines.size(), 3u);
    // Counted from the end, so the lines for the single tracks above the summary don't matter.
    // With no tempo event the report falls back to 120.
    EXPECT_EQ(lines[lines.size() - 3], " Tempo: 120    Measures: 1    TS-10 Measures: 0 at TimeSig: 4/4");
    EXPECT_EQ(lines[lines.size() - 2], " Last TS-10 Note Off will occur at:   1. 1. 1");
    EXPECT_EQ(lines.back(), " Controllers:");
    EXPECT_EQ(smfScan.tempo, 120);
    EXPECT_EQ(smfScan.ts10Measures, 0u);
}

// The sequence keeps the tempo in force when the music starts: the last Set Tempo at clock 0
// (tick 0 in real time), as files converted from other formats begin with a default tempo
// and then the real one; a later one is a tempo change.
TEST_F(SmfScanTest, TheTempoIsTheOneInForceAtTheStart) {
    const struct {
        const char* what;
        SmfBuilder file;
        int16_t tempo;
        uint32_t changes;
    } cases[] = {
        {"two at tick 0", SmfBuilder().format(0).track().tempo(0, 500000).tempo(0, 400000).endOfTrack(96), 150, 0},
        {"three at tick 0",
         SmfBuilder().format(0).track().tempo(0, 500000).tempo(0, 1000000).tempo(0, 857143).endOfTrack(96), 70, 0},
        {"at tick 1 of 480, still clock 0",
         SmfBuilder().format(0).division(480).track().tempo(0, 500000).tempo(1, 600000).endOfTrack(96), 100, 0},
        {"a later one changes it",
         SmfBuilder().format(0).track().tempo(0, 400000).tempo(96, 500000).endOfTrack(96), 150, 1},
        {"only a later one", SmfBuilder().format(0).track().tempo(96, 400000).endOfTrack(96), 120, 1},
        {"in the second track", SmfBuilder().format(1).track().tempo(0, 500000).endOfTrack()
             .track().tempo(0, 600000).endOfTrack(96), 100, 0},
        // 25 frames of 40 ticks: tick 1 is no longer the start, whatever its clock.
        {"SMPTE", SmfBuilder().format(0).division(0xE728).track().tempo(0, 500000).tempo(0, 750000)
             .tempo(1, 600000).endOfTrack(96), 80, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        scan(c.file);
        EXPECT_EQ(smfScan.tempo, c.tempo) << c.what;
        EXPECT_EQ(smfScan.tempoChanges, c.changes) << c.what;
    }
    // The SMPTE file's clocks come from the same tempo: 80 per minute is 750 ms a quarter,
    // 750 ticks at 1000 a second.
    EXPECT_EQ(smfHeader.tempo, 750000u);
    EXPECT_EQ(clockOfTick(750), 96);
}

TEST_F(SmfScanTest, FilteredClassesAreShownDim) {
    // Entry 4 is the class that holds the sostenuto pedal, controller 66; the sustain pedal,
    // controller 64, stays allowed.
    settings.filters.allowed[4] = false;
    SmfBuilder file;
    // Sostenuto comes first in the file but second in the report: the names follow a fixed order,
    // not that of the events.
    file.format(0).track().controller(0, 0, 66, 1).controller(0, 0, 64, 1).endOfTrack();
    scan(file);
    int row = 0;
    for (int r = 2; r <= 24; ++r)
        if (screenRow(r).find(" Controllers: ") != std::string::npos) row = r;
    // Row 0 means the line was not found; going on would read cells outside the window.
    ASSERT_GT(row, 0);
    EXPECT_EQ(screenRow(row).substr(1, 32), " Controllers: SusPed  SostPed   ");
    // Screen columns from 1: the blank frame column and the 14 characters of " Controllers: " put
    // SusPed at 16, and its 6 letters with two blanks put SostPed at 24.
    const int susPed = 16, sostPed = 24;
    // The low four bits are the text colour. 10 is 2 with the intensity bit 8 added, so the two
    // names differ in brightness only.
    EXPECT_EQ(cellAttr(susPed, row) & 0x0F, 10);   // high video on light green
    EXPECT_EQ(cellAttr(sostPed, row) & 0x0F, 2);   // low video
}

TEST_F(SmfScanTest, DisplacedTrackIsFoundAndItsPositionCorrected) {
    SmfBuilder file;
    file.format(1).track().endOfTrack().gapAfterTrack({0, 0, 0}).track().noteOn(0, 0, 60, 1).endOfTrack();
    scan(file);
    const std::vector<std::string> lines = windowLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Error in Previous Track Length"), 1);
    // The header takes 14 bytes and the first track 8 + 4, so its length points to 26. The three
    // bytes of the gap move the real chunk to 29, and both records of the position must follow.
    EXPECT_EQ(smfTracks[2].trackPosition, 29u);
    EXPECT_EQ(trackPositions.position[2], 29u);
    EXPECT_EQ(smfTracks[2].noteCount, 1u);
}

TEST_F(SmfScanTest, OnlyTheFirst64TracksAreRead) {
    SmfBuilder file;
    file.format(1);
    // Each track ends at a tick equal to its own number, and its only note has that number too.
    for (int t = 1; t <= 66; ++t) file.track().noteOn(0, 0, static_cast<uint8_t>(t), 1).endOfTrack(static_cast<uint32_t>(t));
    scan(file);
    EXPECT_EQ(smfScan.scannedTracks, 64);
    // Entry 64 is the last one read, which shows that the limit itself is still included.
    EXPECT_EQ(smfTracks[64].noteCount, 1u);
    EXPECT_EQ(smfScan.ts10Measures, 1u);
    bool said = false;
    for (int r = 2; r <= 24; ++r)
        said |= screenRow(r).find(" Only 64 Tracks are read: Tracks 65 to 66 are left out") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(SmfScanTest, DamagedFilesEndTheScanWithALine) {
    struct Case {
        const char* what;
        SmfBuilder file;
        const char* line;
        int scanned;
    };
    std::vector<Case> cases;
    {
        SmfBuilder f;
        f.format(1).track().noteOn(0, 0, 60, 1).noteOn(0, 0, 61, 1).endOfTrack().track().endOfTrack().truncate(28);
        cases.push_back({"cut in a track", f, " End of File before End of Track", 1});
    }
    {
        SmfBuilder f;
        f.format(1).trackCount(65535).track().endOfTrack().track().endOfTrack();
        cases.push_back({"announced 65535 tracks", f, " End of File: Track 3 not found", 2});
    }
    {
        SmfBuilder f;
        f.format(0).track().raw({0x80, 0x80, 0x80, 0x80, 0x80, 0xFF, 0xFF, 0xFF});  // a delta, a meta that never end
        cases.push_back({"endless meta", f, " End of File before End of Track", 1});
    }
    {
        // The largest delta time a file can hold, 2^28 - 1 ticks: far past 65535 measures.
        SmfBuilder f;
        f.format(0).track().raw({0x8F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        cases.push_back({"huge delta", f, " Events from Tick 268435455 on are past what a TS-10 Sequence holds: left out", 1});
    }
    for (Case& c : cases) {
        resetSmfModules();
        startHeadless();
        setWorkWindow();
        scan(c.file);
        bool said = false;
        for (int r = 2; r <= 24; ++r) said |= screenRow(r).find(c.line) != std::string::npos;
        EXPECT_TRUE(said) << c.what;
        EXPECT_EQ(smfScan.scannedTracks, c.scanned) << c.what;
        closeInputFile();
    }
}

// A position past what a TS-10 sequence holds (65535 measures, or the largest clock) is
// damage: said, and the track stops before it; the tracks after it are read as ever.
TEST_F(SmfScanTest, EventsTooLateForASequenceStopTheTrack) {
    const uint32_t lastClock = 65535u * 384u;  // measure 65535 of 4/4 begins at lastClock - 383
    const struct {
        const char* what;
        SmfBuilder file;
        const char* line;  // "" when nothing is too late
        uint32_t measures;
    } cases[] = {
        {"the last clock of measure 65535",
         SmfBuilder().format(1).track().noteOn(0, 0, 60, 64).controller(lastClock, 0, 1, 1).endOfTrack()
             .track().noteOn(0, 0, 62, 64).endOfTrack(96),
         "", 65535},
        {"one clock into measure 65536",
         SmfBuilder().format(1).track().noteOn(0, 0, 60, 64).controller(lastClock + 1, 0, 1, 1).noteOff(0, 0, 60)
             .endOfTrack().track().noteOn(0, 0, 62, 64).endOfTrack(96),
         " Events from Tick 25165441 on are past what a TS-10 Sequence holds: left out", 1},
        // 24 frames of one tick at 1 microsecond a quarter note: a tick is 4 million clocks.
        {"SMPTE ticks of millions of clocks",
         SmfBuilder().format(0).division(0xE801).track().tempo(0, 1).noteOn(0, 0, 60, 64).noteOff(1, 0, 60)
             .noteOn(6, 0, 62, 64).noteOff(1, 0, 62).endOfTrack(),
         " Events from Tick 7 on are past what a TS-10 Sequence holds: left out", 10417},
    };
    for (const auto& c : cases) {
        SetUp();
        scan(c.file);
        const bool cut = c.line[0] != '\0';
        EXPECT_EQ(smfTracks[1].lateFrom != kNotLate, cut) << c.what;
        if (cut) {
            bool said = false;
            for (int r = 2; r <= 24; ++r) said |= screenRow(r).find(c.line) != std::string::npos;
            EXPECT_TRUE(said) << c.what;
        }
        EXPECT_EQ(smfScan.ts10Measures, c.measures) << c.what;
        EXPECT_EQ(smfTracks[2].lateFrom, kNotLate) << c.what;
    }
}

TEST_F(SmfScanTest, LongTextIsShownCutTo80) {
    SmfBuilder file;
    file.format(0).track().text(0, 0x05, std::string(90, 'w')).meta(0, 0x7F, {1}).endOfTrack();
    scan(file);
    // The text is cut to 80 characters, 63 of them w. With the blank in front it passes the
    // window's 78 columns, so it is broken at its last blank that fits, not inside the word.
    const std::vector<std::string> lines = windowLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], " Lyric:");
    EXPECT_EQ(lines[3], " " + std::string(63, 'w'));
}

// A text too long for the row is broken at blanks, its second row one blank in as the first;
// one that fills the row exactly stays whole.
TEST_F(SmfScanTest, ALongTextIsBrokenAtABlankNotInsideAWord) {
    const std::string words = "Some words of a text event which a musician wrote here long ago, far too";
    SmfBuilder file;
    file.format(0).track().text(0, 0x01, words).text(0, 0x01, std::string(71, 'x')).endOfTrack();
    scan(file);
    const std::vector<std::string> lines = windowLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[2], " Text: Some words of a text event which a musician wrote here long ago, far");
    EXPECT_EQ(lines[3], " too");
    EXPECT_EQ(lines[4], " Text: " + std::string(71, 'x'));  // 78 columns with the blank
    EXPECT_EQ(lines[5].substr(0, 7), " Tempo:");
}

TEST_F(SmfScanTest, Utf8TextsShowTheirPcCharactersAndNamesAreCutBetweenCharacters) {
    // Track 2's collection "'" name "' " reaches its 60th byte with the first byte of the
    // second e with acute: the name keeps 59 bytes, so no half character is left.
    const std::string longName = std::string(56, 'n') + "\xC3\xA9\xC3\xA9";
    SmfBuilder file;
    file.format(1).division(96)
        .track().trackName(0, "Caf\xC3\xA9 M\xC3\xBCller").text(0, 0x05, "\xE2\x99\xAA la").endOfTrack()
        .track().trackName(0, longName).noteOn(0, 0, 60, 90).noteOff(96, 0, 60).endOfTrack()
        .track().trackName(0, "Caf\xE9").endOfTrack();   // Latin-1: its bytes, as always
    scan(file);
    const std::vector<std::string> lines = windowLines();
    // Compares whole lines, trimmed at the right, so a text with extra characters behind it does
    // not pass.
    const auto said = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // On the screen the two UTF-8 bytes of an accented letter become one PC character: 0x82 for e
    // with acute, 0x81 for u with umlaut.
    EXPECT_TRUE(said(" Seq/Track Name:  Caf\x82 M\x81ller"));
    EXPECT_TRUE(said(" Lyric:           \x0D la"));
    // A lone 0xE9 is no valid UTF-8 sequence, so it goes to the screen unchanged.
    EXPECT_TRUE(said(" Seq/Track Name:  Caf\xE9"));
    // The stored name keeps its UTF-8 bytes; only the screen text is converted.
    EXPECT_EQ(smfTracks[1].name, "'Caf\xC3\xA9 M\xC3\xBCller' ");
    // One quote, 56 letters and the two bytes of the first accented letter make 59. The closing
    // quote and blank are lost with the cut.
    EXPECT_EQ(smfTracks[2].name, "'" + std::string(56, 'n') + "\xC3\xA9");
}

}  // namespace
