#pragma once

// The settings a run of ts10conv works with: those of "TsFilter.Cfg" in the current
// directory with the options of its lines 24 and on, as ts10brisane starts with them, then
// the changes of the command line for this run. Nothing is written back.

#include "cli/arguments.h"

// False, with the failure reported, when a map the command line names cannot be used.
bool prepareCliSettings(const CliRequest& request);
