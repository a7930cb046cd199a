#include "convert/track_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "app/services/settings.h"
#include "console/keys.h"
#include "console/screen.h"
#include "convert/conversion_state.h"
#include "smf/parts.h"
#include "smf/reader.h"
#include "smf/scan_results.h"
#include "support/console/headless.h"
#include "tsfile/ts10_format.h"

namespace {

// The text of the work window's row (screen row + 1), from its column 1.
std::string windowRow(int row) { return screenRow(row + 1).substr(1, 78); }

class TrackSelectionTest : public ::testing::Test {
protected:
    // A format 1 file of `count` tracks; the tracks in `withNotes` hold 5 notes each.
    void scanned(int count, int firstWithNotes, int lastWithNotes, const std::string& keys = "") {
        startHeadless(keys);
        setWorkWindow();
        resetSettings();
        resetConversionState();
        smfHeader = SmfHeader{};
        smfHeader.format = 1;
        smfScan = SmfScanSummary{};
        smfScan.scannedTracks = count;
        for (int t = 1; t <= kMaxScanTracks; ++t) {
            SmfTrackInfo& info = smfTracks[static_cast<size_t>(t)];
            info = SmfTrackInfo{};
            info.name = "Track " + std::to_string(t);
            if (t >= firstWithNotes && t <= lastWithNotes) info.noteCount = 5;
        }
        // Tracks of one channel each, on the map of whole tracks.
        settings.splitChannels = false;
        buildParts();
    }
    static bool selected(int t) { return conversion.tracks[static_cast<size_t>(t)].selected; }
    static int number(int t) { return conversion.tracks[static_cast<size_t>(t)].ts10Track; }
};

TEST_F(TrackSelectionTest, TwelveQualifyingTracksNeedNoQuestion) {
    scanned(13, 1, 13);
    selectTracks(kTrackCount);
    EXPECT_FALSE(selected(1));  // the tempo track of a format 1 file
    for (int t = 2; t <= 13; ++t) {
        EXPECT_TRUE(selected(t)) << t;
        EXPECT_EQ(number(t), t - 1) << t;
    }
    EXPECT_FALSE(screenShows("Too Many Tracks"));
}

TEST_F(TrackSelectionTest, TracksWithoutEventsDoNotQualify) {
    scanned(6, 2, 3);
    smfTracks[5].otherCount = 1;  // a controller the filters let through
    buildParts();
    selectTracks(kTrackCount);
    EXPECT_TRUE(selected(2));
    EXPECT_TRUE(selected(3));
    EXPECT_FALSE(selected(4));
    EXPECT_TRUE(selected(5));
    EXPECT_EQ(number(5), 3);
    EXPECT_FALSE(selected(6));
}

TEST_F(TrackSelectionTest, TooManyTracksAnsweredYesTakesTheFirstTwelve) {
    scanned(21, 1, 21, "Y");
    selectTracks(kTrackCount);
    EXPECT_TRUE(screenShows(" Too Many Tracks - Do you want the first twelve? Y"));
    for (int t = 2; t <= 13; ++t) EXPECT_EQ(number(t), t - 1) << t;
    for (int t = 14; t <= 21; ++t) EXPECT_FALSE(selected(t)) << t;
    EXPECT_NE(lastKey, kKeyEsc);
}

TEST_F(TrackSelectionTest, PickingTracksOneByOne) {
    // "N": the map. Enter keeps track 2, "N" drops track 3, Enter for 4 to 13, "Y" takes 14,
    // "Y" takes 15 beyond the limit, then Escape.
    scanned(21, 1, 21, "N{Enter}N{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}YY{Esc}");
    smfTracks[4].noteCount = 1234;
    buildParts();
    conversion.tracks[5].drumTrack = true;
    selectTracks(kTrackCount);
    EXPECT_EQ(lastKey, kKeyEsc);
    EXPECT_FALSE(selected(3));
    for (int t = 4; t <= 13; ++t) EXPECT_EQ(number(t), t - 2) << t;
    EXPECT_EQ(number(14), 12);
    EXPECT_TRUE(selected(15));
    EXPECT_EQ(number(15), 0);  // beyond twelve: counted, never numbered, not transferred
    // The map as the last answer left it (20 tracks shown in two columns).
    EXPECT_EQ(windowRow(2).substr(0, 28), " Track Notes Map Description");
    EXPECT_EQ(windowRow(2).substr(40, 27), "Track Notes Map Description");
    EXPECT_EQ(windowRow(3).substr(1, 24), " 2\x1A 1     5      Track 2");
    EXPECT_EQ(windowRow(4).substr(1, 24), " 3 --     5      Track 3");
    EXPECT_EQ(windowRow(5).substr(1, 24), " 4\x1A 2  1234      Track 4");
    EXPECT_EQ(windowRow(6).substr(1, 24), " 5\x1A 3     5 D    Track 5");
    EXPECT_EQ(windowRow(3).substr(40, 25), "19 --     5      Track 19");
    EXPECT_EQ(windowRow(7).substr(40, 18), "Transfer 13 Tracks");
    // An unselected track's entry in low intensity (screen column = window column + 1).
    EXPECT_EQ(cellAttr(6, 5) & 0x08, 0x00);
    EXPECT_EQ(cellAttr(13, 5) & 0x08, 0x00);
    EXPECT_EQ(cellAttr(13, 6) & 0x08, 0x08);
    // The rows from 9 down are cleared for the transfer lines.
    EXPECT_EQ(windowRow(9), std::string(78, ' '));
}

TEST_F(TrackSelectionTest, NamesShowAsPcCharactersInsideTheirColumn) {
    const std::string umlauts = "\xC3\xBC\xC3\xBC\xC3\xBC";   // three u with diaeresis
    const std::string longName = std::string(58, 'a') + umlauts;   // 61 characters
    // One column: names up to the window's edge.
    scanned(12, 1, 12, "N{Esc}");
    smfTracks[2].name = longName;
    smfTracks[3].name = "Caf\xE9";   // no UTF-8: its bytes
    smfScan.scannedTracks = 14;
    smfTracks[13].noteCount = smfTracks[14].noteCount = 5;
    buildParts();
    selectTracks(kTrackCount);
    EXPECT_EQ(windowRow(3).substr(18), std::string(58, 'a') + "\x81\x81");
    EXPECT_EQ(windowRow(4).substr(0, 23), "  3\x1A 2     5      Caf\xE9 ");
    // Two columns: a name keeps a blank before the right column, and one on the right does
    // not wrap into the next row.
    scanned(20, 1, 20, "N{Esc}");
    smfTracks[2].name = longName;
    smfTracks[19].name = longName;
    buildParts();
    selectTracks(kTrackCount);
    EXPECT_EQ(windowRow(3).substr(18, 23), std::string(21, 'a') + " 1");
    EXPECT_EQ(windowRow(3).substr(57), std::string(21, 'a'));
    EXPECT_EQ(windowRow(4).substr(0, 25), "  3\x1A 2     5      Track 3");
}

TEST_F(TrackSelectionTest, EscapeAtTheQuestionEndsTheChoice) {
    scanned(21, 1, 21, "{Esc}");
    selectTracks(kTrackCount);
    EXPECT_EQ(lastKey, kKeyEsc);
}

TEST_F(TrackSelectionTest, TracksBeyondThirtySixAreNeverAsked) {
    // 35 answers for tracks 2 to 36 and no more: a question for track 37 would find no key.
    std::string keys = "N";
    for (int t = 2; t <= 36; ++t) keys += "{Enter}";
    scanned(40, 1, 40, keys);
    selectTracks(kTrackCount);
    for (int t = 2; t <= 13; ++t) EXPECT_TRUE(selected(t)) << t;
    EXPECT_FALSE(selected(37));
}

TEST_F(TrackSelectionTest, BatchModeTakesTheFirstTwelveWithoutAsking) {
    scanned(21, 1, 21);
    settings.batchConvert = true;
    selectTracks(kTrackCount);
    EXPECT_TRUE(screenShows(" Too Many Tracks - Do you want the first twelve? "));
    for (int t = 2; t <= 13; ++t) EXPECT_EQ(number(t), t - 1) << t;
    EXPECT_FALSE(selected(14));
}

TEST_F(TrackSelectionTest, QuestionNamesTheLimit) {
    struct Case { int limit; const char* words; };
    for (const Case c : {Case{16, "sixteen?"}, Case{8, "eight? "}, Case{5, "5? "}}) {
        scanned(30, 1, 30, "Y");
        selectTracks(c.limit);
        EXPECT_TRUE(screenShows(std::string(" Too Many Tracks - Do you want the first ") + c.words)) << c.limit;
    }
}

}  // namespace
