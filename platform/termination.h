#pragma once

// Ending on request: a signal that ends a program by default (SIGTERM, SIGHUP, SIGINT,
// SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2 and the rest of them), or a terminal that has
// gone away. No such end leaves a temporary file behind. A signal that was ignored when the
// program started (as a script's background job is started) stays ignored. SIGXFSZ is
// ignored from the start, so a write past the file-size limit (ulimit -f) fails with "File
// too large" like any failed write, and the run goes on.
//
// The signals that crash a program (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP,
// SIGSYS) are left to their defaults and to the sanitizers of the tests.

#include <csignal>

// ts10brisane: the signal handler only sets a flag; the program notices it at its next key
// wait, pause or block of output written, and leaves through the exit screen like any other
// end, with the status 128 + the signal's number.
void installTerminationSignals();
// ts10conv, which has no screen: the signal ends the program at once, as by default (so the
// shell sees the signal, 141 for a closed pipe on standard output, and nothing is said), but
// the temporary file of an unfinished output is removed first.
void installCleanupOnTerminationSignals();
// SIGXFSZ ignored; both installs do it, and ts10brisane before anything else.
void ignoreFileSizeSignal();
// The signals whose disposition the program has changed from what it found at its start;
// a child program gets them back at their defaults.
sigset_t signalsTakenOver();

bool terminationRequested();
// The signal that asked for the end (SIGHUP when the terminal went away).
int terminationSignal();
void requestTermination(int signalNumber);

using TerminationHandler = void (*)();
void setTerminationHandler(TerminationHandler handler);
// Runs the installed handler when an end has been requested. Without a handler (tests) the
// request only stays noted.
void honourTermination();
void resetTermination();
