#pragma once

// Small text operations on TS-10 values, shared by the listings, the conversions, the track
// parameter block, the preset pages and the program display.

#include <cstdint>
#include <string>

// A number right-aligned in `width` places; a number that needs more places takes them.
std::string numberText(int64_t value, int width = 0);
// 0..99 in two digits with a leading zero.
std::string twoDigits(int value);
// A byte as two upper-case hexadecimal digits.
std::string hexByte(uint8_t b);

// A note name for a TS-10 key number (0 = A0): "A0 ", "A#0", "C8 "; above 200 "C9h".
std::string keyNumberName(uint8_t key);

// 12 tracks as 13 characters: tracks 1..6, a blank, tracks 7..12; bit t-1 set gives the
// first letter of `letters`, clear the second.
std::string trackMaskText(uint16_t mask, const char letters[2]);

// A song step's transposition as octaves and semitones: +14 is "+1 +02", -5 is "-0 -05".
std::string stepTransposeText(int semitones);

// "TimeSig: " numerator "/" denominator, from a denominator code 0..5 (1 to 32).
std::string timeSignatureText(uint8_t numerator, uint8_t denominatorCode);

// The patch select buttons a value presses: 0 none, 32 right, 64 left, 127 both; any other
// value as a number in 3 places.
std::string patchSelectText(uint8_t value);

// Minutes ":" seconds in two digits.
std::string playTimeText(int32_t seconds);

// The 16-character name of a sequence effect from its stored (bit-reversed) byte.
std::string effectName(uint8_t storedByte);
