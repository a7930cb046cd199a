#pragma once

// Makes the fatal file error path testable: instead of ending the process, a fatal error
// throws FatalFileErrorThrown out of whatever screen or stream raised it.

#include <stdexcept>
#include <string>

struct FatalFileErrorThrown : std::runtime_error {
    explicit FatalFileErrorThrown(int number)
        : std::runtime_error("fatal file error " + std::to_string(number)), errorNumber(number) {}
    int errorNumber;
};

// Installs the throwing handler (idempotent).
void trapFatalFileErrors();
