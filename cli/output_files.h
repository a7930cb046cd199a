#pragma once

// The files a run of ts10conv writes. One that exists is replaced only with --force, and one
// this run has written already is never replaced by it: two sequences of one name, or two
// MIDI files that give the same TS-10 name, do not overwrite each other's result.

#include <string>

// Empty when the file may be written; otherwise why it is skipped.
std::string outputRefusal(const std::string& path, bool force);
void noteOutputWritten(const std::string& path);
void resetCliOutputs();
