#include "console/messages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/colours.h"
#include "console/file_text.h"
#include "console/keys.h"
#include "console/line_breaking.h"
#include "console/popup.h"
#include "console/screen.h"
#include "platform/pc_keys.h"
#include "platform/terminal.h"

namespace {
constexpr std::string_view kStatusPrefix = " Press ESC to Exit  ";
static_assert(kStatusPrefix.size() + 1 == kStatusContextColumn);
constexpr std::string_view kMessagePrompt = "       Press any key to Continue ";

// The message popup: at least the rectangle (19, 10, 61, 14), 41 columns and three rows
// inside, widened for a longer text up to the work window's width and grown downwards, then
// upwards, for a text of more rows. The text stands one blank in from the frame on both sides,
// on the first inner rows; an empty row and the prompt follow.
constexpr int kMessageLeft = 19, kMessageTop = 10;
constexpr int kMessageMinWidth = 41;                                    // inside the frame
constexpr int kMessageMaxWidth = kWorkWindow.right - kWorkWindow.left - 1;  // 76
constexpr int kMessageCentre = kMessageLeft + (kMessageMinWidth + 1) / 2;  // column 40
constexpr int kMessageIndent = 1;  // blanks before the text, and at least as many after it

struct MessageBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::vector<std::string> rows;  // of the text, without the indent
};

// As wide as the text wants before any row is broken, then as high as its rows want.
MessageBox messageBox(std::string_view text) {
    MessageBox box;
    const int width =
        std::clamp(2 * kMessageIndent + static_cast<int>(text.size()), kMessageMinWidth, kMessageMaxWidth);
    box.rows = breakAtBlanks(text, static_cast<size_t>(width - 2 * kMessageIndent));
    const int maxRows = kWorkWindow.bottom - kWorkWindow.top + 1 - 2 - 2;  // frame, empty row, prompt
    if (static_cast<int>(box.rows.size()) > maxRows) box.rows.resize(static_cast<size_t>(maxRows));
    const int height = static_cast<int>(box.rows.size()) + 2;
    box.left = kMessageCentre - (width + 1) / 2;
    box.right = box.left + width + 1;
    box.top = std::min(kMessageTop, kWorkWindow.bottom - height - 1);
    box.bottom = box.top + height + 1;
    return box;
}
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
    // A message may name a folder or a file as the file system has it, or quote a line of a
    // settings file: in UTF-8 it shows its characters, measured and broken in them.
    const ScreenText shown = screenTextOf(text);
    const MessageBox box = messageBox(shown.cells);
    openPopup(box.left, box.top, box.right, box.bottom);
    for (size_t row = 0; row < box.rows.size(); ++row) {
        gotoXY(1 + kMessageIndent, 1 + static_cast<int>(row));
        if (shown.decoded) writeCharacters(box.rows[row]);
        else writeText(box.rows[row]);
    }
    // The prompt keeps its place from the left of the narrowest box, centred in a wider one.
    gotoXY(1 + (box.right - box.left - 1 - kMessageMinWidth) / 2, static_cast<int>(box.rows.size()) + 2);
    writeText(kMessagePrompt);
    beep();
    readKey();
    lastKey = kKeyBlank;
    closePopup();
    console.attribute = attribute;
    setWorkWindow();
    gotoXY(savedColumn - kWorkWindow.left + 1, savedRow - kWorkWindow.top + 1);
    console.frameColour = frameColour;
}
