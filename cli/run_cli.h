#pragma once

// ts10conv, the command-line companion of ts10brisane: the same listings and conversions,
// byte for byte, through the same doors the menus open after their questions, with the
// choices of the command line. Returns the exit status: 0 when every file was done, 1 when
// any could not be, a file read was damaged or an output failed, 2 for a command line that
// is wrong.
int runCli(int argc, const char* const argv[]);
