// Entry of ts10conv, the command-line companion: no terminal is taken over; the screens run
// unseen and their questions are answered from the command line.
#include "app/cli_main.h"

int main(int argc, char* argv[]) { return runCli(argc, argv); }
