#pragma once

// Start values of the whole program below the shell and of the shell's own handlers.
void resetShell();
