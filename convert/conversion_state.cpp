/*
 * Assigning a fresh state clears choices, warnings and counters in one step.
 */
#include "convert/conversion_state.h"

void resetConversionState() { conversion = ConversionState{}; }
