#pragma once

// Names shown beside the patch map: the General MIDI Level 1 instruments, and the short
// labels of the instrument's sound banks.

#include <string>

#include "core/midi_format.h"

// The General MIDI instrument name of program 0..127 (empty for any other number).
std::string gmPatchName(int program);

// The bank as the instrument labels it: "U" for the user banks 0 and 1, "R" for the ROM
// banks 2 to 7, "S" for the sound-card banks 8 and 9, followed by the number; any other
// value gives "?" and the number.
std::string bankLabel(int bank);
