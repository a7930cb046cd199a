#pragma once

// Turns TS-10 track events into MIDI events, one at a time, and keeps the time fields that
// move each TS-10 delay onto the next event really written. A TS-10 event carries the delay
// to the event after it, a MIDI event the delta from the one before it; ticks equal clocks,
// so only the bookkeeping differs.
//
// After every event handled, pendingDelta = clock - lastWritten: the next event written
// carries the clocks since the last one. At the very start all three are -1; the Long Delay
// of 1 clock every track begins with brings clock and pendingDelta to 0, so the first real
// event is written at tick 0.

#include <cstdint>
#include <string>

#include "tsfile/decoder.h"

struct TrackTransferState {
    uint8_t channel = 0;          // MIDI channel 0..15 of the track
    int16_t transposition = 0;    // semitones added to every key struck
    int32_t clock = -1;           // TS-10 running clock of the event being handled
    int32_t lastWritten = -1;     // clock of the last MIDI event written to the track
    int32_t pendingDelta = -1;    // delta time the next written event will carry
    uint8_t lastProgram = 255;    // program most recently sent (songs)
    uint8_t lastVolume = 255;     // volume most recently sent (songs)
    std::string description;      // the track's name, as the user gave it
    int lineCounter = 0;          // report lines, over the whole conversion
    // TS-10 Tempo Change events passed over, over the whole conversion: the MIDI file keeps
    // the sequence's tempo (a song's, each step's) instead.
    uint32_t droppedTempoChanges = 0;
    // The running clock reached the largest a sequence's positions count (2^31 - 1): the
    // pass through the track stopped there.
    bool clockRanOut = false;
};

inline TrackTransferState transfer;

// Starts a new MIDI track: the time fields, the running status, the description and the Note
// Off queue. The line counter and the count of Tempo Changes run on over the whole conversion.
void resetTrackTransfer();

// Writes the pending delta as the delta time of the next event.
void writePendingDelta();
// Writes a delta time. Only a damaged track start can make one negative, and only damaged
// delays one longer than a delta time holds; it is then written as 0 or as the longest
// delta, so the file stays readable.
void writeDeltaTime(int64_t delta);
// Adds (or with a negative count takes away) clocks on a time field; damaged data with more
// delay than 32 bits count stays at the end of the range instead of wrapping round.
void addClocks(int32_t& field, int64_t clocks);

// Writes the MIDI for one event at the running clock, then advances the clock.
void translateEvent(const TrackEvent& event);

// The event loop of one pass through a track, from its first event: Note Offs that are due,
// then the next event, until the end of the track or of the file, or until the running clock
// reaches its largest value (clockRanOut). An event that the end of the file cut short is not
// translated.
void runEventLoop(uint32_t firstEvent);

// Writes every Note Off whose end has come by the running clock.
void flushDueNoteOffs();
// Writes all remaining Note Offs: the first with the pending delta, the others at delta 0.
void flushAllNoteOffs();
