#pragma once

// Runs programs from Debian's packages (midicsv, csvmidi, abc2midi) as independent readers
// and writers of MIDI files in tests. A test that needs one skips when it is not installed.

#include <optional>
#include <string>

// True when the program is found on the PATH.
bool toolPresent(const std::string& program);
// Runs a shell command line; its standard output when it exits with status 0.
std::optional<std::string> runTool(const std::string& commandLine);
