// Entry of ts10conv, the command-line companion: no terminal is taken over; the screens run
// unseen and their questions are answered from the command line.
#include "cli/run_cli.h"
#include "platform/termination.h"

int main(int argc, char* argv[]) {
    installCleanupOnTerminationSignals();
    return runCli(argc, argv);
}
