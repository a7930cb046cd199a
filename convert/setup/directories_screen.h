#pragma once

// The directories screen: where MIDI files are listed and written, where the TS-10 files,
// maps and "TsSetup.CFG" are kept, and the extension of MIDI files. Both directories are
// checked before the screen lets the user go on, and the settings file is written when a
// directory field was visited.

#include <string>

void editDirectories();

// True for an empty text (the current directory), for "/" and for an existing directory; a
// "/" or "\" at the end is allowed.
bool checkDirectory(const std::string& text);
