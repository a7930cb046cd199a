/*
 * Holds the one backend in use; installing another destroys the previous one, so don't keep
 * references from terminal() across that.
 */
#include "platform/terminal.h"

#include "platform/terminal_headless.h"

namespace {
std::unique_ptr<TerminalBackend> backendInUse;
}

TerminalBackend& terminal() {
    if (!backendInUse) backendInUse = std::make_unique<HeadlessTerminal>();
    return *backendInUse;
}

void installTerminal(std::unique_ptr<TerminalBackend> backend) { backendInUse = std::move(backend); }
