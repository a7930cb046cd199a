/*
 * Resets both conversions before the report and the list of written paths.
 */
#include "cli/cli_reset.h"

#include "cli/output_files.h"
#include "cli/report.h"
#include "convert/convert_reset.h"
#include "smf/to_midi/to_midi_reset.h"

void resetCli() {
    resetConvert();
    resetSmfToMidi();
    resetCliReport();
    resetCliOutputs();
}
