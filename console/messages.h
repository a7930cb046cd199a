#pragma once

#include <string_view>

// Row 25: " Press ESC to Exit  " and the name of the screen shown (empty in the main menu).
void showStatusLine(std::string_view context);

// A message in a popup over the middle of the screen, with a beep; waits for any key, then
// puts the screen back as it was. `lastKey` is a blank afterwards whatever key was pressed.
void showMessage(std::string_view text);
