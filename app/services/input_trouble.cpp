/*
 * Reports a failed input once: failureTold silences repeats, while the return value goes on
 * telling callers of the failure.
 */
#include "app/services/input_trouble.h"

#include "console/messages.h"
#include "core/byte_reader.h"

bool tellInputFailure() {
    if (!inputFailed()) return false;
    if (!byteReader.failureTold) showMessage("Error - " + fileFailureText(inputFailure(), true));
    byteReader.failureTold = true;
    return true;
}

bool failedOnInput(const DoorResult& result) { return result.outcome == DoorOutcome::Failed && inputFailed(); }
