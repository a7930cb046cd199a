#pragma once

#include <memory>

#include "platform/terminal.h"

// The terminal a person sits at, through curses. Colour unless NO_COLOR is set (to anything
// but an empty text) or the terminal has no colours.
std::unique_ptr<TerminalBackend> openNcursesTerminal();
