#pragma once

// Drum-map hints: a track whose notes all lie on the drum notes of a General MIDI style map
// is probably a drum track. Two maps are watched, Roland's and Yamaha's; each hint is set at
// the start of a track and cleared by the first note outside its map.

#include <cstdint>

bool onRolandDrumMap(uint8_t note);
bool onYamahaDrumMap(uint8_t note);
// For every Note On and Note Off, whatever its velocity.
void updateDrumHints(uint8_t note);
