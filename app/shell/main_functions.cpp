#include "app/shell/main_functions.h"

#include <optional>

#include "app/services/app_state.h"
#include "app/services/batch_run.h"
#include "app/services/file_list.h"
#include "app/services/settings.h"
#include "console/keys.h"
#include "console/messages.h"
#include "convert/setup/setup_menu.h"
#include "platform/dos_folders.h"
#include "platform/pc_keys.h"
#include "smf/scan.h"
#include "smf/selection.h"
#include "smf/to_midi/sequence_to_midi.h"
#include "tsfile/browser.h"
#include "view/view_pages.h"

namespace {

// A folder that cannot be read is named before its empty pick page; a batch run names it in
// its summary instead.
void buildListAndTellTrouble(FileKind kind) {
    buildFileList(kind);
    if (!fileList.folderTrouble.empty() && !settings.batchConvert) showMessage("Error - " + fileList.folderTrouble);
}

}  // namespace

// Each browser is visited again and again, each visit beginning at its file pick page, until
// the user leaves the pick page with Esc or picks no file. A sequence or song picked in
// function 3 goes to the conversion, in function 5 to the view; so does a MIDI file picked in
// function 4 or 6.
void runTs10Function() {
    buildListAndTellTrouble(FileKind::Ts10);
    shell.pickNumber = shell.fileCount > 0 && !settings.batchConvert ? 1 : 0;
    const SelectionHandler handler = shell.mainFunction == kFunctionViewTs10 ? viewTs10Selection : convertSelection;
    do browseTs10Files(handler);
    while (lastKey != kKeyEsc && !shell.selectedFile.empty());
}

void runMidiFunction() {
    // A batch run reads each folder once; a visit of the pages does that on each page.
    std::optional<FolderReadScope> wholeRun;
    if (settings.batchConvert) wholeRun.emplace();
    buildListAndTellTrouble(FileKind::Midi);
    shell.pickNumber = shell.fileCount > 0 && !settings.batchConvert ? 1 : 0;
    if (settings.batchConvert) {
        beginBatchRun();
        // A map the options name that cannot be used would change every file converted.
        if (batchRunRefusedForMaps()) {
            endBatchRun();
            return;
        }
    }
    const SmfConversion convert = convertMidiFile != nullptr ? convertMidiFile : scanSmfTracks;
    do selectSmfFile(shell.mainFunction == kFunctionViewMidi ? viewMidiFile : convert);
    while (lastKey != kKeyEsc && !shell.selectedFile.empty());
    if (settings.batchConvert) endBatchRun();
}

void runSetupFunction() { setupMenu(); }
