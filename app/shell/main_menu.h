#pragma once

#include <cstdint>

// The main menu: its boxed function labels, the key that picks a function, and the loop that
// runs the functions until the user leaves the program through the exit question (or batch
// mode has converted every file).
void drawMainMenu();
// Reads keys until one picks a function or Esc; returns the function number, 0 for none or a
// reserved one.
uint8_t chooseMainFunction();
void runMainMenu();
