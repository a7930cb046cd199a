#pragma once

// ts10conv to-ts10: each Standard MIDI File into a TS-10 sequence file, through the
// doors of the conversion the MIDI file selection hands its files to, as in batch mode:
// the maps and drum selection are those of the settings and the command line, and the
// tracks those of --tracks or the first twelve that qualify.

#include "cli/arguments.h"

void runToTs10Command(const CliRequest& request);
