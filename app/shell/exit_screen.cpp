#include "app/shell/exit_screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/services/batch_run.h"
#include "app/services/program_version.h"
#include "app/shell/screen_frame.h"
#include "console/frames.h"
#include "console/screen.h"
#include "platform/fatal.h"
#include "platform/termination.h"

namespace {

bool exitScreenShown = false;

// A fatal file error ends the program like the DOS run-time did: the error number is reported
// and becomes the exit status. Where the file is known, the exit screen and standard error
// name it and the reason; a batch run's summary so far follows.
[[noreturn]] void endOnFatalFileError(int errorNumber) {
    const std::string trouble = fatalTroubleText();
    const std::string reason = trouble.empty() ? std::string(std::strerror(errorNumber)) : trouble;
    showExitScreen(trouble);
    std::fprintf(stderr, "Runtime error %d: %s\n", errorNumber, reason.c_str());
    if (batchRun.active) {
        batchFileNotConverted(reason);
        endBatchRun();
        std::fputs(batchSummaryText().c_str(), stdout);
        std::fflush(stdout);
    }
    std::exit(errorNumber > 0 && errorNumber < 256 ? errorNumber : 1);
}

// Asked to end from outside: leave the way a shell expects of a program ended by a signal.
[[noreturn]] void endOnRequest() {
    int signalNumber = terminationSignal();
    showExitScreen();
    std::exit(128 + signalNumber);
}

}  // namespace

void installExitScreen() {
    exitScreenShown = false;
    setFatalErrorHandler(endOnFatalFileError);
    setTerminationHandler(endOnRequest);
}

void showExitScreen(const std::string& trouble) {
    if (exitScreenShown) return;
    exitScreenShown = true;
    // Whatever happens from here on must not start the exit screen again.
    setFatalErrorHandler(nullptr);
    setTerminationHandler(nullptr);

    normalVideo();
    setFullScreenWindow();
    clearWindow();
    drawDoubleFrame(5, 5, 30, 10);
    gotoXY(8, 6);
    writeText("TS10 \x1B\x1A Brisane");
    gotoXY(7, 7);
    writeText("Version ");
    writeText(kProgramVersion);
    gotoXY(7, 8);
    writeText("TS-10 and MIDI files");
    gotoXY(7, 9);
    writeText("Thank you, goodbye!");
    if (!trouble.empty()) {
        gotoXY(1, 12);
        writeText(trouble.substr(0, kScreenColumns - 1));
    }
    showCursor();
    gotoXY(1, 13);
    finishScreen();
}
