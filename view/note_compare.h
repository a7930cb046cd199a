#pragma once

// Two pictures compared note by note, as a conversion is checked against its source. Two
// notes agree when they have the same key and their starts, and their ends, lie within one
// clock of each other, in whatever track or channel they stand. Of the notes left over, a
// note of the first picture and one of the second are one note that changed, counted once:
// first those on the same key that sound at the same time (a note that moved or changed its
// length), then those that start and end as each other on another key (a note that changed
// its key; the nearest key is taken). A note of one picture pairs with one note of the other
// at most. The notes left then went missing from the second picture, or are new in it, and
// count one each.

#include <string>
#include <vector>

#include "view/song_picture.h"

constexpr int32_t kAgreeingClocks = 1;

enum class NoteMatch { Agrees, Changed, Missing, Added };

struct NoteComparison {
    // Per track and note of each picture: Agrees, Changed or Missing for the first, Agrees,
    // Changed or Added for the second.
    std::vector<std::vector<NoteMatch>> first;
    std::vector<std::vector<NoteMatch>> second;
    int differing = 0;  // changed notes (pairs), counted once each, and the missing and added ones
};

NoteComparison compareNotes(const SongPicture& first, const SongPicture& second);

// "3 notes differ", the summary line of a picture drawn against another (for one note too:
// the line is read by scripts).
std::string differenceText(int differing);
