// Entry of ts10conv, the command-line companion: no terminal is taken over; the conversions
// and listings run on a console nobody sees, with the choices of the command line.
#include "cli/run_cli.h"
#include "platform/termination.h"

int main(int argc, char* argv[]) {
    installCleanupOnTerminationSignals();
    return runCli(argc, argv);
}
