#include "app/shell_functions.h"

#include "app/app_state.h"
#include "app/file_list.h"
#include "app/pick_page.h"
#include "app/settings.h"
#include "console/keys.h"
#include "smf/scan.h"
#include "smf/selection.h"

// Until the TS-10 browser opens the picked file, a visit of functions 1 and 3 is the pick
// page alone: a pick sets `selectedFile` and the menu returns.
void runTs10Function() {
    buildFileList(FileKind::Ts10);
    shell.pickNumber = shell.fileCount > 0 && !settings.batchConvert ? 1 : 0;
    openPickPage(FileKind::Ts10);
    runPickPrompt(FileKind::Ts10);
    rememberPickPage(FileKind::Ts10);
}

void runMidiFunction() {
    buildFileList(FileKind::Midi);
    shell.pickNumber = shell.fileCount > 0 && !settings.batchConvert ? 1 : 0;
    do selectSmfFile(convertMidiFile != nullptr ? convertMidiFile : scanSmfTracks);
    while (lastKey != kKeyEsc && !shell.selectedFile.empty());
}

// The setup menu is not part of the program yet; its entry returns at once.
void runSetupFunction() {}
