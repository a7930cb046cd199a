#pragma once

// The exit screen, the last thing the program draws at every end: a normal exit, the end of
// batch mode, or a request to end (a signal such as SIGTERM or Control-C, or a terminal
// that has gone away). It stays on the terminal above the shell prompt.
void showExitScreen();

// Makes every end of the program go through the exit screen.
void installExitScreen();
