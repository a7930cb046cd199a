/*
 * Sets the shared scan results to start values; resetScanMeter touches only the meter fields,
 * resetScanResults replaces everything.
 */
#include "smf/scan_results.h"

void resetScanMeter(uint8_t numerator, uint8_t denominatorCode, int32_t clocksPerMeasure) {
    smfScan.ts10Numerator = numerator;
    smfScan.ts10DenominatorCode = denominatorCode;
    smfScan.ts10ClocksPerMeasure = static_cast<uint32_t>(clocksPerMeasure);
}

void resetScanResults() {
    smfTracks.fill(SmfTrackInfo{});
    smfScan = SmfScanSummary{};
}
