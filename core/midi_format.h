#pragma once

// The numbers of the Standard MIDI File and of MIDI messages, named once: the option texts,
// the reader, the listing, the scan, the maps and both conversions take them from here.

#include <cstddef>
#include <cstdint>

// "MThd", its length 6, the format, the track count and the time division.
constexpr size_t kSmfHeaderSize = 14;

// Status bytes: the high nibble of a channel message, the low nibble its channel.
constexpr uint8_t kStatusBits = 0xF0;
constexpr uint8_t kChannelBits = 0x0F;
constexpr uint8_t kStatusNoteOff = 0x80;
constexpr uint8_t kStatusNoteOn = 0x90;
constexpr uint8_t kStatusKeyPressure = 0xA0;
constexpr uint8_t kStatusController = 0xB0;
constexpr uint8_t kStatusProgram = 0xC0;
constexpr uint8_t kStatusChannelPressure = 0xD0;
constexpr uint8_t kStatusPitchBend = 0xE0;
constexpr uint8_t kStatusSystemFirst = 0xF0;
constexpr uint8_t kStatusSysex = 0xF0;
constexpr uint8_t kStatusSysexEscape = 0xF7;
constexpr uint8_t kStatusMeta = 0xFF;

// Meta event types.
constexpr uint8_t kMetaTrackName = 0x03;
constexpr uint8_t kMetaLyric = 0x05;
constexpr uint8_t kMetaEndOfTrack = 0x2F;
constexpr uint8_t kMetaTempo = 0x51;
constexpr uint8_t kMetaTimeSignature = 0x58;

// Controller numbers.
constexpr uint8_t kBankSelectMsb = 0;
constexpr uint8_t kVolumeController = 7;
constexpr uint8_t kBankSelectLsb = 32;
// 120 to 127 are the channel mode messages: sound off, reset, notes off ...
constexpr uint8_t kFirstChannelModeController = 120;

// Channels 1 to 16 (0 to 15 in the low nibble of a status byte), and programs 0 to 127.
constexpr int kMidiChannelCount = 16;
constexpr int kMidiProgramCount = 128;
// MIDI channel 10, the drums of General MIDI.
constexpr uint8_t kGmDrumChannel = 9;

// Data bytes and keys.
constexpr uint8_t kLargestDataByte = 0x7F;
constexpr int kLowestMidiKey = 0;
constexpr int kHighestMidiKey = 127;
// The velocity of a Note Off that has none of its own.
constexpr uint8_t kNoteOffVelocity = 64;
