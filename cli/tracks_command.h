#pragma once

// ts10conv tracks: the parts of each Standard MIDI File as the conversion into a TS-10
// sequence numbers them, one per line after a header line, tab-separated, so that a script
// can choose them for to-ts10 --tracks.

#include "cli/arguments.h"

void runTracksCommand(const CliRequest& request);
