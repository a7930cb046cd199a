/*
 * Turns a fatal file error into an exception that carries its number.
 */
#include "support/fatal_trap.h"

#include "platform/fatal.h"

namespace {

[[noreturn]] void throwFatal(int errorNumber) { throw FatalFileErrorThrown(errorNumber); }

}  // namespace

void trapFatalFileErrors() { setFatalErrorHandler(throwFatal); }
