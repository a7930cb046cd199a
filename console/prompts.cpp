/*
 * Asks questions by reading keys until an accepted one arrives, which stays in `lastKey` for the
 * caller. askExit instead runs the line editor in a popup and returns the answer, putting back the
 * console and editor settings it changed.
 */
#include "console/prompts.h"

#include <string>

#include "console/colours.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/popup.h"
#include "console/screen.h"
#include "platform/pc_keys.h"
#include "platform/terminal.h"

namespace {
constexpr int kExitLeft = 20, kExitTop = 10, kExitRight = 60, kExitBottom = 14;

// Esc is shown as "N" too, while `lastKey` still holds Esc.
void echoAnswer() { writeText(lastKey == 'Y' ? "Y" : "N"); }
}  // namespace

// readKeyMapped makes capitals whatever the editor's switches say, and gives extended keys codes
// from 112 up, so none can pass for "N" (78) or "Y" (89).
void askYesNo() {
    do {
        readKeyMapped();
    } while (lastKey != kKeyEsc && lastKey != 'N' && lastKey != 'Y');
    echoAnswer();
}

void askYesNoDefault(char defaultAnswer) {
    int x = whereX();
    writeText(std::string(1, defaultAnswer));
    // Back onto the default letter, so that the echo overwrites it.
    gotoColumn(x);
    do {
        readKeyMapped();
    } while (lastKey != kKeyEnter && lastKey != kKeyEsc && lastKey != 'N' && lastKey != 'Y');
    if (lastKey == kKeyEnter) lastKey = static_cast<uint8_t>(defaultAnswer);
    echoAnswer();
}

bool askExit(std::string_view subject) {
    bool cursorWasHidden = !cursorShown();
    if (cursorWasHidden) showCursor();
    uint8_t attribute = console.attribute;
    bool stayInFullField = editor.stayInFullField;
    uint8_t frameColour = console.frameColour;
    // Kept as screen positions, because openPopup changes the window that whereX and whereY count
    // from.
    int savedColumn = console.screen.cursorColumn, savedRow = console.screen.cursorRow;

    textBackground(console.colourDisplay ? kPopupBackground : kBlack);
    if (console.colourDisplay) {
        textColour(kPopupTextColour);
    } else {
        setColour(kWhite);
    }
    console.frameColour = kPopupFrameColour;
    openPopup(kExitLeft, kExitTop, kExitRight, kExitBottom);
    newLine();
    writeText("  Do you want to Exit this ");
    writeText(subject);
    writeText("? N");
    gotoColumn(whereX() - 1);   // onto the "N"
    beep();

    // A field one cell wide that is left as soon as it is full: one key answers.
    std::string answer = "N";
    editor.stayInFullField = false;
    editLine(1, answer);
    // Both cases count, since `upcaseKeys` is left as the caller set it.
    bool yes = answer == "Y" || answer == "y";

    closePopup();
    console.attribute = attribute;
    editor.stayInFullField = stayInFullField;
    console.frameColour = frameColour;
    // Must come before gotoXY: only in the full-screen window do window positions equal the saved
    // screen positions.
    setFullScreenWindow();
    gotoXY(savedColumn, savedRow);
    if (cursorWasHidden) hideCursor();
    return yes;
}

void pressAnyKeyOrEsc() {
    newLine();
    writeText(" Press any key to Continue or ESC to Exit");
    readKey();
}

void pressAnyKeyToExit() {
    newLine();
    writeText(" Press any key to Exit");
    readKey();
}
