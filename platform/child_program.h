#pragma once

#include <string>

// Starting another program in the current directory, handing it the terminal, and taking the
// terminal back when it ends.

// True when a file of that name exists in the current directory, whatever the case of its name.
bool programFilePresent(const std::string& name);

// Starts the program (looked up like programFilePresent) with one argument and waits for it.
// Returns 0 when it ran, whatever its own exit status, and the system's error number when it
// could not be started.
int runChildProgram(const std::string& name, const std::string& argument);
