#pragma once

#include <string_view>

// Row 25: " Press ESC to Exit  " and the name of the screen shown (empty in the main menu).
void showStatusLine(std::string_view context);
// The column of row 25 where that name begins.
constexpr int kStatusContextColumn = 21;

// A message in a popup over the middle of the screen, with a beep; waits for any key, then
// puts the screen back as it was. `lastKey` is a blank afterwards whatever key was pressed.
// While `messageInstead` is set (a run that nobody watches), the message goes there instead
// and nothing waits.
void showMessage(std::string_view text);
inline void (*messageInstead)(std::string_view text) = nullptr;
