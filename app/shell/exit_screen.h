#pragma once

#include <string>

// The exit screen, the last thing the program draws at every end: a normal exit, the end of
// batch mode, a fatal file error, or a request to end (SIGTERM, SIGHUP, Control-C). It stays
// on the terminal above the shell prompt. A trouble text (the file that could not be
// written, and why) stands under the frame.
void showExitScreen(const std::string& trouble = "");

// Makes every end of the program go through the exit screen.
void installExitScreen();
