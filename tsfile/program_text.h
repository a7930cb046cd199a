#pragma once

// Value texts of the program pages. The signed level and the octave/semitone texts are those
// of the track parameter block.

#include <cstdint>
#include <string>

// The 0..99 level the instrument shows for a level byte, right-aligned in `width` places.
std::string levelText(uint8_t b, int width);
// An envelope time: below 128 the number in 4 places and a blank; from 128 on, the number
// less 128 in 4 places and "*".
std::string timeText(uint8_t t);
// A signed byte as "-" or "+" and its magnitude right-aligned in `width` places, the first
// place a "0" instead of a blank (width 2: "+05", "-12", "+00").
std::string signedNumberText(uint8_t b, int width);
