#include "view/midi_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/services/settings.h"
#include "view_test.h"

namespace {

// A format 1 file at 480 ticks per quarter note: the tempo track with a meter change, which
// also gives channel 2 its program; a named piano on channel 1; a track that plays a bass on
// channel 2 (without a program of its own) and drums on channel 10.
SmfBuilder band() {
    return SmfBuilder().format(1).division(480)
        .track().tempo(0, 500000).timeSignature(0, 3, 2).timeSignature(2 * 1440, 4, 2).program(0, 1, 33).endOfTrack()
        .track().trackName(0, "Piano").program(0, 0, 4)
            .noteOn(0, 0, 60, 127).noteOff(480, 0, 60).noteOn(0, 0, 64, 64).noteOff(240, 0, 64).endOfTrack()
        .track().noteOn(0, 1, 36, 100).noteOn(0, 9, 42, 90).noteOff(10, 9, 42)
            .noteOff(1430, 1, 36).noteOn(2880, 9, 38, 100).noteOff(120, 9, 38).endOfTrack();
}

TEST_F(ViewTest, AMidiFileIsPictured_PartByPartAsTheConversionNumbersThem) {
    const SongPicture p = midiPicture(band());
    EXPECT_EQ(p.title, "T.MID");
    ASSERT_EQ(p.tracks.size(), 3u);  // the tempo track is no part
    struct Want { const char* label; const char* name; uint8_t channel, program; bool drums; size_t notes; };
    // The channel has a column of its own: a part of a track split by channels is named as its
    // track, and a part without a name by its program, as a part of a track of its own is.
    const Want want[] = {{"2", "Piano", 0, 4, false, 2}, {"3", "Fingered Bass", 1, 33, false, 1}, {"4", "Drums", 9, kNoProgram, true, 2}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const PictureTrack& t = p.tracks[i];
        EXPECT_EQ(t.label, want[i].label);
        EXPECT_EQ(t.name, want[i].name);
        EXPECT_EQ(t.channel, want[i].channel);
        EXPECT_EQ(t.program, want[i].program);
        EXPECT_EQ(t.drums, want[i].drums);
        EXPECT_EQ(t.notes.size(), want[i].notes);
    }
    // Clocks at 96 to the quarter note, whatever the file's resolution.
    const auto& piano = p.tracks[0].notes;
    EXPECT_EQ(piano[0].start, 0);
    EXPECT_EQ(piano[0].end, 96);
    EXPECT_EQ(piano[0].velocity, 127);
    EXPECT_EQ(piano[1].start, 96);
    EXPECT_EQ(piano[1].end, 144);
    const auto& drums = p.tracks[2].notes;
    EXPECT_EQ(drums[0].end, 2);          // 10 ticks
    EXPECT_EQ(drums[1].start, 864);      // tick 4320
    // Two measures of 3/4, then 4/4.
    EXPECT_EQ(p.meters.size(), 2u);
    EXPECT_EQ(p.measureStarts[2], 576);
    EXPECT_EQ(p.measureStarts[3], 960);
    EXPECT_EQ(tempoText(p), "Tempo 120");
    EXPECT_TRUE(p.notices.empty());
}

// Files converted from other formats often begin with a default tempo and then the real one,
// both at tick 0: the picture tells the one in force, as the conversion keeps it.
TEST_F(ViewTest, TheTempoShownIsTheOneInForceAtTheStart) {
    const struct { const char* what; std::vector<uint32_t> atZero; const char* text; const char* time; } cases[] = {
        {"two at tick 0", {500000, 400000}, "Tempo 150", "0:06"},
        {"three at tick 0", {500000, 1000000, 400000}, "Tempo 150", "0:06"},
        {"one", {400000}, "Tempo 150", "0:06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SmfBuilder file;
        file.format(0).division(96).track();
        for (const uint32_t t : c.atZero) file.tempo(0, t);
        // Four measures of 4/4 at 150: 6.4 seconds.
        file.noteOn(0, 0, 60, 100).noteOff(16 * 96, 0, 60).endOfTrack();
        const SongPicture p = midiPicture(file);
        EXPECT_EQ(tempoText(p), c.text);
        EXPECT_EQ(playTimeText(p), c.time);
    }
}

TEST_F(ViewTest, WithoutTheSplitEveryMidiTrackIsOneTrack) {
    settings.splitChannels = false;
    const SongPicture p = midiPicture(band());
    ASSERT_EQ(p.tracks.size(), 2u);
    EXPECT_EQ(p.tracks[1].label, "3");
    EXPECT_EQ(p.tracks[1].notes.size(), 3u);
    EXPECT_FALSE(p.tracks[1].drums);
}

TEST_F(ViewTest, ADamagedMidiFileIsPicturedAsFarAsItGoesAndSaysWhereItStopped) {
    const SmfBuilder file = SmfBuilder().format(0).division(96)
        .track().noteOn(0, 0, 60, 100).noteOff(96, 0, 60).noteOn(0, 0, 62, 100).noteOff(96, 0, 62).endOfTrack();
    const size_t whole = file.bytes().size();
    SmfBuilder cut = file;
    const SongPicture p = midiPicture(cut.truncate(whole - 6));  // inside the second note's Note Off
    ASSERT_EQ(p.tracks.size(), 1u);
    ASSERT_GE(p.tracks[0].notes.size(), 1u);
    EXPECT_EQ(p.tracks[0].notes[0].end, 96);
    ASSERT_EQ(p.notices.size(), 1u);
    EXPECT_EQ(p.notices[0], "track 1: End of File before End of Track");
    EXPECT_EQ(reports.damage_, p.notices);  // and the caller is told
}

TEST_F(ViewTest, TrackNamesShowWithoutTheQuotesOfTheScan) {
    EXPECT_EQ(pictureTrackName("'Piano' ", 0, false), "Piano");
    EXPECT_EQ(pictureTrackName("'Piano' 'Grand' ", 0, false), "Piano Grand");
    EXPECT_EQ(pictureTrackName("'Lead' ch 3", 0, false), "Lead ch 3");
    EXPECT_EQ(pictureTrackName("", 33, false), "Fingered Bass");
    EXPECT_EQ(pictureTrackName("", 33, true), "Drums");
    EXPECT_EQ(pictureTrackName("", kNoProgram, false), "");
}

}  // namespace
