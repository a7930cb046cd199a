#pragma once

#include "app/services/program_version.h"

// The fixed frame: title row, work window with its side borders, status row. Drawn at start
// and again after a child program has used the screen; leaves the work window active.
void drawScreenFrame();
// The title screen inside the work window; hides the cursor.
void drawTitleScreen();
