#pragma once

#include <memory>
#include <string>

#include "platform/terminal.h"

// Why the program cannot run on the terminal it was started from: standard input or output is
// not a terminal, TERM names none, curses does not know it, or its description cannot place
// the cursor. Empty when it can run. Asks nothing of the terminal and draws nothing.
std::string ncursesTerminalProblem();

// The terminal a person sits at, through curses. Colour unless NO_COLOR is set (to anything
// but an empty text) or the terminal has no colours. Call only when ncursesTerminalProblem()
// is empty: curses itself would end the program on a terminal it cannot use.
std::unique_ptr<TerminalBackend> openNcursesTerminal();
