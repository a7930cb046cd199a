#pragma once

#include <string_view>

// Questions and prompts. Each leaves the deciding key in `lastKey`.

// Waits for "Y", "N" or Esc and echoes "Y" or "N".
void askYesNo();
// Shows the default letter ('Y' or 'N') at the cursor; Enter takes it.
void askYesNoDefault(char defaultAnswer);
// "  Do you want to Exit this <subject>? N" in a popup; true only for "Y". The whole screen is
// the window afterwards; callers set their own again.
bool askExit(std::string_view subject);
void pressAnyKeyOrEsc();
void pressAnyKeyToExit();
