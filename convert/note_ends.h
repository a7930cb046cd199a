#pragma once

// How long each note of the part being transferred lasts, found as the transfer reads its
// track: to the next Note On or Note Off of its key on its channel, or to the end of the
// track, with the rule for a key struck again at the tick where its earlier note ends
// (smf/note_length.h). A note is held (held_events.h) until the transfer meets its end. Its
// length is then the clock of its end minus the clock of its start, each worked out from its
// absolute tick, so a note that ends where the next one begins ends on that one's clock.
//
// A note whose end lies far ahead (one never ended) would hold the rest of the track: once
// kMaxHeldEvents are held, the transfer reads on from where it stands for the ends of the
// notes held, and comes back (readOnForNoteEnds).

#include <array>
#include <cstdint>
#include <vector>

#include "convert/held_events.h"
#include "smf/key_slots.h"

struct TransferNote {
    HeldNote held = 0;
    int32_t tick = 0;             // where it starts
    int32_t clock = 0;
    bool awaitingOwnOff = false;  // struck again while its key sounded: see smf/note_length.h
    bool stray = false;           // a data byte before the track's first status
    bool lengthGiven = false;     // found by reading on; its end is still to pass by
};

struct NoteEndsState {
    // The notes waiting for their ends, and whether a note sounds, per channel and key.
    KeySlotLists<TransferNote> waiting;
    std::array<bool, kKeySlotCount> sounding{};
    // While reading on: the notes whose ends are looked for, per channel and key, each with a
    // re-strike flag of its own, so that the transfer's flags stay as they were.
    KeySlotLists<std::pair<TransferNote*, bool>> lookedFor;
};
inline NoteEndsState noteEnds;

// A new track: nothing waits, nothing sounds.
void startNoteEnds();
// A Note On or Note Off of the part at `tick`: the notes it ends on its channel and key get
// their lengths. For a Note On with a velocity above 0, true when that key still sounded: the
// new note is a re-strike.
bool endNotesAt(uint8_t status, uint8_t key, uint8_t velocity, int32_t tick);
// A note written and held waits for its end: on `channel` (a stray note's is channel 1).
void awaitNoteEnd(const TransferNote& note, uint8_t channel, uint8_t key);
// The end of the track: every note still waiting ends at `tick`.
void endAllNotes(int32_t tick);
// With the reader at the delta time of the next event: reads on to the ends of every note
// held, gives them their lengths, and comes back. The track ends at its chunk's end, or at
// `lateFrom`, where the events too late for a sequence begin.
void readOnForNoteEnds(uint32_t lateFrom);
