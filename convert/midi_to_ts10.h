#pragma once

// F4: the Standard MIDI File that the MIDI file selection has opened becomes a new TS-10
// sequence file in the other directory, holding one sequence of at most twelve tracks. The
// dialogue (patch map, drum tracks, drum map, destination name, overwrite, track selection)
// comes first; nothing is written before every question is answered, and an Escape at any
// of them ends the conversion with nothing written. With "CM" nothing is asked: the maps and
// the drum selection are those the options left, the destination is the MIDI file's own name
// and an existing file is replaced.
//
// The file is built beside its destination and put in its place only when complete, so a
// conversion that fails or is given up never leaves a damaged file and never costs the old
// one.

#include <cstdint>

// Precondition: the MIDI file is open on the ByteReader and its header has been accepted.
// On return lastKey is a blank.
void convertMidiToTs10();

// Asks which tracks are drum tracks: by MIDI channel, or, in a format 1 file, by track
// number (99: every track). Returns 0 for none and sets the settings' drumSelectorIsChannel;
// an Escape stays in lastKey.
uint16_t askDrumSelection(int format);
