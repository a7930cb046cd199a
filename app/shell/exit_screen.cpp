#include "app/shell/exit_screen.h"

#include <cstdlib>

#include "app/services/program_version.h"
#include "app/shell/screen_frame.h"
#include "console/frames.h"
#include "console/screen.h"
#include "platform/file_io.h"
#include "platform/termination.h"

namespace {

bool exitScreenShown = false;

// Asked to end from outside: leave the way a shell expects of a program ended by a signal,
// without the temporary file of a conversion that was still being written.
[[noreturn]] void endOnRequest() {
    int signalNumber = terminationSignal();
    abandonAllReplacements();
    showExitScreen();
    std::exit(128 + signalNumber);
}

}  // namespace

void installExitScreen() {
    exitScreenShown = false;
    setTerminationHandler(endOnRequest);
}

void showExitScreen() {
    if (exitScreenShown) return;
    exitScreenShown = true;
    // Whatever happens from here on must not start the exit screen again.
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
    showCursor();
    gotoXY(1, 13);
    finishScreen();
}
