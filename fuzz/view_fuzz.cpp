/*
 * Passes each fuzzer input to runViews; fuzz_target.h supplies the one-time preparation.
 */
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runViews(data, size);
    return 0;
}
