/*
 * Paints the title row, side borders and status row around the work window, and the title text
 * inside it. Colours depend on console.colourDisplay, so runProgram calls initConsole before
 * drawing. drawTitleScreen clears nothing and selects no window: it relies on drawScreenFrame
 * having run just before.
 */
#include "app/shell/screen_frame.h"

#include <string>

#include "app/services/program_version.h"
#include "console/colours.h"
#include "console/screen.h"
#include "platform/terminal.h"

namespace {

constexpr std::string_view kNameWithArrows = "TS10 \x1B\x1A Brisane";   // the arrows are PC characters 27 and 26
constexpr char kLeftBorder = '\xDD', kRightBorder = '\xDE';             // half blocks

uint8_t workBackground() { return console.colourDisplay ? kWorkBackground : kBlack; }

void drawTitleRow() {
    gotoXY(1, 1);
    textBackground(kBarBackground);
    textColour(console.colourDisplay ? kTitleColour : kBlack);
    writeText("  ");
    writeText(kNameWithArrows);
    clearToEndOfLine();
    // The monochrome title row carries the name alone, without the version.
    if (console.colourDisplay) {
        textColour(kBarNoteColour);
        writeText("  ");
        writeText(kProgramVersion);
    }
}

void drawSideBorders() {
    for (int row = kWorkWindow.top; row <= kWorkWindow.bottom; ++row) {
        writeAt(1, row, kFrameColour, workBackground(), std::string(1, kLeftBorder));
        writeAt(kScreenColumns, row, kFrameColour, workBackground(), std::string(1, kRightBorder));
    }
}

void drawStatusRow() {
    SavedWindow saved = saveWindowAndGoto(1, kScreenRows);
    textBackground(kBarBackground);
    textColour(kBarTextColour);
    writeText(" Press ESC to Exit  ");
    clearToEndOfLine();
    restoreWindow(saved);
}

}  // namespace

void drawScreenFrame() {
    setFullScreenWindow();
    clearWindow();
    drawTitleRow();
    setWorkWindow();
    // The colours are chosen before the second clearWindow so that the work area is cleared in its
    // own background, not in that of the title bar.
    textBackground(workBackground());
    textColour(kFrameColour);
    clearWindow();
    drawSideBorders();
    drawStatusRow();
    // drawStatusRow has switched to the bar background; the work background is set again for
    // whatever the caller draws next.
    textBackground(workBackground());
    setWorkWindow();
}

void drawTitleScreen() {
    textColour(kTextColour);
    gotoXY(17, 8);
    writeText(kNameWithArrows);
    writeText(" Software");
    gotoXY(18, 10);
    writeText("TS10");
    writeText("Brisane.Exe    Version ");
    writeText(kProgramVersion);
    gotoXY(3, 22);
    writeText("SQ80, EPS, EPS-16, VFX-SD, SD-1, ASR-10, TS-10 ");
    hideCursor();
    writeText("trademarks of Ensoniq Corp.");
}
