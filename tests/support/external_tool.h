#pragma once

// Runs programs from Debian's packages (midicsv, csvmidi, abc2midi) as independent readers
// and writers of MIDI files in tests. They are always there: configuring the tests stops when
// one is missing. A command that fails, or names a program that is missing, throws ToolFailed,
// which fails the test that ran it with the command and its output, and ends nothing else.

#include <stdexcept>
#include <string>

struct ToolFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs a shell command line; its standard output. Throws ToolFailed, naming the command, its
// exit status, its standard error and its standard output, unless it exits with status 0.
std::string runTool(const std::string& commandLine);

// The MIDI file that csvmidi makes of a CSV file, or abc2midi of an ABC file (throw ToolFailed
// as runTool does).
void csvmidi(const std::string& csvPath, const std::string& midiPath);
void abc2midi(const std::string& abcPath, const std::string& midiPath);

// The text in single quotes, as the shell takes it for one word.
std::string shellQuoted(const std::string& text);
