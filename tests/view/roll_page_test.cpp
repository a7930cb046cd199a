#include "view/roll_page.h"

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
constexpr int kTime = 6;        // the work-window column of the first sixteenth
constexpr int kBottomRow = 21;  // the work-window row of the lowest two keys

// One track: the lowest and the highest MIDI key in measure 1, four velocities side by side
// on C4 and C#4 in measure 2, and a note in measure 10.
SongPicture keyboardEnds() {
    SongPicture p;
    p.tracks.resize(1);
    PictureTrack& t = p.tracks[0];
    t.label = "7";
    t.name = "Lead";
    t.channel = 2;
    t.program = 81;
    addPictureNote(p, t, {0, 48, 0, 10});
    addPictureNote(p, t, {0, 24, 127, 127});
    const uint8_t velocities[] = {1, 40, 80, 120};
    for (int i = 0; i < 4; ++i) addPictureNote(p, t, {kBar + 24 * i, kBar + 24 * i + 24, 60, velocities[i]});
    addPictureNote(p, t, {kBar + 72, kBar + 96, 61, 30});   // beside the loud C4: a full cell
    addPictureNote(p, t, {9 * kBar, 9 * kBar + 96, 64, 100});
    finishPicture(p);
    return p;
}

void showRollOf(SongPicture picture) {
    viewState.picture = std::move(picture);
    viewState.background = kWorkBackground;
    viewState.selectedTrack = 0;
    startRoll();
    drawRoll();
}

void press(uint8_t key, int times = 1) {
    for (int i = 0; i < times; ++i) rollKey(key);
    drawRoll();
}

TEST_F(ViewTest, TheRollShowsBothEndsOfTheKeyboard) {
    showRollOf(keyboardEnds());
    EXPECT_EQ(workText(1, 1, 23), " 7 Lead  Ch 3  Prg 81  ");
    EXPECT_EQ(viewState.rollLowKey, 44);  // the notes' middle in the middle of the rows
    press(kMappedDown, 30);
    EXPECT_EQ(viewState.rollLowKey, 0);
    // Keys 0 and 1: the lowest key sounds in the lower half of the bottom row, two sixteenths.
    EXPECT_EQ(workText(1, kBottomRow, 9), "C-1\xDC \xDC\xDC  ");
    EXPECT_EQ(workColour(kTime, kBottomRow), kDarkGrey);  // velocity 10
    EXPECT_EQ(workColour(4, kBottomRow), kDimHeadingColour);
    EXPECT_EQ(workText(1, kBottomRow - 6, 4), " C0\xDC");   // key 12, two keys a row
    press(kMappedUp, 60);
    EXPECT_EQ(viewState.rollLowKey, 90);
    // Keys 126 and 127: the highest in the upper half of the top row, one sixteenth, white.
    EXPECT_EQ(workText(kTime, 3, 3), "\xDF  ");
    EXPECT_EQ(workColour(kTime, 3), kWhite);
    EXPECT_EQ(workText(1, 6, 4), " C9\xDC");  // key 120
}

TEST_F(ViewTest, TheRollShowsVelocityAsTheShadeOfItsColour) {
    showRollOf(keyboardEnds());
    press(kMappedRight);
    const int c4Row = kBottomRow - (60 - viewState.rollLowKey) / 2;
    EXPECT_EQ(workText(kTime, c4Row, 6), "\xDC\xDC\xDC\xDB  ");  // a note hides the measure line
    const uint8_t shades[] = {kDarkGrey, kTrackColours[0] - kDimFormOffset, kTrackColours[0], kWhite};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(workColour(kTime + i, c4Row), shades[i]) << i;
    EXPECT_EQ(workText(1, 22, 46), " Velocity  \xDF 1-32  \xDF 33-64  \xDF 65-96  \xDF 97-127 ");
    EXPECT_EQ(workColour(12, 22), kDarkGrey);
    EXPECT_EQ(workColour(45, 22), kTextColour);
}

TEST_F(ViewTest, TheRollMovesThroughTheMeasures) {
    showRollOf(keyboardEnds());
    auto position = [] {
        const std::string title = workText(1, 1, 78);
        return title.substr(title.rfind("Measures"));
    };
    EXPECT_EQ(position(), "Measures 1-5 of 10");
    EXPECT_EQ(workText(kTime, 2, 18), "1               2 ");
    press(kMappedRight);
    EXPECT_EQ(position(), "Measures 2-6 of 10");
    press(kMappedPgDn);  // the measure cut at the right edge comes first
    EXPECT_EQ(position(), "Measures 6-10 of 10");
    press(kMappedPgDn);
    EXPECT_EQ(position(), "Measures 7-10 of 10");  // no further than the end shown whole
    press(kMappedHome);
    EXPECT_EQ(position(), "Measures 1-5 of 10");
    press(kMappedEnd);
    EXPECT_EQ(position(), "Measures 7-10 of 10");
    press(kMappedPgUp);
    EXPECT_EQ(position(), "Measures 3-7 of 10");
    press(kMappedLeft);
    EXPECT_EQ(position(), "Measures 2-6 of 10");
    EXPECT_FALSE(rollKey('+'));
}

TEST_F(ViewTest, EnterOpensTheRollOfThePickedTrackAndEscGoesBack) {
    SongPicture p = keyboardEnds();
    p.tracks.push_back(p.tracks[0]);
    p.tracks[1].label = "8";
    startHeadless("{Down}{Enter}{Esc}{Esc}");
    setWorkWindow();
    showPicturePages(p);
    // Key reads: 0 and 1 the overview, 2 the roll of track 8, 3 the overview again.
    EXPECT_EQ(seenRow(2, 2).substr(1, 8), " 8 Lead ");
    EXPECT_EQ(seenRow(2, 25).substr(20, 30), "\x1b\x1a PgUp PgDn Home End  \x18\x19 Keys");
    EXPECT_EQ(seenRow(3, 3).substr(1, 25), "  # Name         Ch Prg D");
    EXPECT_TRUE(viewState.picture.tracks.empty());  // the pages let go of the picture
}

}  // namespace
