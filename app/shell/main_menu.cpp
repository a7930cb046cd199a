/*
 * Draws the main menu, turns a key into a function number and runs that function, round after
 * round. The shared lastKey steers the loop: an Esc still in it at the end of a round leads to the
 * exit question. Number 0 means both Esc and a function that is not available, so lastKey has to
 * tell the two apart.
 */
#include "app/shell/main_menu.h"

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "app/shell/kalvor.h"
#include "app/shell/main_functions.h"
#include "console/colours.h"
#include "console/frames.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "platform/pc_keys.h"

namespace {

struct MenuLabel {
    int column, row;
    const char* text;
    uint8_t colour;
};

const MenuLabel kMenuLabels[] = {
    {7, 2, " F1 = List TS10 Sequences   ", kTextColour},
    {7, 5, " F2 = List Midi Sequences   ", kTextColour},
    {7, 8, " F3 = Convert TS10 to Midi  ", kTextColour},
    {7, 11, " F4 = Convert Midi to TS10  ", kTextColour},
    {43, 2, " F5 = View TS10 Sequences   ", kTextColour},
    {43, 5, " F6 = View Midi Sequences   ", kTextColour},
    {43, 8, " F7 = Setup System Options  ", kTextColour},
};
// Kept out of kMenuLabels because it is drawn only when shell.kalvorPresent is set.
const MenuLabel kKalvorLabel = {43, 11, " F8 = Kalvor                ", kTextColour};

void drawLabel(const MenuLabel& label) {
    gotoXY(label.column, label.row);
    drawBoxedLabel(label.colour, label.text);
}

// The function a key picks: "1" to "8" or F1 to F8; -1 for a key the menu ignores.
int functionOfKey(uint8_t key) {
    if (key == kKeyEsc) return 0;
    int number = 0;
    if (key >= '1' && key <= '8') number = key - '0';
    // The mapped codes must be consecutive: F3 is kMappedF1 + 2 and gives 2 + 1 = 3.
    if (key >= kMappedF1 && key <= kMappedF8) number = key - kMappedF1 + 1;
    if (number == 0) return -1;
    if (number == kFunctionKalvor && !shell.kalvorPresent) return 0;
    return number;
}

void runMainFunction(uint8_t function) {
    if (function == kFunctionKalvor) {
        launchKalvor();
        return;
    }
    if (MainFunctionHandler handler = mainFunctionHandlers[function]) handler();
    if (function <= kFunctionViewMidi) lastKey = kKeyBlank;
}

}  // namespace

void drawMainMenu() {
    textColour(kDimTextColour);
    clearWindow();
    newLine();
    showStatusLine("");
    for (const MenuLabel& label : kMenuLabels) drawLabel(label);
    if (shell.kalvorPresent) drawLabel(kKalvorLabel);
    gotoXY(31, 18);
    textColour(kTextColour);
    clearToBottom();
    writeText("Select a Function: ");
}

uint8_t chooseMainFunction() {
    if (settings.batchConvert) return kFunctionConvertMidi;
    int function = -1;
    while (function < 0) {
        readKeyMapped();
        function = functionOfKey(lastKey);
    }
    if (function == 0 && lastKey != kKeyEsc) showMessage("   Function Reserved For Future Use");
    return static_cast<uint8_t>(function);
}

void runMainMenu() {
    for (;;) {
        setWorkWindow();
        do {
            drawMainMenu();
            shell.mainFunction = chooseMainFunction();
            if (shell.mainFunction != 0) runMainFunction(shell.mainFunction);
            // Must come before the Esc test: in batch mode no key is read and chooseMainFunction
            // gives the same function each time, so the loop would convert the folder again and
            // again.
            if (settings.batchConvert) return;
        } while (lastKey != kKeyEsc);
        // A refused exit goes round the outer loop, which sets the work window anew before the
        // menu is redrawn.
        if (askExit("Program")) return;
    }
}
