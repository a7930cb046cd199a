// Program entry. "--help" and "--version" are answered without touching the screen (status 1
// when standard output cannot take them, as on a full device), and a
// start without a terminal the program can use ends at once with a word on standard error
// (curses would otherwise wait on a pipe for ever, or draw nothing while keys still act).
// Then the signals that ask for an end are caught before curses starts, so they end the
// program through its exit screen; the terminal is taken over and the shell runs.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/shell/program_usage.h"
#include "app/shell/startup.h"
#include "platform/terminal.h"
#include "platform/terminal_ncurses.h"
#include "platform/termination.h"

namespace {

int printInformation(const std::string& text) {
    errno = 0;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "ts10brisane: standard output: %s\n", std::strerror(error));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Even --help written to a file past the size limit fails as a write, not by the signal.
    ignoreFileSizeSignal();
    switch (informationRequested(argc, argv)) {
    case InformationRequest::Help: return printInformation(programUsageText());
    case InformationRequest::Version: return printInformation(programVersionText());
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
