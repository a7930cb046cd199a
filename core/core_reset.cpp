/*
 * Runs the platform's reset first, then those of reader, writer and meter timing.
 */
#include "core/core_reset.h"

#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/meter.h"
#include "platform/platform_reset.h"

void resetCore() {
    resetPlatform();
    resetByteReader();
    resetByteWriter();
    resetMeterTiming();
}
