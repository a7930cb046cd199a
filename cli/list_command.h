#pragma once

// ts10conv list: what ts10brisane prints on the printer, byte for byte, to standard output:
// the event listing of a Standard MIDI File, or the listing of every sequence and song of a
// TS-10 sequence file, one after the other.

#include "cli/arguments.h"

void runListCommand(const CliRequest& request);
