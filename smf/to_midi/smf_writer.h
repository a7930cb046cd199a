#pragma once

// Writes Standard MIDI Files on the ByteWriter: the header chunk, track chunks with their
// lengths patched in when they end, variable-length numbers, the four meta events the
// program writes, and channel events with running status for notes. Every file is format 1
// at 96 ticks per quarter note, so one TS-10 clock is one tick and nothing is scaled.
//
// This layer decides nothing about timing: callers pass every delta time. All operations
// write at the writer's current position and leave it behind what they wrote.

#include <cstdint>
#include <string>

#include "core/meter.h"
#include "core/midi_format.h"
#include "tsfile/ts10_format.h"

constexpr uint16_t kSmfFormat = 1;
constexpr uint16_t kSmfDivision = kClocksPerQuarter;  // ticks per quarter note: the TS-10's own clock
constexpr uint32_t kLargestSmfTempo = 0xFFFFFF;  // the tempo meta holds 24 bits
constexpr int64_t kLargestSmfDelta = 0x0FFFFFFF;  // a delta time holds four 7-bit groups

struct SmfOutputState {
    uint8_t currentStatus = 0;    // status of the last channel event in the track; 0 = none
    uint32_t lengthPosition = 0;  // file position of the open track chunk's length field
    uint8_t trackCount = 0;       // track chunks the header announces
};

inline SmfOutputState smfOutput;

void resetSmfWriter();

void writeVarLen(uint32_t value);

void writeSmfHeader(uint8_t trackCount);
// Goes back to the start of the file, writes the header with the final count, and returns
// to the end.
void rewriteSmfHeader(uint8_t trackCount);

// "MTrk" and a zero length; the length is filled in by endTrackChunk.
void beginTrackChunk();
// The end-of-track meta (the caller has written its delta), then the chunk's length.
void endTrackChunk();

// Delta 0 and a track name meta; an empty text writes nothing.
void writeTrackName(const std::string& text);

// Microseconds per quarter note for a TS-10 tempo in quarter notes per minute, rounded.
// Tempos below 4 do not fit the meta's 24 bits and get the largest value that does.
uint32_t tempoMicroseconds(uint8_t tempo);

// Meta events that open a step or a track fall on a beat: the delta is raised to the next
// multiple of the beat length of the meter in force, and a delta still negative becomes 0.
// A delta that damaged lengths make longer than a delta time holds becomes the longest one.
int32_t beatRoundedDelta(int32_t delta);
void writeTempoMeta(int32_t delta, uint32_t microsecondsPerQuarter);
void writeTimeSignatureMeta(int32_t delta, uint8_t numerator, uint8_t denominatorCode);

// The MIDI key that sounds for a TS-10 key under a transposition. A key pushed outside the
// MIDI range is brought back by whole octaves, so it stays the same pitch class.
uint8_t midiKeyFor(int tsKey, int transposition);

// Channel events carry data bytes of 0..127 only; a larger value from damaged TS-10 data is
// written as 127, since a byte of 128 or more would be read as a status byte.

// A Note On on the channel; the status byte is left out while a Note On status is in force.
void writeNoteOn(uint8_t channel, uint8_t tsKey, int16_t transposition, uint8_t velocity);
// A Note Off (release velocity 64) for a MIDI key; the status byte is left out when it is
// the one in force.
void writeNoteOff(uint8_t channel, uint8_t midiKey);

// Channel events written with their full status byte, which then is the one in force.
void writeChannelEvent(uint8_t status, uint8_t data);
void writeChannelEvent(uint8_t status, uint8_t data1, uint8_t data2);
