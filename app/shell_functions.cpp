#include "app/shell_functions.h"

#include "app/app_state.h"
#include "app/file_list.h"
#include "app/settings.h"
#include "console/keys.h"
#include "smf/scan.h"
#include "smf/selection.h"

// The TS-10 browser and the setup menu are not part of the program yet; until they are,
// their menu entries return at once.
void runTs10Function() {}

void runMidiFunction() {
    buildFileList(FileKind::Midi);
    shell.pickNumber = shell.fileCount > 0 && !settings.batchConvert ? 1 : 0;
    do selectSmfFile(convertMidiFile != nullptr ? convertMidiFile : scanSmfTracks);
    while (lastKey != kKeyEsc && !shell.selectedFile.empty());
}

void runSetupFunction() {}
