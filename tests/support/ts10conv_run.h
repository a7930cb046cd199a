#pragma once

// The built ts10conv, run as a script runs it.

#include <string>
#include <vector>

#include "support/process_run.h"

// ts10conv as the build made it (the test binary knows its path), run in a directory.
inline ProcessRun runTs10conv(const std::string& directory, const std::vector<std::string>& arguments,
                              const ProcessOptions& options = {}) {
    return runProcess(TS10CONV_PROGRAM, arguments, directory, options);
}
