#include "console/messages.h"

#include <string>

#include "console/colours.h"
#include "console/keys.h"
#include "console/popup.h"
#include "console/screen.h"
#include "platform/pc_keys.h"
#include "platform/terminal.h"

namespace {
constexpr std::string_view kStatusPrefix = " Press ESC to Exit  ";
// The message popup and its interior width.
constexpr int kMessageLeft = 19, kMessageTop = 10, kMessageRight = 61, kMessageBottom = 14;
constexpr int kMessageWidth = kMessageRight - kMessageLeft - 1;
}  // namespace

void showStatusLine(std::string_view context) {
    uint8_t attribute = console.attribute;
    SavedWindow saved = saveWindowAndGoto(1, kScreenRows);
    textBackground(kBarBackground);
    textColour(kBarTextColour);
    writeText(kStatusPrefix);
    if (console.colourDisplay) textColour(kBarNoteColour);
    // The row ends at the screen's edge; a longer text would scroll the whole screen.
    writeText(context.substr(0, kScreenColumns - kStatusPrefix.size()));
    if (!console.wrapPending) clearToEndOfLine();
    console.attribute = attribute;
    restoreWindow(saved);
}

void showMessage(std::string_view text) {
    if (text.empty()) return;
    if (messageInstead != nullptr) {
        messageInstead(text);
        lastKey = kKeyBlank;
        return;
    }
    uint8_t attribute = console.attribute;
    uint8_t frameColour = console.frameColour;
    int savedColumn = console.screen.cursorColumn, savedRow = console.screen.cursorRow;

    textBackground(console.colourDisplay ? kPopupBackground : kBlack);
    setColour(console.colourDisplay ? kPopupTextColour : kWhite);
    console.frameColour = kPopupFrameColour;
    openPopup(kMessageLeft, kMessageTop, kMessageRight, kMessageBottom);
    newLine();
    std::string line = " " + std::string(text);
    writeText(line);
    // The popup has three inner rows and the text is written on the second, so the line breaks
    // scroll it up to the first. A text that fills two rows takes one break less, or its first
    // row would scroll out of the popup.
    newLine();
    if (static_cast<int>(line.size()) <= kMessageWidth) newLine();
    writeText("       Press any key to Continue ");
    beep();
    readKey();
    lastKey = kKeyBlank;
    closePopup();
    console.attribute = attribute;
    setWorkWindow();
    gotoXY(savedColumn - kWorkWindow.left + 1, savedRow - kWorkWindow.top + 1);
    console.frameColour = frameColour;
}
