#include "view/song_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SongPicture pictureOf(std::vector<PictureNote> notes, std::vector<PictureMeter> meters = {}, int32_t end = 0) {
    SongPicture p;
    p.tracks.push_back(PictureTrack{});
    for (const PictureNote& n : notes) addPictureNote(p, p.tracks[0], n);
    p.meters = meters;
    p.endClock = end;
    finishPicture(p);
    return p;
}

TEST(SongPicture, MeasuresFollowTheMetersAndAChangeInsideAMeasureStartsANewOne) {
    // 4/4, then 3/4 from clock 768 (measure 3), then 6/8 from clock 1000, inside a 3/4 measure.
    const SongPicture p = pictureOf({{0, 96, 60, 100}}, {{0, 4, 2}, {768, 3, 2}, {1000, 6, 3}}, 1500);
    EXPECT_EQ(p.measureStarts, (std::vector<int32_t>{0, 384, 768, 1000, 1288, 1576}));
    EXPECT_EQ(measureCount(p), 5);
    EXPECT_EQ(measureAt(p, 0), 0);
    EXPECT_EQ(measureAt(p, 767), 1);
    EXPECT_EQ(measureAt(p, 768), 2);
    EXPECT_EQ(measureAt(p, 99999), 4);   // past the end: the last measure
    EXPECT_EQ(sixteenthsIn(p, 0, 2), 32);
    EXPECT_EQ(sixteenthsIn(p, 2, 1), 10);  // 232 clocks: a part sixteenth counts whole
    EXPECT_EQ(meterText(p), "Meter 4/4 (changes)");
}

TEST(SongPicture, PlayedSixteenthsCountEachSixteenthOnce) {
    const SongPicture p = pictureOf({
        {0, 1, 36, 100},      // a drum hit of one clock takes its sixteenth
        {10, 20, 38, 100},    // inside the same sixteenth: counted once
        {48, 120, 60, 90},    // sixteenths 2 to 4, overlapping the next note
        {96, 130, 64, 90},    // up to sixteenth 5
        {360, 408, 67, 80},   // across the measure line: the last of measure 1, the first of 2
    });
    ASSERT_EQ(measureCount(p), 2);
    EXPECT_EQ(p.tracks[0].playedSixteenths, (std::vector<uint16_t>{1 + 4 + 1, 1}));
    EXPECT_EQ(playedIn(p.tracks[0], 0, 2), 7);
    EXPECT_EQ(playedIn(p.tracks[0], 1, 5), 1);  // counted as far as there are measures
}

TEST(SongPicture, NotesAreSortedAndLastAtLeastAClock) {
    const SongPicture p = pictureOf({{200, 100, 62, 10}, {0, 0, 60, 10}, {0, 5, 48, 10}});
    const auto& n = p.tracks[0].notes;
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[0].key, 48);
    EXPECT_EQ(n[1].key, 60);
    EXPECT_EQ(n[1].end, 1);
    EXPECT_EQ(n[2].start, 200);
    EXPECT_EQ(n[2].end, 201);
    EXPECT_EQ(p.endClock, 201);
}

TEST(SongPicture, TextsOfTempoMeterAndLength) {
    SongPicture p = pictureOf({{0, 96, 60, 100}}, {{0, 3, 2}}, 4 * 288);
    EXPECT_EQ(tempoText(p), "Tempo 120");
    EXPECT_EQ(meterText(p), "Meter 3/4");
    EXPECT_EQ(measuresText(p), "4 Measures");
    EXPECT_EQ(playTimeText(p), "0:06");
    // Two measures at 120, then two at 60: 3 + 6 seconds.
    p.tempos = {{0, 500000}, {576, 1000000}};
    EXPECT_EQ(tempoText(p), "Tempo 120 (changes)");
    EXPECT_EQ(playTimeText(p), "0:09");
    EXPECT_EQ(measuresText(pictureOf({})), "1 Measure");
}

TEST(SongPicture, AHostileLengthEndsThePictureAtItsLastMeasure) {
    const SongPicture p = pictureOf({{0, 96, 60, 100}, {INT32_MAX - 10, INT32_MAX, 61, 100}}, {}, INT32_MAX);
    EXPECT_EQ(measureCount(p), kMaxPictureMeasures);
    EXPECT_EQ(p.tracks[0].notes.size(), 1u);  // the note beyond is not drawn
    ASSERT_EQ(p.notices.size(), 1u);
    EXPECT_EQ(p.notices[0], "the picture ends at measure 65535");
}

}  // namespace
