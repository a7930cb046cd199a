#pragma once

// Value texts of the track parameter block; the level scale and the signed forms also serve
// the program display.

#include <array>
#include <cstdint>
#include <string>

// The 0..99 value the instrument shows for a stored level byte 0..127.
extern const std::array<uint8_t, 128> kLevelScale;

// (b AND 0x7F) - 64 as a sign and two digits: 64 is "+00", 0 "-64", 127 "+63".
std::string signedOffsetText(uint8_t b);
// A signed level through the level scale: 1 is "+01", 0xFF "-01", 127 "+99".
std::string signedLevelText(uint8_t b);
// Signed semitones as octaves and semitones: 14 is "+1  +02", -13 "-1  -01".
std::string octaveSemitoneText(uint8_t b);
// "ON " when any bit of `mask` is set in `switches`, else "Off".
std::string switchText(uint8_t switches, uint8_t mask);

std::string midiStatusText(uint8_t code);
std::string effectBusText(uint8_t code);
std::string pedalText(uint8_t code);
std::string pressureModeText(uint8_t code);
std::string patchSelectModeText(uint8_t code);

// A key range limit (a MIDI note number) by its note name; notes below A0 have no name and
// are shown by their number.
std::string rangeText(uint8_t midiNote);
