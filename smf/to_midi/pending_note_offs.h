#pragma once

// The Note Offs still to be written in the track being converted. A TS-10 note carries its
// length, a MIDI note needs a second event at its end, so every note struck waits here until
// the track's clock reaches its end.
//
// The list is kept sorted by end clock, the latest first, so the next Note Off due is always
// the last entry. A new or lengthened entry goes in front of every entry that ends at the same
// clock or earlier: of two notes ending together, the one struck first is ended first.
// There is at most one entry per channel and key.
//
// Each entry keeps the key its Note On sounded (transposed), so the Note Off always ends the
// very key that was struck, whatever transposition is in force when it is written.

#include <array>
#include <cstdint>

constexpr int kMaxPendingNoteOffs = 127;

struct PendingNoteOff {
    uint8_t channel = 0;
    uint8_t key = 0;        // MIDI key as sounded by the Note On
    int32_t endClock = 0;   // clock at which the note ends
};

struct PendingNoteOffs {
    std::array<PendingNoteOff, kMaxPendingNoteOffs> entries{};
    int count = 0;
};

inline PendingNoteOffs pendingNoteOffs;

void resetPendingNoteOffs();

bool isNotePending(uint8_t channel, uint8_t key);
void removePendingNote(uint8_t channel, uint8_t key);
// Stores a key's end clock, replacing an older entry of the same key. The caller makes room
// first when the queue is full (see pendingNoteOffsFull); should it not, the entry that ends
// earliest is dropped, so the queue never overflows.
void addPendingNote(uint8_t channel, uint8_t key, int32_t endClock);
// Moves a key's end clock later; an entry that already ends then or later stays as it is.
void extendPendingNote(uint8_t channel, uint8_t key, int32_t endClock);
// Subtracts a span from every end clock (a song moves sounding notes into the next pass).
void shiftPendingNotes(int32_t span);

// True when a new key could not be stored without ending a note first.
bool pendingNoteOffsFull();
// The Note Off due next (the earliest end); only when the queue is not empty.
const PendingNoteOff& nextPendingNoteOff();
void dropNextPendingNoteOff();
