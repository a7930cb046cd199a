// Program entry: the signals that ask for an end are caught before curses starts, so they end
// the program through its exit screen; then the terminal is taken over and the shell runs.
#include "app/shell/startup.h"
#include "platform/terminal.h"
#include "platform/terminal_ncurses.h"
#include "platform/termination.h"

int main(int argc, char* argv[]) {
    installTerminationSignals();
    installTerminal(openNcursesTerminal());
    return runProgram(argc, argv);
}
