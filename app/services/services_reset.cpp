/*
 * Puts the console, the core and the shared services back to their start values, lower layers
 * first, and unhooks both map loaders, which setStartValues installs.
 */
#include "app/services/services_reset.h"

#include "app/services/app_state.h"
#include "app/services/batch_run.h"
#include "app/services/file_list.h"
#include "app/services/options.h"
#include "app/services/settings.h"
#include "console/console_reset.h"
#include "core/core_reset.h"

void resetAppServices() {
    resetConsole();
    resetCore();
    resetShellState();
    resetSettings();
    resetFileList();
    resetBatchRun();
    loadPatchMapHandler = nullptr;
    loadDrumMapHandler = nullptr;
}
