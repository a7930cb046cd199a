#pragma once

// One MIDI track becomes one TS-10 track. Every MIDI event is either translated into a
// TS-10 event or dropped; the time of a dropped event is not lost but folded into the delay
// of the event written before it.
//
// Every MIDI event is followed in its track by the delta time of the next one. After an
// event exactly one delta time is read (advanceTime), and its clocks become either the delay
// of the event just written (writeTsEvent, writeNoteEvent) or a gap folded into what was
// written before (addDelay). A TS-10 event's delay is thus the time from it to the next
// written event, as the instrument wants it.

#include <cstdint>

#include "convert/held_events.h"

constexpr uint8_t kHighestFixedPatchProgram = 122;  // above: "PATCH" map files by number

constexpr int kEveryChannel = -1;            // a whole track: no channel is left out

struct SmfTrackTransferState {
    bool drumTrack = false;     // notes go through the drum map
    bool firstProgram = true;   // the track's first Program Change is still to come
    // The part being transferred: the channel whose messages it takes (kEveryChannel for a
    // whole track), whether data bytes before the first status (notes on channel 1) are its,
    // the bank its Program Changes use, and whether they take the drum patch instead.
    int channel = kEveryChannel;
    bool takesStrayNotes = true;
    uint8_t bank = 255;
    bool drumPatch = false;
    // The tick of the last event the walk reached inside the track chunk: where the notes still
    // sounding at its end end.
    int32_t endTick = 0;
    // Where the scan found the first event too late for a sequence (SmfTrackInfo::lateFrom),
    // and whether the walk has come there: the track ends before that event.
    uint32_t lateFrom = UINT32_MAX;
    bool cutShort = false;
};
inline SmfTrackTransferState trackTransfer;

// Translates the whole of SMF track i into TS-10 track j and closes it.
void transferSmfTrack(int smfTrack, int ts10Track);
// Translates part p (one channel of its track, or the whole track) into TS-10 track j.
void transferSmfPart(int part, int ts10Track);

// Reads the next delta time; returns the clocks it moves the track on.
int64_t advanceTime();
// A 4-byte event, with the delay to the next event.
void writeTsEvent(uint8_t type, uint8_t byte2, uint8_t byte3);
// A note, held until its length is known (note_ends.h).
HeldNote writeNoteEvent(uint8_t note, uint8_t velocity);
// One channel or system message, whose event byte has been read.
void translateChannelEvent(uint8_t eventByte);

// The TS-10 key of a MIDI note, brought into the instrument's 88 keys by octaves.
uint8_t noteKey(int note);
