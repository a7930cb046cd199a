#pragma once

// What every fuzz target shares: the scratch folder and the printer sink are prepared once.
// A damaged file must be read to its end or refused; it must never end the program.
// Each target defines LLVMFuzzerTestOneInput and includes this header once.

#include <cstdint>

#include "support/fuzz/fuzz_runs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFuzzRuns();
    return 0;
}
