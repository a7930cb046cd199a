/*
 * Resets the view first, then the report and the outputs.
 */
#include "cli/cli_reset.h"

#include "cli/output_files.h"
#include "cli/report.h"
#include "view/view_reset.h"

void resetCli() {
    resetView();
    resetCliReport();
    resetCliOutputs();
}
