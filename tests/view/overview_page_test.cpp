#include "view/overview_page.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colours.h"
#include "console/keys.h"
#include "support/console/work_window.h"
#include "view/view_pages.h"
#include "view/view_state.h"
#include "view_test.h"

namespace {

constexpr int32_t kBar = 384;
constexpr int kShades = 27;  // the work-window column of the first measure

PictureTrack track(const char* label, const char* name, uint8_t channel, uint8_t program, bool drums = false) {
    PictureTrack t;
    t.label = label;
    t.name = name;
    t.channel = channel;
    t.program = program;
    t.drums = drums;
    return t;
}

// Five measures: the piano plays all of measure 1, a quarter of 2, nothing in 3, half of 4
// and three quarters of 5; the drums one sixteenth in measure 1 only.
SongPicture smallSong() {
    SongPicture p;
    p.title = "BAND.MID";
    p.tracks = {track("1", "Piano", 0, 4), track("10", "Drums", 9, kNoProgram, true)};
    addPictureNote(p, p.tracks[0], {0, kBar, 60, 100});
    addPictureNote(p, p.tracks[0], {kBar, kBar + 96, 62, 100});
    addPictureNote(p, p.tracks[0], {3 * kBar, 3 * kBar + 192, 64, 100});
    addPictureNote(p, p.tracks[0], {4 * kBar, 4 * kBar + 288, 65, 100});
    addPictureNote(p, p.tracks[1], {0, 1, 36, 100});
    p.notices = {"track 2: End of File before End of Track", "track 3: ERROR IN TRACK DATA"};
    finishPicture(p);
    return p;
}

void show(SongPicture picture) {
    viewState.picture = std::move(picture);
    viewState.background = kWorkBackground;
    startOverview();
    drawOverview();
}

TEST_F(ViewTest, TheOverviewShowsEachTrackMeasureByMeasure) {
    show(smallSong());
    EXPECT_EQ(workText(1, 1, 78), " BAND.MID" + std::string(52, ' ') + "Measures 1-5 of 5");
    EXPECT_EQ(workText(1, 2, 28), "  # Name         Ch Prg D 1 ");
    // The first track is picked: its head in the colours of the bars.
    EXPECT_EQ(workText(1, 3, 26), "  1 Piano         1   4  \xB3");
    EXPECT_EQ(cellAttr(2 + 2, 3 + 1), (kBarBackground << 4) | kBarTextColour);
    EXPECT_EQ(workText(kShades, 3, 6), "\xDB\xB0 \xB1\xB2 ");
    EXPECT_EQ(workText(1, 4, 26), " 10 Drums        10   - D\xB3");
    EXPECT_EQ(workColour(3, 4), kHeadingColour);
    EXPECT_EQ(workColour(5, 4), kTextColour);
    EXPECT_EQ(workColour(25, 4), kHighlightColour);
    // A measure without notes is blank; the first measure of every eight carries a dot.
    EXPECT_EQ(workText(kShades, 4, 3), "\xB0  ");
    for (int c = 0; c < 5; ++c) EXPECT_EQ(workColour(kShades + c, 3), kTrackColours[0]) << c;
    EXPECT_EQ(workColour(kShades, 4), kTrackColours[1]);
    EXPECT_EQ(workText(1, 22, 44), " Tempo 120   Meter 4/4   5 Measures   0:10  ");
    EXPECT_EQ(workText(1, 23, 56), " track 2: End of File before End of Track (and 1 more)  ");
    EXPECT_EQ(cellAttr(4, 24) & 0x8F, kWarningColour);
}

TEST_F(ViewTest, AnEmptyMeasureUnderAMeasureNumberShowsADot) {
    SongPicture p;
    p.tracks = {track("1", "Late", 0, 0)};
    addPictureNote(p, p.tracks[0], {9 * kBar, 9 * kBar + 10, 60, 100});
    finishPicture(p);
    show(p);
    EXPECT_EQ(workText(kShades, 2, 10), "1       9 ");
    EXPECT_EQ(workText(kShades, 3, 10), "\xFA       \xFA\xB0");
    EXPECT_EQ(workColour(kShades, 3), kDimTextColour);
}

// 200 measures and 25 tracks, each playing one note in measure 1.
SongPicture longSong() {
    SongPicture p;
    for (int t = 1; t <= 25; ++t) {
        p.tracks.push_back(track(std::to_string(t).c_str(), "", 0, 0));
        addPictureNote(p, p.tracks.back(), {0, 10, static_cast<uint8_t>(40 + t), 100});
    }
    p.endClock = 200 * kBar;
    finishPicture(p);
    return p;
}

// The position the title row shows at its end.
std::string position() {
    const std::string title = workText(1, 1, 78);
    return title.substr(title.rfind("Measures"));
}

std::string positionAfter(uint8_t key) {
    EXPECT_TRUE(overviewKey(key));
    drawOverview();
    return position();
}

TEST_F(ViewTest, TheOverviewScrollsThroughTheMeasuresAndChangesItsScale) {
    show(longSong());
    EXPECT_EQ(viewState.measuresPerColumn, 4);  // the smallest scale that shows it whole
    EXPECT_EQ(position(), "Measures 1-200 of 200");
    EXPECT_EQ(workText(1, 22, 70).find("Column: 4 Measures") != std::string::npos, true);
    EXPECT_EQ(positionAfter('+'), "Measures 1-104 of 200");
    EXPECT_EQ(positionAfter(kMappedRight), "Measures 3-106 of 200");
    EXPECT_EQ(workText(kShades, 2, 8), "       1");  // measure 17's number, one in eight columns
    EXPECT_EQ(positionAfter(kMappedPgDn), "Measures 97-200 of 200");  // no further than the end
    EXPECT_EQ(positionAfter(kMappedHome), "Measures 1-104 of 200");
    EXPECT_EQ(positionAfter(kMappedEnd), "Measures 97-200 of 200");
    EXPECT_EQ(positionAfter(kMappedLeft), "Measures 95-198 of 200");
    EXPECT_EQ(positionAfter('+'), "Measures 95-146 of 200");
    EXPECT_EQ(positionAfter('-'), "Measures 95-198 of 200");
    EXPECT_EQ(positionAfter('-'), "Measures 1-200 of 200");  // at 4, it fits from the start
    EXPECT_EQ(positionAfter('-'), "Measures 1-200 of 200");
    EXPECT_EQ(viewState.measuresPerColumn, 8);
    EXPECT_FALSE(overviewKey('x'));
}

TEST_F(ViewTest, UpAndDownPickTheTrackAndScrollTheRows) {
    show(longSong());
    for (int i = 0; i < 20; ++i) overviewKey(kMappedDown);
    drawOverview();
    EXPECT_EQ(viewState.selectedTrack, 20);
    EXPECT_EQ(workText(1, 3, 3), "  4");     // the rows follow the picked track
    EXPECT_EQ(workText(1, 20, 3), " 21");
    EXPECT_EQ(cellAttr(3, 21), (kBarBackground << 4) | kBarTextColour);
    EXPECT_EQ(workText(1, 21, 18), " Tracks 4-21 of 25");
    for (int i = 0; i < 30; ++i) overviewKey(kMappedDown);
    for (int i = 0; i < 24; ++i) overviewKey(kMappedUp);
    drawOverview();
    EXPECT_EQ(viewState.selectedTrack, 0);
    EXPECT_EQ(workText(1, 3, 3), "  1");
}

TEST_F(ViewTest, ThePagesEndWithEscAndLeaveABlank) {
    startHeadless("{Right}{Down}{Esc}");
    setWorkWindow();
    showPicturePages(smallSong());
    EXPECT_EQ(lastKey, kKeyBlank);
    EXPECT_TRUE(headless().script.empty());
    // What the user saw at the second key: the drums picked.
    EXPECT_EQ(seenRow(2, 5).substr(1, 8), " 10 Drum");
    EXPECT_EQ(seenRow(2, 25).substr(0, 22), " Press ESC to Exit  \x1b\x1a");
    EXPECT_TRUE(viewState.picture.tracks.empty());
}

}  // namespace
