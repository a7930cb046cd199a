#pragma once

// The TS-10 track event encoding and its readers. Every TS-10 consumer (the listings, both
// conversions) decodes through these, straight from the open file at absolute file positions
// (data offset + 512); each call seeks to the position it is given and returns the position
// just behind what it consumed, so a caller walks a track by feeding that position back in.
// The decoder keeps no state between calls; the running clock belongs to each consumer.

#include <cstdint>

#include "tsfile/ts10_format.h"

// One decoded event: bytes 0 to 5, 0 where the event has no such byte.
struct TrackEvent {
    uint8_t delayByte = 0;  // 0x80 + clocks to the next event
    uint8_t type = 0;
    uint8_t data2 = 0;
    uint8_t data3 = 0;
    uint8_t data4 = 0;
    uint8_t data5 = 0;
};

// One decoded song step (ten bytes; the end record has only bytes 0 and 1).
struct SongStep {
    uint8_t byte0 = 0;          // not interpreted
    uint8_t marker = 0;         // 0xE9 marks the end of the song
    uint8_t byte2 = 0;          // not interpreted
    uint8_t sequenceIndex = 0;  // sequence number - 1
    uint16_t muteMask = 0;      // bit t-1: track t muted in this step
    uint16_t transposeMask = 0; // bit t-1: the transposition applies to track t
    uint8_t transposeByte = 0;  // semitones in bits 7..2
    uint8_t repeats = 0;        // how often the step's sequence plays
};

enum class TrackStartVariant {
    Resynchronising,  // screen listing and the conversions
    Scanning,         // printer listing
};

struct TrackStart {
    uint32_t firstEvent = 0;  // file position of the first event to decode
    bool sound = false;       // the track began with its Long Delay
    bool fileEnded = false;   // the scan for the start ran into the end of the file
};

// Decodes the event at a file position into `event`; returns the position of the next event.
// byteReader.atEnd is left set when the file ran out during the call.
uint32_t decodeEvent(uint32_t position, TrackEvent& event);

// Checks the start of a track, given the file position of its length word, and finds its
// first event.
TrackStart findFirstEvent(uint32_t trackPosition, TrackStartVariant variant);

// Reads the song step at a file position into `step`; returns the position of the next step.
uint32_t readSongStep(uint32_t position, SongStep& step);

// ---- what the event bytes mean

inline bool isNote(const TrackEvent& e) { return e.type <= kLastNoteType; }
inline bool isKeyPressure(const TrackEvent& e) {
    return e.type >= kKeyPressureBase && e.type <= kLastKeyPressureType;
}
// Clocks from this event to the next one (not used by a Long Delay).
inline int eventDelay(const TrackEvent& e) { return e.delayByte - kEventStart; }
// Notes store their velocity in bits 7..2 of byte 2; it is used unshifted.
inline uint8_t noteVelocity(const TrackEvent& e) { return e.data2 & kNoteVelocityBits; }
// Durations below 1024 clocks are 10 bits in bytes 2 and 3; longer ones take bytes 4 and 5.
int32_t noteDuration(const TrackEvent& e);
inline int32_t longDelayCount(const TrackEvent& e) { return e.data2 * 256 + e.data3; }

bool isEndOfSong(const SongStep& step);
// The step's transposition in semitones, -32..15.
int stepTransposition(const SongStep& step);

// ---- the track running clock, the same for every consumer

// The clock before a track's first event; the first event, its Long Delay, is thus at -1 and
// the first real event at (the Long Delay's count - 1).
constexpr int32_t kClockBeforeTrack = -1;

// Advances the clock past an event: by the count of a Long Delay, by the delay of any other.
// A damaged track can hold more delay than 32 bits count; the clock then stays at its largest
// value instead of wrapping round.
void advanceClock(int32_t& clock, const TrackEvent& event);
// The clock at which a note that starts at `clock` ends, with the same ceiling.
int32_t noteOffTime(int32_t clock, const TrackEvent& note);
