// Program entry. "--help" and "--version" are answered without touching the screen, and a
// start without a terminal the program can use ends at once with a word on standard error
// (curses would otherwise wait on a pipe for ever, or draw nothing while keys still act).
// Then the signals that ask for an end are caught before curses starts, so they end the
// program through its exit screen; the terminal is taken over and the shell runs.
#include <cstdio>
#include <string>

#include "app/shell/program_usage.h"
#include "app/shell/startup.h"
#include "platform/terminal.h"
#include "platform/terminal_ncurses.h"
#include "platform/termination.h"

int main(int argc, char* argv[]) {
    switch (informationRequested(argc, argv)) {
    case InformationRequest::Help: std::fputs(programUsageText().c_str(), stdout); return 0;
    case InformationRequest::Version: std::fputs(programVersionText().c_str(), stdout); return 0;
    case InformationRequest::None: break;
    }
    if (const std::string problem = ncursesTerminalProblem(); !problem.empty()) {
        std::fputs(noTerminalMessage(problem).c_str(), stderr);
        return kNoTerminalStatus;
    }
    installTerminationSignals();
    installTerminal(openNcursesTerminal());
    return runProgram(argc, argv);
}
