#pragma once

// The names the TS-10 itself gives to the wave classes, the waves within each class and the
// program effects. Fixed texts; nothing here is read from a file.

#include <cstdint>
#include <string>

constexpr int kWaveClassCount = 16;   // classes 0..15; 14 and 15 have no list of waves
constexpr int kWaveListClass = 14;
constexpr int kDrumMapClass = 15;

// The 9-character name of a wave class, or "UNDEFINED" above class 15.
std::string waveClassName(uint8_t waveClass);
// The 9-character name of wave `waveNumber` of its class. Class 14 is always "WAVE-LIST" and
// class 15 "DRUM-MAP "; a number beyond its class's list, or any class above 15, is
// "UNDEFINED".
std::string waveName(uint8_t waveClass, uint8_t waveNumber);
// The name of a program effect as the instrument lists it (13 to 21 characters, trailing
// blanks kept), or sixteen question marks for a number without a name.
std::string programEffectName(uint8_t effect);
