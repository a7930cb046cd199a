#pragma once

// How long a note lasts: to the next Note On or Note Off of the same key on the same
// channel, or to the end of its track.
//
// Real files often strike a key again at the very tick where its previous note ends and
// write the new Note On before the old note's Note Off. That Note Off belongs to the earlier
// note: when a Note On comes while a note of its key and channel still sounds, a Note Off
// (or a Note On of velocity 0) of that key and channel at the same tick right after it ends
// the earlier note, and the new note runs to the next Note On or Note Off after that one.
//
// The MIDI listing asks here for the length of every note it shows; the conversion into TS-10
// form finds its lengths within its own walk (convert/note_ends.h), by the same rule
// (noteEndsHere).
//
// The lengths of a track are found in one pass over it, which starts the first time a length
// is asked for in that track and keeps its notes in file order; every later note of the track
// is then looked up where the walk stands. A drum track of notes without Note Offs costs no
// more than one with them. So that memory does not grow with the track, the pass keeps a
// window of kNoteLengthWindow note messages at a time: it reads on only as far as the ends of
// the window's notes, and goes on from the window's end with what it knew there when the walk
// asks for a note behind it. The pass reads ahead and comes back: the reader's position and
// state, and the event statistics, are as they were.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/midi_format.h"

constexpr size_t kNoteLengthWindow = 65536;  // note messages the pass keeps at a time

struct NoteLengthEntry {
    uint32_t position = 0;  // file position just behind the note's data bytes
    int32_t tick = 0;       // the note's absolute tick
    int32_t length = 0;     // in ticks
    uint8_t key = 0;
    bool awaitingOwnOff = false;  // a re-strike whose first Note Off may be the earlier note's
};

struct NoteLengthState {
    std::vector<NoteLengthEntry> entries;  // the notes of the pass's window, in file order
    size_t cursor = 0;                     // where the last lookup found its note
};
inline NoteLengthState noteLengths;

// What a walk that looks for notes only meets next: a note message (smfRead's status and data
// bytes) or a stray note (its key in smfRead.eventByte, while the track has no status yet);
// End is the End of Track, the end of the chunk (trackEnd) or of the file. Every event is
// read as every walk reads it.
enum class NoteWalkEvent { NoteMessage, StrayNote, Other, End };
NoteWalkEvent readNoteWalkEvent(uint32_t trackEnd);
// Note On and Note Off, the messages that end notes.
inline bool isNoteStatus(uint8_t status) { return status >= kStatusNoteOff && status < kStatusKeyPressure; }
inline bool isSoundingNoteOn(uint8_t status, uint8_t velocity) {
    return (status & kStatusBits) == kStatusNoteOn && velocity > 0;
}
// The rule of a note's end, for a note message of its channel and key at `tick` (a Note Off
// when `noteOff`, or a Note On of velocity 0): true when the note, which began at `noteTick`,
// ends here. A re-struck note (`awaitingOwnOff`) lets the earlier note's Note Off at its own
// tick go by, once.
inline bool noteEndsHere(bool& awaitingOwnOff, int32_t noteTick, bool noteOff, int32_t tick) {
    const bool passes = awaitingOwnOff && noteOff && tick == noteTick;
    awaitingOwnOff = false;
    return !passes;
}

// The length in ticks of the note whose data bytes have just been read (a Note On, or a
// stray note while the track has no status yet).
int32_t noteLengthAhead(uint8_t note);

void resetNoteLengths();
