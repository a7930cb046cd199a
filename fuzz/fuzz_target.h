#pragma once

// What every fuzz target shares: the scratch folder and the printer sink are prepared once,
// and a fatal file error aborts, so that libFuzzer keeps the input that caused it. A damaged
// file must be read to its end or refused; it must never end the program.
// Each target defines LLVMFuzzerTestOneInput and includes this header once.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/fatal.h"
#include "support/fuzz/fuzz_runs.h"

namespace {

[[noreturn]] void abortOnFatalFileError(int errorNumber) {
    std::fprintf(stderr, "fatal file error %d on a fuzz input\n", errorNumber);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFuzzRuns();
    setFatalErrorHandler(abortOnFatalFileError);
    return 0;
}
