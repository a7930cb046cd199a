#include "app/shell/screen_frame.h"

#include <string>

#include "console/screen.h"

namespace {

constexpr std::string_view kNameWithArrows = "TS10 \x1B\x1A Brisane";   // the arrows are PC characters 27 and 26
constexpr char kLeftBorder = '\xDD', kRightBorder = '\xDE';             // half blocks

uint8_t workBackground() { return console.colourDisplay ? 1 : 0; }

void drawTitleRow() {
    gotoXY(1, 1);
    textBackground(7);
    textColour(console.colourDisplay ? 1 : 0);
    writeText("  ");
    writeText(kNameWithArrows);
    clearToEndOfLine();
    if (console.colourDisplay) {
        textColour(5);
        writeText("  ");
        writeText(kProgramVersion);
    }
}

void drawSideBorders() {
    for (int row = kWorkWindow.top; row <= kWorkWindow.bottom; ++row) {
        writeAt(1, row, 7, workBackground(), std::string(1, kLeftBorder));
        writeAt(kScreenColumns, row, 7, workBackground(), std::string(1, kRightBorder));
    }
}

void drawStatusRow() {
    SavedWindow saved = saveWindowAndGoto(1, kScreenRows);
    textBackground(7);
    textColour(0);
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
    textBackground(workBackground());
    textColour(7);
    clearWindow();
    drawSideBorders();
    drawStatusRow();
    textBackground(workBackground());
    setWorkWindow();
}

void drawTitleScreen() {
    textColour(10);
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
