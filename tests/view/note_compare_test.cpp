#include "view/note_compare.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A picture of one track per list of notes.
SongPicture pictureOf(const std::vector<std::vector<PictureNote>>& tracks) {
    SongPicture p;
    for (const auto& notes : tracks) {
        p.tracks.push_back(PictureTrack{});
        for (const PictureNote& n : notes) addPictureNote(p, p.tracks.back(), n);
    }
    finishPicture(p);
    return p;
}

TEST(NoteCompare, NotesAgreeWithinAClockInWhateverTrackTheyStand) {
    const SongPicture first = pictureOf({{{0, 96, 60, 100}, {96, 192, 62, 100}}, {{0, 384, 36, 90}}});
    // The same notes, a clock off, in other tracks and with other velocities.
    const SongPicture second = pictureOf({{{1, 384, 36, 20}}, {{0, 97, 60, 64}}, {{95, 193, 62, 1}}});
    const NoteComparison c = compareNotes(first, second);
    EXPECT_EQ(c.differing, 0);
    for (const auto& track : c.first)
        for (NoteMatch m : track) EXPECT_EQ(m, NoteMatch::Agrees);
    EXPECT_EQ(differenceText(c.differing), "0 notes differ");
}

TEST(NoteCompare, MovedShortenedMissingAndAddedNotes) {
    const PictureNote c4{0, 96, 60, 100}, d4{96, 192, 62, 100}, e4{192, 288, 64, 100}, f4{288, 384, 65, 100};
    const struct {
        const char* what;
        std::vector<PictureNote> second;
        int differing;
        std::vector<NoteMatch> first;   // how the first file's c4, d4, e4, f4 fare
    } cases[] = {
        {"d4 two clocks later", {c4, {98, 192, 62, 100}, e4, f4}, 1,
         {NoteMatch::Agrees, NoteMatch::Changed, NoteMatch::Agrees, NoteMatch::Agrees}},
        {"e4 shorter", {c4, d4, {192, 240, 64, 100}, f4}, 1,
         {NoteMatch::Agrees, NoteMatch::Agrees, NoteMatch::Changed, NoteMatch::Agrees}},
        {"f4 missing", {c4, d4, e4}, 1,
         {NoteMatch::Agrees, NoteMatch::Agrees, NoteMatch::Agrees, NoteMatch::Missing}},
        {"c4 an octave down", {{0, 96, 48, 100}, d4, e4, f4}, 1,
         {NoteMatch::Changed, NoteMatch::Agrees, NoteMatch::Agrees, NoteMatch::Agrees}},
        {"e4 a semitone up, a clock late", {c4, d4, {193, 288, 65, 100}, f4}, 1,
         {NoteMatch::Agrees, NoteMatch::Agrees, NoteMatch::Changed, NoteMatch::Agrees}},
        {"c4 an octave down and shorter: gone here, new there", {{0, 48, 48, 100}, d4, e4, f4}, 2,
         {NoteMatch::Missing, NoteMatch::Agrees, NoteMatch::Agrees, NoteMatch::Agrees}},
        {"d4 moved past its own length", {c4, {288, 384, 62, 100}, e4, f4}, 2,
         {NoteMatch::Agrees, NoteMatch::Missing, NoteMatch::Agrees, NoteMatch::Agrees}},
        {"c4 and d4 each moved to the other's key", {{0, 96, 62, 100}, {96, 192, 60, 100}, e4, f4}, 2,
         {NoteMatch::Changed, NoteMatch::Changed, NoteMatch::Agrees, NoteMatch::Agrees}},
        {"one note more", {c4, d4, e4, f4, {0, 96, 60, 100}}, 1,
         {NoteMatch::Agrees, NoteMatch::Agrees, NoteMatch::Agrees, NoteMatch::Agrees}},
    };
    const SongPicture first = pictureOf({{c4, d4, e4, f4}});
    for (const auto& c : cases) {
        const NoteComparison result = compareNotes(first, pictureOf({c.second}));
        EXPECT_EQ(result.differing, c.differing) << c.what;
        EXPECT_EQ(result.first[0], c.first) << c.what;
    }
}

TEST(NoteCompare, AChordMovedByAnOctaveIsPairedKeyByKey) {
    // C4 E4 G4 an octave up, with a C5 of its own in the first picture that stays: each note
    // that moved pairs with the nearest key left over at its time.
    const SongPicture first = pictureOf({{{0, 96, 60, 100}, {0, 96, 64, 100}, {0, 96, 67, 100}, {0, 96, 72, 100}}});
    const SongPicture second =
        pictureOf({{{0, 96, 72, 100}, {0, 96, 76, 100}, {0, 96, 79, 100}, {0, 96, 84, 100}}});
    const NoteComparison c = compareNotes(first, second);
    EXPECT_EQ(c.differing, 3);
    EXPECT_EQ(c.first[0], (std::vector<NoteMatch>{NoteMatch::Changed, NoteMatch::Changed, NoteMatch::Changed,
                                                  NoteMatch::Agrees}));
    EXPECT_EQ(c.second[0], (std::vector<NoteMatch>{NoteMatch::Agrees, NoteMatch::Changed, NoteMatch::Changed,
                                                   NoteMatch::Changed}));
}

TEST(NoteCompare, ThousandsOfNotesOnOneKeyAtOneTimeArePairedEachOnce) {
    // Damaged files may hold them; each is held against a few of the others only.
    std::vector<PictureNote> many(20000, PictureNote{0, 1000000, 60, 100});
    std::vector<PictureNote> shifted(20000, PictureNote{5, 999000, 60, 100});
    const NoteComparison c = compareNotes(pictureOf({many}), pictureOf({shifted}));
    EXPECT_EQ(c.differing, 20000);  // all changed, each counted once
    // The same on the next key up: each pairs with one of them at most.
    std::vector<PictureNote> higher(20000, PictureNote{0, 1000000, 61, 100});
    const NoteComparison moved = compareNotes(pictureOf({many}), pictureOf({higher}));
    EXPECT_EQ(moved.differing, 20000);
}

}  // namespace
