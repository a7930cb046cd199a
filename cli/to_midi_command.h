#pragma once

// ts10conv to-midi: sequences and songs of a TS-10 sequence file into Standard MIDI Files,
// through the conversion the TS-10 browser hands its picks to, with its questions answered:
// the file name it offers, the overwrite question (only with --force), the track
// descriptions of --describe and its final pause.

#include "cli/arguments.h"

void runToMidiCommand(const CliRequest& request);
