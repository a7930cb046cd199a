#include "app/shell/startup.h"

#include <cstdio>

#include "app/services/app_state.h"
#include "app/services/batch_run.h"
#include "app/services/options.h"
#include "app/services/settings.h"
#include "app/shell/exit_screen.h"
#include "app/shell/kalvor.h"
#include "app/shell/main_menu.h"
#include "app/shell/screen_frame.h"
#include "console/colours.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/screen.h"
#include "convert/map_loading.h"
#include "platform/child_program.h"
#include "platform/terminal.h"

namespace {

// The title wait counts pauses of 1 ms from 100 until it passes 5000.
constexpr int kTitleCounterStart = 100;
constexpr int kTitleCounterEnd = 5000;

void setStartValues() {
    resetShellState();
    resetSettings();
    // The options "PF[" and "DF[" load their maps through the conversion setup.
    loadPatchMapHandler = loadPatchMap;
    loadDrumMapHandler = loadDrumMap;
}

}  // namespace

void loadSettingsAndOptions(int argc, const char* const argv[]) {
    // A settings file that cannot be read is named; the program starts with what was read.
    if (const FileFailure failure = loadSettings(); failure.errorNumber != 0)
        showMessage("Error - " + fileFailureText(failure, true));
    applyCommandLine(argc, argv);
}

void waitOnTitle() {
    dropWaitingKeys();
    writeAt(2, kScreenRows, kBarTextColour, kBarBackground, "Press any key to Continue");
    int counter = kTitleCounterStart;
    for (;;) {
        pauseMs(1);
        ++counter;
        if (counter > kTitleCounterEnd || settings.batchConvert) break;
        if (keyWaiting()) {
            readKey();   // used up: the menu does not see it
            counter = kTitleCounterEnd;
        }
    }
}

int runProgram(int argc, const char* const argv[]) {
    initConsole();
    resetEditor();
    installExitScreen();
    drawScreenFrame();
    drawTitleScreen();
    setStartValues();
    shell.kalvorPresent = programFilePresent("KVR.Exe");
    loadSettingsAndOptions(argc, argv);
    waitOnTitle();
    // What a settings file edited by hand was read as, once; a batch run says it in its summary.
    if (!settings.batchConvert) showMessage(settings.fileNote);
    showCursor();
    runMainMenu();
    showExitScreen();
    if (!batchRun.active) return 0;
    // Below the exit screen, where the shell's prompt comes next.
    std::fputs(batchSummaryText().c_str(), stdout);
    std::fflush(stdout);
    return batchExitStatus();
}
