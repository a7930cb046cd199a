#pragma once

// ts10conv to-ts10: each Standard MIDI File into a TS-10 sequence file, through the
// conversion the MIDI file selection hands its files to, in batch mode: nothing is asked,
// the maps and drum selection are those of the settings and the command line, and the
// tracks those of --tracks or the first twelve that qualify.

#include "cli/arguments.h"

void runToTs10Command(const CliRequest& request);
