/*
 * Checks what pictureOfTs10Entry makes of sequences, songs, refused entries and damaged track
 * data. Each test builds a small file in memory, and the fixture's ts10Picture writes it as T.EFT,
 * opens it, picks one entry and returns the picture. The helpers give their tracks one shared
 * shape that fills a measure of 384 ticks, so starts and measure counts can be worked out by hand.
 * The input stays open after a picture, which one test relies on and the loop over refused entries
 * undoes.
 */
#include "view/ts10_picture.h"

#include <gtest/gtest.h>

#include "core/meter.h"
#include "tsfile/listing_context.h"
#include "view_test.h"

namespace {

using namespace ts10;

constexpr uint8_t kMiddleC = 39;  // TS-10 key 39 is MIDI note 60

// The note's delay of 96 and the Long Delay of 288 add up to 384 ticks, one measure. The tests
// expect the note at tick 0, so the leading Long Delay of 1 does not show in its start.
TrackBuilder oneNote(uint8_t key, uint16_t duration = 96) {
    return TrackBuilder().longDelay(1).note(key, 100, duration, 96).longDelay(288).endOfTrack();
}
TrackBuilder conductor() { return TrackBuilder().longDelay(1).longDelay(384).endOfTrack(); }

// The sound, MIDI channel and MIDI program of track t.
SequenceEntry& setUp(SequenceEntry& e, int t, uint8_t channel, uint8_t bank, uint8_t program, uint8_t midiProgram) {
    // Channels and programs count from 0 here, so channel 9 is MIDI channel 10. The entry is
    // changed in place, and callers may ignore the returned reference.
    return e.windowByte(t, 16, channel).windowByte(t, 19, bank).windowByte(t, 20, program).windowByte(t, 8, midiProgram);
}

// Sequence 1: track 1 plays user program 5 (named BRASS in the file) on channel 1, track 3 a
// ROM sound on channel 10.
Ts10FileBuilder brassAndDrums() {
    SequenceEntry intro = SequenceEntry().name("INTRO").measures(2).tempo(100);
    setUp(intro, 1, 0, 0, 5, 61);
    setUp(intro, 3, 9, 3, 12, 0);
    Ts10FileBuilder file = Ts10FileBuilder::thirty(16);
    // Names count from 1 and the program byte from 0, so user program 5 takes name 6.
    file.programName(6, "BRASS");
    file.entry(1, intro, EventBlock().track(0, conductor()).track(1, oneNote(kMiddleC)).track(3, oneNote(15, 12)));
    return file;
}

TEST_F(ViewTest, ASequenceIsPicturedTrackByTrackWithItsSounds) {
    const SongPicture p = ts10Picture(brassAndDrums(), 1);
    EXPECT_EQ(p.title, "T.EFT  Sequence 1: INTRO");
    // ASSERT rather than EXPECT: the rows are indexed next, and a failed EXPECT would go on to
    // read past the end of the vector.
    ASSERT_EQ(p.tracks.size(), 2u);
    const PictureTrack& brass = p.tracks[0];
    EXPECT_EQ(brass.label, "1");
    EXPECT_EQ(brass.name, "U0 5 BRASS");
    EXPECT_EQ(brass.channel, 0);
    EXPECT_EQ(brass.program, 61);
    EXPECT_FALSE(brass.drums);
    ASSERT_EQ(brass.notes.size(), 1u);
    // Keys move up by 21 on the way to MIDI: 39 becomes 60 here, and 15 becomes 36 on the drum
    // track.
    EXPECT_EQ(brass.notes[0].key, 60);
    EXPECT_EQ(brass.notes[0].start, 0);
    EXPECT_EQ(brass.notes[0].end, 96);
    EXPECT_EQ(brass.notes[0].velocity, 100);
    const PictureTrack& drums = p.tracks[1];
    EXPECT_EQ(drums.label, "3");
    EXPECT_EQ(drums.name, "R3 12");
    EXPECT_TRUE(drums.drums);
    EXPECT_EQ(drums.notes[0].key, 36);
    // The two measures come from the entry's count; the events of its tracks fill only one.
    EXPECT_EQ(measureCount(p), 2);
    EXPECT_EQ(tempoText(p), "Tempo 100");
    EXPECT_TRUE(p.notices.empty());
}

TEST_F(ViewTest, TheTs10FileIsReadOnWhereItStoodAfterThePicture) {
    const Ts10FileBuilder file = brassAndDrums();
    const SongPicture p = ts10Picture(file, 1);
    // The file itself is open again, and its listings count without meter changes.
    EXPECT_EQ(inputFileSize(), file.bytes().size());
    EXPECT_EQ(meterMap.count, 0);
    readSequenceNames(30);
    EXPECT_EQ(seqFile.sequenceNames[1], "INTRO      ");
    EXPECT_EQ(ts10SoundText(0, 5), "U0 5 BRASS");
    EXPECT_EQ(ts10SoundText(1, 5), "U1 5");  // a configuration of 60 programs keeps bank 0 only
    EXPECT_EQ(ts10SoundText(0, 6), "U0 6");  // a program without a name
}

TEST_F(ViewTest, ASongIsPicturedAsItsStepsPlayIt) {
    SequenceEntry verse = SequenceEntry().name("VERSE").measures(1).tempo(120);
    SequenceEntry chorus = SequenceEntry().name("CHORUS").measures(1).tempo(60);
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, verse, EventBlock().track(0, conductor()).track(1, oneNote(kMiddleC)));
    file.entry(2, chorus, EventBlock().track(0, conductor()).track(1, oneNote(kMiddleC)).track(5, oneNote(43)));
    // Sequence 1 twice, then sequence 2 with track 1 raised by 2 semitones; the song's own
    // track 2 plays beside the steps.
    SequenceEntry song = SequenceEntry().name("$SONG").songSteps(2).measures(1);
    setUp(song, 2, 3, 2, 7, 0);
    // Bit 0 of the transpose mask stands for track 1, so the second step leaves track 5 at its own
    // pitch.
    file.entry(3, song,
               EventBlock().step({.sequence = 1, .repeats = 2})
                   .step({.sequence = 2, .transposeMask = 0x0001, .transpose = 2, .repeats = 1})
                   .endOfSong().track(2, oneNote(50)));
    const SongPicture p = ts10Picture(file, 3);
    EXPECT_EQ(p.title, "T.EFT  Song 3: $SONG");
    // The conductor track has no notes and gets no row.
    ASSERT_EQ(p.tracks.size(), 3u);
    EXPECT_EQ(p.tracks[0].label, "1");
    EXPECT_EQ(p.tracks[1].label, "5");
    // The S keeps the song's own track apart from the rows of the sequences' tracks, which carry
    // bare numbers.
    EXPECT_EQ(p.tracks[2].label, "S2");
    EXPECT_EQ(p.tracks[2].name, "R2 7");
    EXPECT_EQ(p.tracks[2].channel, 3);
    ASSERT_EQ(p.tracks[2].notes.size(), 1u);
    EXPECT_EQ(p.tracks[2].notes[0].start, 0);
    EXPECT_EQ(p.tracks[0].name, "");  // the steps' sequences may give it other sounds
    ASSERT_EQ(p.tracks[0].notes.size(), 3u);
    // Each pass lasts 384 ticks: sequence 1 starts at 0 and 384, sequence 2 at 768, where 60 is
    // raised to 62.
    const int32_t starts[] = {0, 384, 768};
    const uint8_t keys[] = {60, 60, 62};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p.tracks[0].notes[i].start, starts[i]);
        EXPECT_EQ(p.tracks[0].notes[i].key, keys[i]);
    }
    ASSERT_EQ(p.tracks[1].notes.size(), 1u);
    EXPECT_EQ(p.tracks[1].notes[0].start, 768);
    // Counted over the steps, 1 + 1 + 1; the song entry itself says 1.
    EXPECT_EQ(measureCount(p), 3);
    EXPECT_EQ(tempoText(p), "Tempo 120 (changes)");
    EXPECT_EQ(playTimeText(p), "0:08");  // two measures at 120, one at 60
}

