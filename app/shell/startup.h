#pragma once

// The program from start to end on the terminal that is installed: start-up, title screen,
// main menu, exit screen. Returns the exit status of a normal end (0).
int runProgram(int argc, const char* const argv[]);

// The settings file "TsFilter.Cfg" and the option texts of the command line.
void loadSettingsAndOptions(int argc, const char* const argv[]);

// The title stays about five seconds, or until a key is pressed (that key is used up).
void waitOnTitle();
