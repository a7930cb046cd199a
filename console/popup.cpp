/*
 * Popups nest as records on one byte stack: opening copies the covered cells there before drawing
 * over them, and closing takes the top record off, writes its cells back and makes the interior of
 * the record below the window again. A popup that gets no record is only counted, and so is each
 * one opened above it, so closes must come in the reverse order of opens.
 */
#include "console/popup.h"

#include "console/frames.h"
#include "console/screen.h"
#include "platform/terminal.h"

namespace {

constexpr int kRecordTrailer = 6;   // four corners and the two-byte length

struct PopupRecord {
    int left, top, right, bottom, length;
};

PopupRecord topRecord() {
    const uint8_t* end = popupStack.bytes + popupStack.used;
    // Low byte first: a popup over all 80 x 25 cells has length 4006, stored as 166 and 15.
    int length = end[-2] | (end[-1] << 8);
    return PopupRecord{end[-6], end[-5], end[-4], end[-3], length};
}

void windowOfTopPopup() {
    if (popupStack.used == 0) {
        setFullScreenWindow();
        return;
    }
    PopupRecord below = topRecord();
    setWindow(below.left + 1, below.top + 1, below.right - 1, below.bottom - 1);
}

bool validRectangle(int left, int top, int right, int bottom) {
    // Three columns and three rows at least, so that the interior inside the frame keeps one cell;
    // setWindow ignores an empty one.
    return left >= 1 && top >= 1 && right <= kScreenColumns && bottom <= kScreenRows && right - left >= 2 &&
           bottom - top >= 2;
}

}  // namespace

void openPopup(int left, int top, int right, int bottom) {
    setFullScreenWindow();
    if (!validRectangle(left, top, right, bottom)) {
        ++popupStack.unsavedOpen;   // nothing to draw or save; closing it only resets the window
        return;
    }
    int length = 2 * (right - left + 1) * (bottom - top + 1) + kRecordTrailer;
    if (popupStack.unsavedOpen > 0 || popupStack.used + length > kPopupStackSize) {
        // No room to save what it covers: it is drawn all the same, and closing it leaves the
        // screen as it is then.
        ++popupStack.unsavedOpen;
    } else {
        uint8_t* out = popupStack.bytes + popupStack.used;
        const ScreenImage& shown = screenImage();  // its rows in order, read as they stand
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column) {
                const ScreenCell& cell = shown.cells[row - 1][column - 1];
                *out++ = cell.character;
                *out++ = cell.attribute;
            }
        // Each corner fits in one byte, as validRectangle keeps it within 1 to 80.
        for (int corner : {left, top, right, bottom}) *out++ = static_cast<uint8_t>(corner);
        *out++ = static_cast<uint8_t>(length & 0xff);
        *out++ = static_cast<uint8_t>(length >> 8);
        popupStack.used += length;
    }
    drawDoubleFrame(left, top, right, bottom);
    setWindow(left + 1, top + 1, right - 1, bottom - 1);
    clearWindow();
}

void closePopup() {
    if (popupStack.unsavedOpen > 0) {
        --popupStack.unsavedOpen;
        windowOfTopPopup();
        return;
    }
    if (popupStack.used == 0) {
        setFullScreenWindow();
        return;
    }
    PopupRecord record = topRecord();
    // Taken off first: `used` is then the offset of the record's first cell, and windowOfTopPopup
    // below finds the record underneath.
    popupStack.used -= record.length;
    const uint8_t* in = popupStack.bytes + popupStack.used;
    for (int row = record.top; row <= record.bottom; ++row)
        for (int column = record.left; column <= record.right; ++column) {
            putCell(column, row, ScreenCell{in[0], in[1]});
            in += 2;
        }
    console.changed = true;
    windowOfTopPopup();
}

void resetPopups() { popupStack = PopupStack{}; }
