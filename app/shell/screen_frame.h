#pragma once

#include <string_view>

// The program's name and version as the screens show them.
inline constexpr std::string_view kProgramVersion = "1.0.9.";

// The fixed frame: title row, work window with its side borders, status row. Drawn at start
// and again after a child program has used the screen; leaves the work window active.
void drawScreenFrame();
// The title screen inside the work window; hides the cursor.
void drawTitleScreen();
