#pragma once

// The questions every TS-10 to MIDI conversion starts with: the name of the MIDI file, made
// from the sequence or song name and edited by the user, and whether an existing file of that
// name may be replaced.

#include <string>

#include "platform/output_target.h"

// The file name stem a sequence or song name suggests: the "UENCE" of a name beginning
// "SEQUENCE" goes, so "SEQUENCE 1 " offers "SEQ_1". The song conversion takes the "$" that
// marks a song off its name first; a sequence keeps a "$" of its own.
std::string defaultMidiFileStem(const std::string& name);

// The MIDI file a file name stem names: in the MIDI directory, with the MIDI extension.
std::string midiFilePath(const std::string& stem);

// The MIDI file the dialogue settled on: the path of the file to write, empty when the user
// gave up, and the file standing there that the user agreed to replace (kind Free when the
// name was free: it must still be free when the file is complete).
struct MidiFileChoice {
    std::string path;
    SeenTarget replacing;
};

// Asks " Enter Midi File Name: " and, for a file that exists, " Overwrite Existing File? ".
// The path is empty when the user gave up (Esc, an empty name, or any answer but "Y");
// lastKey is then a blank.
MidiFileChoice askMidiFilePath(const std::string& name);
