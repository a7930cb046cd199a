#pragma once

// ts10conv roll: an SVG piano roll of each Standard MIDI File, and of each sequence or song
// of a TS-10 sequence file (only those --seq names), drawn as F5 and F6 show them. Each
// picture is named after its input, BLUES.svg for BLUES.MID and SONGS-3.svg for sequence 3
// of SONGS.EFT, and goes into -o DIR or the current directory; a file that exists is replaced
// only with --force.

#include "cli/arguments.h"

void runRollCommand(const CliRequest& request);
