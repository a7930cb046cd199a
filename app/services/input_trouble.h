#pragma once

// A TS-10 or MIDI file that cannot be opened or read through does not end the program: the
// screen that reads it names the file and the system's reason in a message
// (" Error - Can't read A.MID: Permission denied") and goes back to the page it came from.

#include "core/reporter.h"

// Shows the message once for the failure of the input file; true when the input has failed.
bool tellInputFailure();
// A door that failed because its input could not be read through (not because its output
// could not be written, which write_trouble.h tells).
bool failedOnInput(const DoorResult& result);
