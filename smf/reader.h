#pragma once

// Reading Standard MIDI Files. Every byte comes through the one ByteReader; events are read
// straight from the open file at their positions, never loaded whole. The scan, the listing
// and the conversion walk the tracks with the same operations, so they see the same events.
//
// MIDI files come from anywhere: every loop here ends at the end of the file, a variable-
// length number is at most five bytes, and no length read from the file sizes a buffer.

#include <array>
#include <cstdint>
#include <string>

#include "core/byte_reader.h"
#include "core/midi_format.h"
#include "smf/tick_clock.h"

constexpr uint32_t kFirstTrackPosition = kSmfHeaderSize;  // nothing may lie between header and track 1
constexpr int kMaxTrackPositions = 99;        // tracks whose positions are remembered
constexpr int kMaxVarLenBytes = 5;            // a variable-length number never reads more
constexpr int kMetaDataSize = 5000;           // meta data kept: bytes 1 to 4999
constexpr uint32_t kNoTrackEnd = UINT32_MAX;  // a walk bounded by End of Track alone
constexpr uint8_t kNoStatus = 0;

// Why the ticks of a file cannot be turned into clocks; such a file is not listed or converted.
enum class SmfTimingFault : uint8_t {
    None,
    ZeroResolution,     // 0 ticks per quarter note
    UnknownFrameRate,   // an SMPTE frame rate other than 24, 25, 29.97 and 30
    ZeroTicksPerFrame,  // an SMPTE division of 0 ticks per frame
    ZeroTempo,          // an SMPTE file whose tempo at the start is 0 microseconds
};

struct SmfHeader {
    uint16_t format = 0;        // header value; only 0 and 1 are listed or converted
    uint16_t trackCount = 0;    // track chunks announced
    uint16_t resolution = 0;    // the division as the header holds it: ticks per quarter
                                // note, or with the top bit set an SMPTE frame rate and ticks
                                // per frame (realTime)
    double tickScale = 0;       // TS-10 clocks per tick (0 when the time cannot be read)
    // A file in real time (SMPTE): its ticks are fractions of a second, turned into clocks at
    // the tempo the file starts with.
    bool realTime = false;
    uint8_t framesPerSecond = 0;  // the first division byte negated; 29 is 29.97 drop-frame
    uint8_t ticksPerFrame = 0;    // the second division byte
    uint32_t tempo = 0;           // microseconds per quarter note of the tempo at the start
    SmfTimingFault timingFault = SmfTimingFault::None;
};
inline SmfHeader smfHeader;

// The reader's state, shared by the scan, the listing and the conversion; whoever walks a
// track starts it with startTrackRead.
struct SmfReadState {
    uint8_t eventByte = 0;       // the byte read after the delta time
    uint8_t status = kNoStatus;  // status in force for the current event
    uint8_t runningStatus = kNoStatus;  // last channel status (below 0xF0) of this track
    uint8_t data1 = 0;           // the message's data bytes
    uint8_t data2 = 0;
    uint8_t noteNumber = 0;      // data 1 of the last note message, or a stray data byte
    uint8_t metaType = 0;        // type of the last meta event
    uint32_t metaLength = 0;     // data length of the last meta event, as declared
    std::array<uint8_t, kMetaDataSize> metaData{};  // its data from index 1 on
    uint8_t ts10ControllerCode = 255;  // set by describeController; 255: not converted
    int32_t absoluteTick = 0;    // sum of the delta times so far in this track
    int32_t absoluteClock = 0;   // the same point in TS-10 clocks
    uint32_t trackEnd = kNoTrackEnd;  // file position where the current track chunk ends
};
inline SmfReadState smfRead;

// Where the track chunks lie: "MTrk" positions of tracks 1 to 99 (index 0 unused), where the
// next chunk is expected, and where a search for a displaced one starts.
struct SmfTrackPositions {
    std::array<uint32_t, kMaxTrackPositions + 1> position{};
    uint32_t current = 0;   // "MTrk" of the track being read, also past track 99
    uint32_t next = kFirstTrackPosition;
    uint32_t search = 0;
};
inline SmfTrackPositions trackPositions;

// Accepts the first 14 bytes of a file when they start "MThd" with a length of 6; fills
// smfHeader and starts the timing for the file: the clocks per tick, 4/4, no tempo yet,
// track positions cleared. The file is open on the reader behind the header: a file in real
// time (SMPTE) is looked through for its tempo at the start, and the reader comes back there.
bool checkSmfHeader(const std::array<uint8_t, kSmfHeaderSize>& header);

// One variable-length number: at most five bytes, the value of the last four.
uint32_t readVarLen();
// After a 0xF0 (or 0xF7 escape): the length, then that many bytes skipped.
void skipSysex();
// After a 0xFF: type, length and data (the first 4999 bytes are kept, the rest skipped).
void readMetaEvent();
// The meta data bytes kept: at most kMetaDataSize - 1.
uint32_t metaDataKept();
// Meta data byte i (from 1); 0 for a byte the event did not have.
uint8_t metaByte(uint32_t i);
// The microseconds per quarter note of a Set Tempo: its first three data bytes, big-endian.
uint32_t metaTempoMicroseconds();
// A data byte while the track has had no channel status: it is taken as a note number and
// the byte after it is dropped.
void skipStrayData(uint8_t byte);

// The delta time, the positions and the event byte of the next event; sets the status and,
// for a channel status, the running status.
void readEventStart();
// Only the event byte, with the status it gives (the caller has read the delta time).
uint8_t readEventByte();
// Reads the data bytes of a channel or system message into data 1 and data 2: all of them
// after a status byte, the rest after a running-status data byte.
void readMessageData(uint8_t eventByte);

// The start of a track's events, with the reader just behind the chunk's length: no status,
// tick and clock 0, and the chunk's end from its length.
void startTrackRead(uint32_t trackLength);
// The walk over a track has read every byte of the chunk.
inline bool trackEndReached() { return byteReader.position >= smfRead.trackEnd; }

// Jumps to a file position; the end of the file is looked for anew from there.
void seekInput(uint32_t p);

// The point from which the current event's measure in the file's own meter is counted: its
// absolute tick; in a file in real time, whose ticks are no fraction of a beat, its clock.
inline int32_t meterTick() { return smfHeader.realTime ? smfRead.absoluteClock : smfRead.absoluteTick; }
// The current event stands at the start of the music, where the tempo a sequence keeps is
// set: at clock 0, or at tick 0 in a file in real time, whose clocks come from that tempo.
inline bool atFileStart() { return smfHeader.realTime ? smfRead.absoluteTick == 0 : smfRead.absoluteClock == 0; }
// Absolute tick plus a delta, held at the largest 32-bit value rather than wrapping.
int32_t addTicks(int32_t tick, uint32_t delta);

// Track chunks: whether track t's "MTrk" stands where the previous track's length says;
// otherwise the search for the next "MTrk" from the search position. The search gives false
// when it reaches the end of the file. Either way the reader stands behind "MTrk".
bool checkTrackChunk(int t);
bool searchTrackChunk(int t);
// The 4-byte big-endian track length behind "MTrk".
uint32_t readTrackLength();
// After a track: the next chunk is expected behind its declared length, and a search would
// start where the walk stopped.
void advanceTrackPositions(uint32_t trackLength);

void resetSmfReader();
