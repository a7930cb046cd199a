#pragma once

// Ending on request (SIGTERM, SIGHUP, SIGINT, SIGQUIT, or a terminal that has gone away). The
// signal handler only sets a flag; the program notices it at its next key wait or pause and
// leaves through the exit screen like any other end.

void installTerminationSignals();
// For programs without a screen: an interrupt or termination ends the program at once, as by
// default, but removes the temporary file of an unfinished output first.
void installCleanupOnTerminationSignals();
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
