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
    scanned(13, 2, 13);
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
    scanned(21, 2, 21, "Y");
    selectTracks(kTrackCount);
    EXPECT_TRUE(screenShows(" Too Many Tracks - Do you want the first twelve? Y"));
    for (int t = 2; t <= 13; ++t) EXPECT_EQ(number(t), t - 1) << t;
    for (int t = 14; t <= 21; ++t) EXPECT_FALSE(selected(t)) << t;
    EXPECT_NE(lastKey, kKeyEsc);
}

TEST_F(TrackSelectionTest, PickingTracksOneByOne) {
    // "N": the map. Enter keeps track 2, "N" drops track 3, Enter for 4 to 13, "Y" takes 14,
    // "Y" takes 15 beyond the limit, then Escape.
    scanned(21, 2, 21, "N{Enter}N{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}YY{Esc}");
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
    EXPECT_EQ(windowRow(3).substr(40, 25), "20 --     5      Track 20");
    // The lower rows are cleared for the transfer lines at the end; at the last question the
    // left column reached row 20 and the count stood on row 22.
    EXPECT_TRUE(seenAtAKey("  19 --     5      Track 19"));
    EXPECT_TRUE(seenAtAKey("Transfer 13 Tracks"));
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
    scanned(12, 2, 12, "N{Esc}");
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
    scanned(20, 2, 20, "N{Esc}");
    smfTracks[2].name = longName;
    smfTracks[20].name = longName;
    buildParts();
    selectTracks(kTrackCount);
    EXPECT_EQ(windowRow(3).substr(18, 23), std::string(21, 'a') + " 2");
    EXPECT_EQ(windowRow(3).substr(57), std::string(21, 'a'));
    EXPECT_EQ(windowRow(4).substr(0, 25), "  3\x1A 2     5      Track 3");
}

TEST_F(TrackSelectionTest, EscapeAtTheQuestionEndsTheChoice) {
    scanned(21, 2, 21, "{Esc}");
    selectTracks(kTrackCount);
    EXPECT_EQ(lastKey, kKeyEsc);
}

// The map turns its pages with the questions: every part up to the 64th gets its line and
// its question, and the count below stays in view.
TEST_F(TrackSelectionTest, EveryPartIsAskedOnItsPageOfTheMap) {
    for (const int count : {35, 36, 48, 64}) {
        SCOPED_TRACE(count);
        // "N" to the first twelve, then "N" for every part but the last, which is taken.
        std::string keys = "N";
        for (int t = 2; t < count; ++t) keys += "N";
        keys += "Y";
        scanned(count, 2, count, keys);
        selectTracks(kTrackCount);
        EXPECT_NE(lastKey, kKeyEsc);
        for (int t = 2; t < count; ++t) EXPECT_FALSE(selected(t)) << t;
        EXPECT_TRUE(selected(count));
        EXPECT_EQ(number(count), 1);
        EXPECT_TRUE(seenAtAKey(" Transfer Track # " + std::to_string(count) + " ? "));
        // Every question was asked with the map of its part and the count in view.
        for (int t = 2; t <= count; ++t) {
            const std::string question = " Transfer Track # " + std::to_string(t) + " ? ";
            bool seen = false;
            for (const ScreenImage& image : headless().seenAtRead) {
                const std::string text = screenAsText(image);
                seen = seen || (text.find(question) != std::string::npos &&
                                text.find("     5      Track " + std::to_string(t) + " ") != std::string::npos &&
                                text.find(" Tracks") != std::string::npos);
            }
            EXPECT_TRUE(seen) << t;
        }
    }
}

TEST_F(TrackSelectionTest, TheSecondPageHoldsThePartsFromTheThirtySeventhOn) {
    // Parts 2 to 37 on the first page, 38 to 48 on the second; the question for part 38
    // turns the page, and the count stands on row 22 of both.
    std::string keys = "N";
    for (int t = 2; t <= 38; ++t) keys += "{Enter}";
    keys += "{Esc}";
    scanned(48, 2, 48, keys);
    selectTracks(kTrackCount);
    const ScreenImage* first = nullptr;
    const ScreenImage* second = nullptr;
    for (const ScreenImage& image : headless().seenAtRead) {
        const std::string text = screenAsText(image);
        if (text.find(" Transfer Track # 37 ? ") != std::string::npos) first = &image;
        if (text.find(" Transfer Track # 38 ? ") != std::string::npos) second = &image;
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A window row of an image, from window column 1.
    const auto row = [](const ScreenImage& image, int r) { return rowOf(image, r + 1).substr(1); };
    EXPECT_EQ(row(*first, 3).substr(1, 24), " 2\x1A 1     5      Track 2");
    EXPECT_EQ(row(*first, 20).substr(40, 25), "37 --     5      Track 37");
    EXPECT_EQ(row(*first, 22).substr(40, 18), "Transfer 12 Tracks");
    EXPECT_EQ(row(*second, 3).substr(1, 25), "38 --     5      Track 38");
    EXPECT_EQ(row(*second, 13).substr(1, 25), "48 --     5      Track 48");
    EXPECT_EQ(row(*second, 14).substr(1, 25), std::string(25, ' '));
    EXPECT_EQ(row(*second, 21).substr(0, 23), " Transfer Track # 38 ? ");
    EXPECT_EQ(row(*second, 22).substr(40, 18), "Transfer 12 Tracks");
}

TEST_F(TrackSelectionTest, TheSplitCountsParts) {
    scanned(14, 2, 14, "NN{Esc}");
    settings.splitChannels = true;
    buildParts();
    selectTracks(kTrackCount);
    EXPECT_TRUE(seenAtAKey(" Too Many Parts - Do you want the first twelve? "));
    EXPECT_TRUE(seenAtAKey(" Transfer Part # 3 ? "));
    EXPECT_TRUE(seenAtAKey("Transfer 11 Parts"));
}

TEST_F(TrackSelectionTest, BatchModeTakesTheFirstTwelveWithoutAsking) {
    scanned(21, 2, 21);
    settings.batchConvert = true;
    selectTracks(kTrackCount);
    EXPECT_TRUE(screenShows(" Too Many Tracks - Do you want the first twelve? "));
    for (int t = 2; t <= 13; ++t) EXPECT_EQ(number(t), t - 1) << t;
    EXPECT_FALSE(selected(14));
}

TEST_F(TrackSelectionTest, QuestionNamesTheLimit) {
    struct Case { int limit; const char* words; };
    for (const Case c : {Case{16, "sixteen?"}, Case{8, "eight? "}, Case{5, "5? "}}) {
        scanned(30, 2, 30, "Y");
        selectTracks(c.limit);
        EXPECT_TRUE(screenShows(std::string(" Too Many Tracks - Do you want the first ") + c.words)) << c.limit;
    }
}

}  // namespace
