/*
 * Passes each fuzz input to runTs10ToMidi unchanged and reports it as handled.
 */
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runTs10ToMidi(data, size);
    return 0;
}