TEST_F(ViewTest, Ts10EntriesThatGiveNoMidiFileSaySo) {
    Ts10FileBuilder single = Ts10FileBuilder::oneSequence();
    single.entry(1, SequenceEntry().name("$ALONE").songSteps(1),
                 EventBlock().step({.sequence = 1, .repeats = 1}).endOfSong());
    Ts10FileBuilder empty = Ts10FileBuilder::thirty(0);
    // The track does hold a note, so it is the measure count of 0 that gets the entry refused.
    empty.entry(1, SequenceEntry().name("EMPTY").measures(0), EventBlock().track(1, oneNote(kMiddleC)));
    const struct {
        Ts10FileBuilder file;
        const char* said;
    } cases[] = {
        {single, "a song in a one-sequence file plays none of its sequences"},
        {empty, "the sequence has no measures"},
    };
    for (const auto& c : cases) {
        const SongPicture p = ts10Picture(c.file, 1);
        // ts10Picture leaves T.EFT open, and the next case writes a file of the same name.
        closeInputFile();
        EXPECT_TRUE(p.tracks.empty()) << c.said;
        EXPECT_EQ(p.notices, std::vector<std::string>{c.said});
    }
}

TEST_F(ViewTest, ADamagedTrackIsPicturedFromWhereItsDataIsFoundAgain) {
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    // The track begins without its Long Delay.
    file.entry(1, SequenceEntry().name("BROKEN").measures(1),
               EventBlock().track(1, TrackBuilder().note(kMiddleC, 100, 96, 96).longDelay(288).endOfTrack()));
    const SongPicture p = ts10Picture(file, 1);
    ASSERT_EQ(p.tracks.size(), 1u);
    // The only Long Delay stands behind the note, so a reading that skipped ahead to it would lose
    // the note.
    EXPECT_EQ(p.tracks[0].notes.size(), 1u);
    EXPECT_EQ(p.notices, std::vector<std::string>{"track 1: ERROR IN TRACK DATA"});
    EXPECT_EQ(reports.damage_, p.notices);
}

}  // namespace
