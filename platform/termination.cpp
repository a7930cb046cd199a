#include "platform/termination.h"

#include <vector>

#include "platform/file_io.h"

namespace {

volatile std::sig_atomic_t endRequested = 0;
TerminationHandler terminationHandler = nullptr;
bool handlerRunning = false;
sigset_t takenOver;
bool takenOverStarted = false;

extern "C" void noteTerminationSignal(int signalNumber) { endRequested = signalNumber; }

extern "C" void cleanUpAndEnd(int signalNumber) {
    removePendingTemporariesNow();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// Every signal whose default is to end the program and that comes from outside it.
std::vector<int> endingSignals() {
    std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGPIPE, SIGALRM,
                                SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGIO,   SIGXCPU};
#ifdef SIGPWR
    signals.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
    signals.push_back(SIGSTKFLT);
#endif
    for (int n = SIGRTMIN; n <= SIGRTMAX; ++n) signals.push_back(n);
    return signals;
}

void noteTakenOver(int signalNumber) {
    if (!takenOverStarted) sigemptyset(&takenOver);
    takenOverStarted = true;
    sigaddset(&takenOver, signalNumber);
}

// Installs the handler unless the signal was ignored when the program started: a script's
// background job means to be left alone by it. The handler runs with the others blocked, so
// one end is begun at a time; no SA_RESTART, so a blocking read returns and the flag is seen.
void catchUnlessIgnored(int signalNumber, void (*handler)(int)) {
    struct sigaction found {};
    if (sigaction(signalNumber, nullptr, &found) != 0) return;
    if (found.sa_handler == SIG_IGN && !(takenOverStarted && sigismember(&takenOver, signalNumber))) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = 0;
    if (sigaction(signalNumber, &action, nullptr) == 0) noteTakenOver(signalNumber);
}

void catchEndingSignals(void (*handler)(int)) {
    ignoreFileSizeSignal();
    for (int signalNumber : endingSignals()) catchUnlessIgnored(signalNumber, handler);
}

}  // namespace

void ignoreFileSizeSignal() {
    struct sigaction found {};
    if (sigaction(SIGXFSZ, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) return;
    std::signal(SIGXFSZ, SIG_IGN);
    noteTakenOver(SIGXFSZ);
}

void installCleanupOnTerminationSignals() { catchEndingSignals(cleanUpAndEnd); }

void installTerminationSignals() { catchEndingSignals(noteTerminationSignal); }

sigset_t signalsTakenOver() {
    if (!takenOverStarted) {
        sigemptyset(&takenOver);
        takenOverStarted = true;
    }
    return takenOver;
}

bool terminationRequested() { return endRequested != 0; }

int terminationSignal() { return endRequested; }

void requestTermination(int signalNumber) { endRequested = signalNumber; }

void setTerminationHandler(TerminationHandler handler) { terminationHandler = handler; }

void honourTermination() {
    // The exit screen itself may pause or read; it must not start over.
    if (endRequested == 0 || terminationHandler == nullptr || handlerRunning) return;
    handlerRunning = true;
    terminationHandler();
    handlerRunning = false;
}

void resetTermination() {
    endRequested = 0;
    terminationHandler = nullptr;
    handlerRunning = false;
}
