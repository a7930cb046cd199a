/*
 * Puts the shared shell state back to its default member values.
 */
#include "app/app_state.h"

void resetShellState() { shell = ShellState{}; }
