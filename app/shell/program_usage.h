#pragma once

// What ts10brisane tells without taking over the terminal: its usage (--help), its version
// (--version), and why it cannot start where there is no terminal it can use.

#include <string>

enum class InformationRequest { None, Help, Version };
// The first of "--help" and "--version" among the parameters; every other parameter is an
// option text.
InformationRequest informationRequested(int argc, const char* const argv[]);

std::string programUsageText();
std::string programVersionText();

// The exit status of a start without a usable terminal. A normal end is 0, a batch run that
// left a file unconverted 1, and an end on request 128 and the signal's number.
constexpr int kNoTerminalStatus = 3;
// The message for standard error; `problem` says what is wrong with the terminal.
std::string noTerminalMessage(const std::string& problem);
