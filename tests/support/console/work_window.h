#pragma once

// Screens draw inside the work window (screen columns 2 to 79, rows 2 to 24), and the
// positions of their texts are counted in it; these read the cells back by those positions.

#include <cstdint>
#include <string>

// `length` characters from a work-window position on.
std::string workText(int column, int row, int length);
// The foreground colour (0..15) of the cell at a work-window position.
int workColour(int column, int row);

// Runs a screen until its scripted keys are used up, so that a test sees the screen as the
// user sees it while the program waits for the next key. Fails the test if the screen ends
// before that.
void runUntilKeysRunOut(void (*screen)());
