/*
 * Replaces the shared shell state with a freshly defaulted one.
 */
#include "app/services/app_state.h"

void resetShellState() { shell = ShellState{}; }
