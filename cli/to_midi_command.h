#pragma once

// ts10conv to-midi: sequences and songs of a TS-10 sequence file into Standard MIDI Files,
// through the doors of the conversion the TS-10 browser hands its picks to: each under the
// file name it offers, an existing file replaced only with --force, the tracks described by
// --describe.

#include "cli/arguments.h"

void runToMidiCommand(const CliRequest& request);
