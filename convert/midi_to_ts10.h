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
#include <string>

#include "core/reporter.h"

// Precondition: the MIDI file is open on the ByteReader and its header has been accepted.
// On return lastKey is a blank.
void convertMidiToTs10();

// The TS-10 file a conversion to the name stem `name` writes.
std::string ts10DestinationPath(const std::string& name);

// The doors of the conversion, for a caller that has its own way of deciding. First the
// start, before any question: a new conversion to the TS-10 file `destinationName` (its name
// stem, and the name of its sequence), and the scan of every track with its report, whose
// warnings also go to the reporter.
void startMidiToTs10(const std::string& destinationName, Reporter& reporter);
// The decisions of "CM" that follow its questions: the drum tracks the options chose, and the
// tracks the conversion choices give or else the track selection, which in batch mode asks
// nothing and takes the first ones that qualify. False when a given track cannot be
// transferred or the selection was escaped.
bool decideUnattended();
// Writes the TS-10 file with what was decided (the conversion state) and the scan's results,
// into destinationDirectory(). Written with the TS-10 tracks besides the conductor; GaveUp
// when the sequence is too large for a TS-10 file; Failed when a file operation failed. The
// old file stays unless the result is Written.
DoorResult writeTs10FileOfMidi(Reporter& reporter);

// Asks which tracks are drum tracks: by MIDI channel, or, in a format 1 file, by track
// number (99: every track). Returns 0 for none and sets the settings' drumSelectorIsChannel;
// an Escape stays in lastKey.
uint16_t askDrumSelection(int format);
