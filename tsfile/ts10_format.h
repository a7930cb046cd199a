#pragma once

// The numbers of the TS-10 file format, named once: the 512-byte header in front of the
// instrument's data, the 338-byte sequence directory entry, the event block, and the track
// event encoding. The readers (container, decoder), the writer of converted sequences and the
// conversion to MIDI all take them from here. Offsets count bytes from 0; a data offset counts
// from the end of the header, so file offset = data offset + 512. Multi-byte numbers are
// big-endian.

#include <cstdint>

// ---- The file header: file offsets 0 to 511

constexpr uint32_t kTs10HeaderSize = 512;
// A TS-10 file fills its last 512-byte disk block up with zeros, and its header counts the
// file length in those blocks: the byte writer's kBlockSize, which does the filling.
constexpr int kHeaderTextStart = 2;                  // the header text, shown to the user as it is
constexpr int kHeaderTextLength = 45;
constexpr int kFileTypeOffset = 50;
constexpr int kConfigurationOffset = 51;             // the memory configuration of sequence files
constexpr uint32_t kHeaderBlocksOffset = 52;         // the file length in 512-byte blocks, twice
constexpr uint32_t kHeaderSequenceSizeOffset = 60;   // the size of the stored object in bytes
// The one-sequence file type a conversion writes (17 holds the same layout).
constexpr uint8_t kFileTypeOneSequence = 41;

// ---- The sequence directory: 1, 30 or 60 entries of 338 bytes behind the header

constexpr int kMaxSequences = 60;
constexpr int kThirtySequences = 30;                 // the directory of a thirty-entry file
// The programs of one bank of the instrument; a program file holds up to two banks.
constexpr int kProgramsPerBank = 60;
// The instrument's sound banks are 0 to 9.
constexpr int kMaxSoundBank = 9;

// ---- The sequence directory entry; E[j] is entry byte j

constexpr uint32_t kEntrySize = 338;
constexpr int kNameLength = 11;                      // 7-bit characters, blank-padded
constexpr int kTrackCount = 12;                      // tracks 1 to 12, besides the conductor track 0
constexpr uint8_t kEmptySlot = 255;                  // E[0] of an empty directory slot
constexpr int kEntryNameAt = 2;
constexpr uint8_t kTrackPlays = 0x80;                // bit 7 of E[t + 1]: track t plays
constexpr int kEntryMeasuresAt = 14;
constexpr uint32_t kMaxSequenceMeasures = 0xFFFF;  // the entry's measure count holds 16 bits
constexpr int kEntryMeterAt = 16;
constexpr int kEntryPunchInAt = 18;
constexpr int kEntryPunchOutAt = 22;
constexpr int kEntryTempoAt = 26;
constexpr uint8_t kMaxEntryTempo = 250;             // beats per minute the tempo byte may hold
constexpr int kEntrySongStepsAt = 27;                // a song's step count, kSequenceMark otherwise
constexpr uint8_t kSequenceMark = 255;
constexpr int kEntryWindowsAt = 28;                  // the twelve 21-byte track windows, in order
constexpr int kEntryEffectAt = 172;
constexpr int kEntrySelectedTrackAt = 280;
constexpr int kEntryLayeredAt = 281;                 // layered tracks, up to a 0 byte
constexpr int kEntryBlockLengthAt = 334;             // event block length: bits 8-15, 0-7, 16-23

// A one-sequence file keeps its entry in an area of 512 bytes at data offset 0, and its event
// block behind that area.
constexpr uint32_t kEntryAreaSize = 512;

// ---- The event block: its length, then the offset of track t (0 to 12) at 4 + 4t

constexpr uint32_t kTrackPointersAt = 4;
constexpr uint32_t kTrackPointerTableSize = 64;      // the length, 13 track offsets, 2 zero words
// A song's block holds its song steps from block offset 68 on; the 4 bytes before them are
// not interpreted.
constexpr uint32_t kSongStepsAt = 68;

// ---- Track events: byte 0 is 0x80 + delay, byte 1 the type, then data bytes 2 to 5

// Types 0..87 are notes on that key (key 0 is A0); 88..175 key pressure for key (type - 88).
constexpr uint8_t kLastNoteType = 87;
constexpr uint8_t kLastKeyPressureType = 175;
constexpr uint8_t kKeyPressureBase = 88;
constexpr uint8_t kEventPitchBend = 0xB0;
constexpr uint8_t kEventModWheel = 0xB1;
constexpr uint8_t kEventPatchSelect = 0xB2;
constexpr uint8_t kEventFootPedal = 0xB3;
constexpr uint8_t kEventVolumePedal = 0xB4;
constexpr uint8_t kEventSustain = 0xB5;
constexpr uint8_t kEventSostenuto = 0xB6;
constexpr uint8_t kEventEffectSwitch = 0xB7;
constexpr uint8_t kEventExternalController = 0xB8;
constexpr uint8_t kEventTimbre = 0xB9;
constexpr uint8_t kEventBrightness = 0xBA;
constexpr uint8_t kEventRelease = 0xBB;
constexpr uint8_t kEventAttack = 0xBC;
constexpr uint8_t kEventRate = 0xBD;
constexpr uint8_t kEventChannelPressure = 0xBE;
constexpr uint8_t kEventPan = 0xC0;
constexpr uint8_t kEventPatchChange = 0xD9;
constexpr uint8_t kEventMixVolume = 0xDA;
constexpr uint8_t kEventMixPanning = 0xDB;
constexpr uint8_t kEventTempoChange = 0xDD;
constexpr uint8_t kEventLongDelay = 0xE6;
constexpr uint8_t kEventOverdub = 0xE8;
constexpr uint8_t kEventEndOfTrack = 0xE9;

// Every event starts with a byte of 0x80 + delay; nothing else in a track reaches 0x80 where an
// event could start, which lets the decoder find the next event after stray bytes.
constexpr uint8_t kEventStart = 0x80;
constexpr uint8_t kMaxEventDelay = 127;              // what the delay in byte 0 can carry
// Readers take any 16-bit count; a writer stores at most this in one Long Delay.
constexpr int32_t kMaxLongDelay = 32767;

// A note's byte 2 holds its velocity in bits 7..2, used unshifted, and bits 9..8 of a duration
// below 1024 clocks; byte 3 the duration's bits 7..0. Longer durations take bytes 4 and 5,
// whose first byte stays below 0x80.
constexpr uint8_t kNoteVelocityBits = 0xFC;
constexpr uint8_t kNoteDurationBits = 0x03;
constexpr int32_t kLongNoteDuration = 1024;
constexpr int32_t kMaxNoteDuration = 32767;

// The MIDI notes of the instrument's 88 keys: key 0 is A0, key 87 C8.
constexpr uint8_t kLowestKeyNote = 21;
constexpr uint8_t kHighestKeyNote = kLowestKeyNote + kLastNoteType;  // 108
