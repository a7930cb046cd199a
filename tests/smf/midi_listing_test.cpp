/*
 * Runs the track listing over built MIDI files with scripted keys and checks what reaches the
 * printer file or the screen. The first key answers the printer question: Y prints, Enter lists on
 * the screen, Esc gives up; the keys after it answer the page pauses or interrupt the printing.
 * Printed listings are compared as text, screen listings through the pictures recorded at each key
 * read. The key, the line counter, the meter and the track positions are globals shared with the
 * listing, so a test that lists several files resets the modules in between.
 */
#include "smf/midi_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "console/keys.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/meter.h"
#include "platform/printer_device.h"
#include "smf/reader.h"
#include "support/console/headless.h"
#include "support/smf/smf_fixture.h"

namespace {

// measure.beat.tick as the listing shows it.
std::string pos(int measure, int beat, int tick, int tickWidth = 2) {
    char text[32];
    // The width of the last field is an argument because it depends on the file's resolution. With
    // a width of 3, measure 1, beat 2, tick 4 becomes "   1. 2.  4".
    std::snprintf(text, sizeof text, "%4d.%2d.%*d", measure, beat, tickWidth, tick);
    return text;
}

// One event line: the position in the file's measures, in TS-10 measures, the event text.
std::string line(const std::string& smfPosition, const std::string& ts10Position, const std::string& text) {
    // Nothing is trimmed, so the caller has to pass the two spaces that follow the text of a
    // channel event.
    return " " + smfPosition + "  " + " " + ts10Position + "  " + text + "\r\n";
}

// Turns the screen into one string with a line break after each row, so a search cannot match text
// that runs from one row into the next. The characters stay PC codes and are not converted to
// UTF-8.
std::string screenText(const ScreenImage& image) {
    std::string text;
    for (const auto& row : image.cells) {
        for (const ScreenCell& cell : row) text += static_cast<char>(cell.character);
        text += '\n';
    }
    return text;
}

bool shows(const ScreenImage& image, const std::string& text) {
    return screenText(image).find(text) != std::string::npos;
}

// A track of n Volume Pedal events with the values 1 to n, one tick apart.
void volumeTrack(SmfBuilder& file, int n) {
    // Where the whole track is read, n has to stay at 127 or below, the highest value a data byte
    // can hold. The first event lies at tick 1, not 0.
    file.track();
    for (int i = 1; i <= n; ++i) file.controller(1, 0, 7, static_cast<uint8_t>(i));
    file.endOfTrack();
}

std::string volumeLine(int value) {
    char text[32];
    // The value takes three places, so looking for event 1 cannot match event 17.
    std::snprintf(text, sizeof text, "Volume Pedal  %3d", value);
    return text;
}

// Adds one step to the shared fixture: open a file, queue the keys and run the whole listing.
class SmfListingTest : public SmfListingFixture {
protected:
    // Lists the file as the file selection does, with the header line counted.
    void list(const SmfBuilder& file, std::string_view keys) {
        ASSERT_TRUE(openSmf(dir, file));
        // The keys have to be queued before the listing starts, since listSmfTracks returns only
        // when it is finished and reads its answers on the way.
        pressKeys(keys);
        smfListing.lineCounter = 2;
        listSmfTracks();
    }
};

// The meter set in track 1 also holds for track 2. A 3/4 measure has 288 ticks, so 576 ticks fill
// exactly two bars and the end stands at the start of measure 3. Track 2 ends at 96 + 1642 = 1738,
// which is six measures and 10 ticks: position 7.1.11, and the bar just begun counts as the
// seventh.
TEST_F(SmfListingTest, PrinterListingOfTwoTracks) {
    SmfBuilder file;
    file.format(1).division(96)
        .track().trackName(0, "Tempo").tempo(0, 500000).timeSignature(0, 3, 2).endOfTrack(576)
        .track().program(0, 0, 5).noteOn(0, 0, 60, 100).noteOff(96, 0, 60, 64).endOfTrack(1642);
    list(file, "Y");
    EXPECT_EQ(lastKey, kKeyBlank);
    // The listing started with a count of 2; after printing, no screen lines are left counted.
    EXPECT_EQ(smfListing.lineCounter, 0);
    const std::string start = pos(1, 1, 1);
    EXPECT_EQ(printed(),
              "\r\n Track 1\r\n\r\n" +
              line(start, start, "Seq/Track Name:  Tempo") +
              line(start, start, "Set Tempo        120") +
              line(start, start, "Time Signature   3/4     18 08") +
              line(pos(3, 1, 1), pos(3, 1, 1), "End of Track Data") +
              "\r\nTrack Bars: 2 Out of 2\r\n"
              "\r\n Track 2\r\n\r\n" +
              line(start, start, "Ch 1  Prog Change     5  ") +
              line(start, start, "Ch 1  Note On:  C4  Vel: 100  ") +
              line(pos(1, 2, 1), pos(1, 2, 1), "Ch 1  Note Off: C4  Vel:  64  ") +
              line(pos(7, 1, 11), pos(7, 1, 11), "End of Track Data") +
              "\r\nTrack Bars: 7 Out of 7\r\n");
}

TEST_F(SmfListingTest, PositionsInTheFilesTicksAndInTs10Clocks) {
    // 480 ticks per quarter: the tick field is three places wide, the clock field two.
    SmfBuilder file;
    // Tick 483 is three ticks into beat 2 and shows as 4, since positions count from 1. In clocks
    // it is 483 / 5 = 96.6, rounded to 97, one clock into beat 2, shown as 2. The text then falls
    // on 483 + 1437 = 1920, the start of measure 2.
    file.format(0).division(480).track().runningStatus(true).noteOn(0, 0, 60, 1).noteOn(483, 0, 60, 0).text(1437, 0x01, std::string(200, 't'))
        .endOfTrack();
    list(file, "Y");
    EXPECT_EQ(printed(), "\r\n Track 1\r\n\r\n" +
                             line(pos(1, 1, 1, 3), pos(1, 1, 1), "Ch 1  Note On:  C4  Vel:   1  ") +
                             line(pos(1, 2, 4, 3), pos(1, 2, 2), "      Note:     C4  Vel:   0  ") +
                             line(pos(2, 1, 1, 3), pos(2, 1, 1), "Text: " + std::string(200, 't')) +
                             line(pos(2, 1, 1, 3), pos(2, 1, 1), "End of Track Data") +
                             "\r\nTrack Bars: 1 Out of 1\r\n");
}

TEST_F(SmfListingTest, BothPositionsFollowAMeterChange) {
    // 4/4, then 6/8 from tick 1920 (measure 2): tick 3360 is the start of measure 3 in both
    // scales. The tempo at the tick of the change still counts in 4/4, the marker after it
    // in 6/8, in ticks and in clocks alike.
    SmfBuilder file;
    // A 6/8 measure has 1440 ticks here and its beat is an eighth of 240 ticks, so the end, 240
    // ticks after the marker, is beat 2 of measure 3.
    file.format(0).division(480).track().timeSignature(0, 4, 2).timeSignature(1920, 6, 3).tempo(0, 500000)
        .text(1440, 0x06, "Coda").endOfTrack(240);
    list(file, "Y");
    EXPECT_EQ(printed(), "\r\n Track 1\r\n\r\n" +
                             line(pos(1, 1, 1, 3), pos(1, 1, 1), "Time Signature   4/4     18 08") +
                             line(pos(2, 1, 1, 3), pos(2, 1, 1), "Time Signature   6/8     18 08") +
                             line(pos(2, 1, 1, 3), pos(2, 1, 1), "Set Tempo        120") +
                             line(pos(3, 1, 1, 3), pos(3, 1, 1), "Marker Pointer:  Coda") +
                             line(pos(3, 2, 1, 3), pos(3, 2, 1), "End of Track Data") +
                             "\r\nTrack Bars: 3 Out of 3\r\n");
}

// Notes that come before any status byte get their length printed beside them, found by looking
// ahead for their end. Lengths count from 0, unlike positions: 160 clocks are one beat and 64,
// shown as 0. 1.64, and 464 are one measure and 80, shown as 1. 0.80. The third note has velocity
// 0 and leaves a line with a position but no text.
TEST_F(SmfListingTest, StrayNotesAreListedWithTheirLengths) {
    SmfBuilder file;
    file.format(0).division(96).track()
        .raw({0x00, 60, 64, 0x60, 62, 64, 0x00, 64, 0})  // no status byte in the track yet
        .noteOff(0x40, 0, 60)                            // C4 lasts 160 clocks
        .endOfTrack(400);                                // D4 lasts to the end: 464
    list(file, "Y");
    EXPECT_EQ(printed(), "\r\n Track 1\r\n\r\n" +
                             line(pos(1, 1, 1), pos(1, 1, 1), "Note:           C4  Vel:  64    0. 1.64") +
                             line(pos(1, 2, 1), pos(1, 2, 1), "Note:           D4  Vel:  64    1. 0.80") +
                             line(pos(1, 2, 1), pos(1, 2, 1), "") +
                             line(pos(1, 2, 65), pos(1, 2, 65), "Ch 1  Note Off: C4  Vel:  64  ") +
                             line(pos(2, 2, 81), pos(2, 2, 81), "End of Track Data") +
                             "\r\nTrack Bars: 2 Out of 2\r\n");
}

TEST_F(SmfListingTest, LengthTexts) {
    // Back to 4/4 with 384 clocks per measure, whatever meter an earlier test left: 400 is then
    // one measure and 16 clocks.
    resetMeterTiming();
    EXPECT_EQ(lengthText(96), "  0. 1. 0");
    EXPECT_EQ(lengthText(400), "  1. 0.16");
    EXPECT_EQ(lengthText(0), "  0. 0. 0");
    setMeter(6, 3);  // 288 clocks per measure, still counted in quarters of 96
    EXPECT_EQ(lengthText(300), "  1. 0.12");
    // One clock short of a full measure: two quarters of 96 and 95 clocks over.
    EXPECT_EQ(lengthText(287), "  0. 2.95");
}

// The same file is listed twice because screen and printer treat its bytes differently: the screen
// converts valid UTF-8 to PC characters, the printer gets the bytes unchanged.
TEST_F(SmfListingTest, TextsFromTheFileShowAsPcCharactersAndArePrintedAsTheyAre) {
    // The lyric is cut at 255 bytes of event text inside its 119th e with acute.
    std::string accents = "x";
    // Each of these letters is two bytes. The label of the lyric takes 17 of the 255 bytes and the
    // x one, which leaves 237: 118 whole letters and the first byte of the next.
    for (int i = 0; i < 130; ++i) accents += "\xC3\xA9";
    SmfBuilder file;
    file.format(0).division(96).track().trackName(0, "Caf\xC3\xA9 M\xC3\xBCller").text(0, 0x06, "Caf\xE9")
        .text(0, 0x05, accents).endOfTrack();
    const std::string start = pos(1, 1, 1);
    list(file, "{Enter}");
    const ScreenImage& shown = screenImage();
    EXPECT_TRUE(shows(shown, start + "  Seq/Track Name:  Caf\x82 M\x81ller  "));
    EXPECT_TRUE(shows(shown, start + "  Marker Pointer:  Caf\xE9  "));   // no UTF-8: its bytes
    EXPECT_TRUE(shows(shown, start + "  Lyric:           x\x82\x82"));
    // 118 whole characters of the lyric and the name's one; no byte of the half character.
    const std::string all = screenText(shown);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\x82'), 119);
    EXPECT_EQ(all.find('\xC3'), std::string::npos);
    // The file has to be closed before list opens it again for the printer.
    closeInputFile();

    list(file, "Y");
    const std::string printedText = printed();
    EXPECT_NE(printedText.find(line(start, start, "Seq/Track Name:  Caf\xC3\xA9 M\xC3\xBCller")), std::string::npos);
    EXPECT_NE(printedText.find(line(start, start, "Marker Pointer:  Caf\xE9")), std::string::npos);
    // On the printer the cut stays where it falls, so the lone first byte of the 119th letter is
    // printed too.
    EXPECT_NE(printedText.find(line(start, start, ("Lyric:           " + accents).substr(0, 255))), std::string::npos);
}

TEST_F(SmfListingTest, ScreenPausesWhenThePageIsFull) {
    SmfBuilder file;
    file.format(0);
    volumeTrack(file, 40);
    list(file, "{Enter}{wait 10}x{wait 10}x");
    // One picture is kept for each key read: the printer question first, then the two pauses.
    // Pictures 1 and 2 are therefore the full pages.
    const auto& seen = headless().seenAtRead;
    ASSERT_EQ(seen.size(), 3u);
    // Two lines for the header, two for the track heading: the first page ends after the
    // 17th event, the next one 21 lines later.
    EXPECT_TRUE(shows(seen[1], volumeLine(17)));
    EXPECT_FALSE(shows(seen[1], volumeLine(18)));
    EXPECT_TRUE(shows(seen[2], volumeLine(38)));
    EXPECT_FALSE(shows(seen[2], volumeLine(39)));
    EXPECT_NE(screenRow(23).find(" Track Bars: 1  Out of 1"), std::string::npos);
    EXPECT_EQ(smfListing.lineCounter, 4);  // 40 events, End of Track and the bars line after the pause at 38
}

// The answer n lifts the pauses for the current track only. Track 1 runs to its end without
// asking, and track 2 stops again once its page is full.
TEST_F(SmfListingTest, NAtAPauseListsTheRestOfTheTrackWithoutPausing) {
    SmfBuilder file;
    file.format(1);
    volumeTrack(file, 30);
    volumeTrack(file, 10);
    list(file, "{Enter}{wait 10}n{wait 10}x");
    const auto& seen = headless().seenAtRead;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(shows(seen[1], volumeLine(17)));
    EXPECT_FALSE(shows(seen[1], volumeLine(18)));
    // 12, one for the bars line, two for the heading: track 2 pauses after its sixth event.
    EXPECT_TRUE(shows(seen[2], " Track Bars: 1  Out of 1"));
    EXPECT_TRUE(shows(seen[2], volumeLine(6)));
    EXPECT_FALSE(shows(seen[2], volumeLine(7)));
    EXPECT_EQ(lastKey, kKeyBlank);
}

// Esc skips the rest of the track but not its closing line. Track 2 is not started, and the key is
// cleared afterwards so that the caller does not take it for its own.
TEST_F(SmfListingTest, EscAtAPauseEndsTheListingAfterTheBarsLine) {
    SmfBuilder file;
    file.format(1);
    volumeTrack(file, 30);
    volumeTrack(file, 10);
    list(file, "{Enter}{wait 10}{Esc}");
    // The printer question and the one pause; no further key is asked for after Esc.
    EXPECT_EQ(headless().seenAtRead.size(), 2u);
    const ScreenImage& now = screenImage();
    EXPECT_TRUE(shows(now, volumeLine(17)));
    EXPECT_FALSE(shows(now, volumeLine(18)));
    EXPECT_TRUE(shows(now, " Track Bars: 1  Out of 1"));
    EXPECT_FALSE(shows(now, " Track 2"));
    EXPECT_EQ(lastKey, kKeyBlank);
}

// Printing has no pauses, so the keyboard is looked at between events. Although Esc is waiting
// from the start, it takes effect only after the 64th event.
TEST_F(SmfListingTest, EscDuringThePrinterListingStopsIt) {
    SmfBuilder file;
    file.format(1);
    volumeTrack(file, 500);
    volumeTrack(file, 5);
    list(file, "Y{Esc}");  // Esc is waiting as soon as the listing starts
    const std::string listing = printed();
    EXPECT_NE(listing.find(volumeLine(64)), std::string::npos);
    EXPECT_EQ(listing.find(volumeLine(65)), std::string::npos);
    EXPECT_NE(listing.find("\r\nTrack Bars: 1 Out of 1\r\n"), std::string::npos);
    EXPECT_EQ(listing.find(" Track 2"), std::string::npos);
    EXPECT_EQ(lastKey, kKeyBlank);
}

// Esc at the question leaves before the first track heading, with nothing printed and the line
// counter set back from 2 to 0.
TEST_F(SmfListingTest, EscAtThePrinterQuestionListsNothing) {
    SmfBuilder file;
    volumeTrack(file, 3);
    list(file, "{Esc}");
    EXPECT_EQ(smfListing.lineCounter, 0);
    EXPECT_EQ(lastKey, kKeyBlank);
    EXPECT_FALSE(shows(screenImage(), " Track 1"));
    EXPECT_EQ(printed(), "");
}

TEST_F(SmfListingTest, DisplacedTrackIsSearchedFor) {
    SmfBuilder file;
    // The end event of track 1 takes four bytes but the length claims two, so the next header is
    // not where the length puts it and has to be searched for.
    file.format(1).track().endOfTrack().trackLength(2).track().controller(0, 0, 7, 1).endOfTrack();
    list(file, "{Enter}");
    const int bellsBefore = headless().bells;
    EXPECT_GE(bellsBefore, 1);
    int row = 0;
    for (int r = 2; r <= 24; ++r)
        if (screenRow(r).find(" Error in Previous Track Length  Searching for next track.") != std::string::npos) row = r;
    // The row stays 0 when the message was not found. The test must stop then, as the column below
    // is worked out from where the text stands in that row.
    ASSERT_GT(row, 0);
    // find counts from 0 and columns from 1, which adds one; the second one steps over the leading
    // space to the E.
    const int column = static_cast<int>(screenRow(row).find(" Error")) + 2;
    // The mask keeps the blink bit and the text colour and drops the background. The second check,
    // 33 columns on, falls inside the word Searching, which is steady light green.
    EXPECT_EQ(cellAttr(column, row) & 0x8F, 0x8E);  // blinking yellow
    EXPECT_EQ(cellAttr(column + 33, row) & 0x8F, 0x0A);
    EXPECT_TRUE(shows(screenImage(), volumeLine(1)));
    // The file header takes 14 bytes, the track header 8 and the end event 4, so the second track
    // starts at byte 26. Going by the wrong length would give 24.
    EXPECT_EQ(trackPositions.position[2], 26u);

    // The second listing has to start afresh, so that nothing found during the first one carries
    // over.
    resetSmfModules();
    list(file, "Y");
    const std::string listing = printed();
    EXPECT_NE(listing.find("Track Bars: 1 Out of 1\r\n\r\n Error in Previous Track Length  Searching for next track.\r\n"
                           "\r\n Track 2\r\n"),
              std::string::npos);
}

// Each kind of damage has its own message, so a listing that breaks off tells whether the file
// ended inside an event, between two events or before a track that the header announces.
TEST_F(SmfListingTest, DamagedFilesEndTheWalkWithALine) {
    struct Case {
        const char* what;
        SmfBuilder file;
        const char* lastLine;
    };
    std::vector<Case> cases;
    {
        SmfBuilder f;
        // The headers take 22 bytes and the first event 4, so the second event starts at byte 26.
        // Cutting at 29 leaves it without its value.
        f.format(1).track().controller(0, 0, 7, 1).controller(0, 0, 7, 2).endOfTrack().track().endOfTrack().truncate(29);
        cases.push_back({"cut inside an event", f, " End of File inside an Event\r\n"});
    }
    {
        SmfBuilder f;
        // Cutting at 30 falls just behind the second event, so the file ends where a new event
        // should begin.
        f.format(1).track().controller(0, 0, 7, 1).controller(0, 0, 7, 2).endOfTrack().trackLength(100).truncate(30);
        cases.push_back({"cut between events", f, " End of File before End of Track\r\n"});
    }
    {
        SmfBuilder f;
        f.format(1).trackCount(65535).track().endOfTrack();
        cases.push_back({"fewer tracks than announced", f, " End of File: Track 2 not found\r\n"});
    }
    {
        SmfBuilder f;
        // The four length bytes stand for 15 * 2^21 + 2^21 - 1 = 33,554,431, but a single byte of
        // text follows.
        f.format(1).track().raw({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F, 'x'});
        cases.push_back({"meta longer than the file", f, " End of File inside an Event\r\n"});
    }
    for (Case& c : cases) {
        resetSmfModules();
        list(c.file, "Y");
        const std::string listing = printed();
        ASSERT_GE(listing.size(), std::string(c.lastLine).size()) << c.what;
        const size_t at = listing.rfind(c.lastLine);
        ASSERT_NE(at, std::string::npos) << c.what << "\n" << listing;
        EXPECT_EQ(lastKey, kKeyBlank);
        // Removing the printed file keeps the output of one case out of the search in the next.
        std::remove(dir.path("printer.txt").c_str());
    }
}

// When its chunk is used up, a track ends even without an end event. The next header stands
// exactly where the length says, so there is no search and no error message, and the bars line
// follows as usual.
TEST_F(SmfListingTest, TrackWithoutEndOfTrackEndsWithItsChunk) {
    SmfBuilder file;
    file.format(1).track().controller(0, 0, 7, 1).track().controller(5, 0, 7, 2).endOfTrack();
    list(file, "Y");
    const std::string listing = printed();
    EXPECT_NE(listing.find(line(pos(1, 1, 1), pos(1, 1, 1), "Ch 1  Volume Pedal    1  ") +
                           "\r\nTrack Bars: 1 Out of 1\r\n\r\n Track 2\r\n"),
              std::string::npos)
        << listing;
    EXPECT_EQ(listing.find("Error in Previous"), std::string::npos);
}

}  // namespace
