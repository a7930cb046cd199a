/*
 * Puts the MIDI side back to its start values by calling its modules' resets in turn, resetTsfile
 * first.
 */
#include "smf/smf_reset.h"

#include "smf/event_statistics.h"
#include "smf/midi_listing.h"
#include "smf/parts.h"
#include "smf/reader.h"
#include "smf/scan_results.h"
#include "tsfile/tsfile_reset.h"

void resetSmf() {
    resetTsfile();
    resetSmfReader();  // also the note lengths
    resetEventStatistics();
    resetScanResults();
    resetSmfListing();
    resetParts();
}
