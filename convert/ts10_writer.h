#pragma once

// The container of a converted sequence: a TS-10 file of the one-sequence type, written
// through the output ByteWriter. Its layout (file offsets, numbers big-endian):
//
//      0  512-byte file header: CR LF, the header text, CR LF ^Z, file type 41, the file
//         length in blocks (twice), the size of the sequence (entry plus event block)
//    512  the 338-byte sequence entry, zeros up to 1024; entry bytes 334-336 hold the
//         event block length, bits 8-15, 0-7, 16-23
//   1024  event block: its length, the offsets of tracks 0 to 12, two zero words, then the
//         conductor track and the transferred tracks without gaps
//
// Every track is a 32-bit length, a first Long Delay, its events and End of Track.
// closeTrack brings every length and offset field up to date after each track, so the file
// is consistent after every track.

#include <array>
#include <cstdint>
#include <string>

#include "tsfile/ts10_format.h"

// File offsets in the written file.
constexpr uint32_t kEventBlockStart = kTs10HeaderSize + kEntryAreaSize;  // 1024
constexpr uint32_t kFirstPointerSlot = kEventBlockStart + kTrackPointersAt;
constexpr uint32_t kFirstTrackStart = kEventBlockStart + kTrackPointerTableSize;  // 1088
constexpr uint32_t kEntryBlockLengthOffset = kTs10HeaderSize + kEntryBlockLengthAt;  // 846

// The event block length is stored in 24 bits in the entry, and the file length in blocks
// in 16 bits in the header; a longer event block cannot be written.
constexpr uint32_t kMaxEventBlockLength = 0xFFFFFF;

struct Ts10WriterState {
    uint32_t trackStart = kFirstTrackStart;   // file offset of the current track's length word
    uint32_t pointerSlot = kFirstPointerSlot; // file offset of the next track pointer to fill
    int64_t sequenceLength = 0;               // L: TS-10 measures * clocks per measure
};
inline Ts10WriterState ts10Writer;

void resetTs10Writer();

// The 512-byte file header, written straight into the newly created output; the file
// position is left at 512. The sequence name goes into the header text, as far as the
// instrument's names go (11 characters).
void writeFileHeader(const std::string& name);
// Starts the ByteWriter at 512 and writes the entry area and the empty track pointer table.
void writeSequenceEntry(const std::array<uint8_t, kEntryAreaSize>& entryArea, int64_t sequenceLength);
// Track 0: a first Long Delay and Long Delays so that it spans the sequence length.
void writeConductorTrack();

// The frame of every track: the length placeholder and the first Long Delay of 1 clock
// (the track's first delay anchor); at the end, once no event is held, End of Track and
// closeTrack.
void beginTrack();
void endTrack();
// Patches the track's length, its pointer, the event block length in the block, the entry
// and the header, and the file length in blocks; the next track starts behind this one.
void closeTrack();

// A 4-byte event, the new delay anchor (held_events.h): byte 0 carries the delay (0 to 127)
// to the next event.
void writeEventBytes(uint8_t delay, uint8_t type, uint8_t byte2, uint8_t byte3);
// Writes Long Delay events for n clocks; the last one becomes the delay anchor.
void writeLongDelay(int64_t n);
// Folds a gap of n clocks into the data already written: into the delay byte of the last
// event or the Long Delay behind it, so that no event is written for dropped MIDI events.
void addDelay(int64_t n);

// True once the event block has grown past what the file's size fields can hold.
bool eventBlockTooLarge();
