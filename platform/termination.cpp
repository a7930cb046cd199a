#include "platform/termination.h"

#include <csignal>

#include "platform/file_io.h"

namespace {
volatile std::sig_atomic_t endRequested = 0;
TerminationHandler terminationHandler = nullptr;
bool handlerRunning = false;

extern "C" void noteTerminationSignal(int signalNumber) { endRequested = signalNumber; }

extern "C" void cleanUpAndEnd(int signalNumber) {
    removePendingTemporariesNow();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}
}  // namespace

void installCleanupOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = cleanUpAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) sigaction(signalNumber, &action, nullptr);
}

void installTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = noteTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;   // no SA_RESTART: a blocking read returns so the flag is seen
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Control-\ too: its default (a core dump) would leave the terminal in the program's
    // screen mode, without echo.
    sigaction(SIGQUIT, &action, nullptr);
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
