#pragma once

#include <cstdint>

// Popup boxes that put back exactly what they covered. The cells under each open popup are
// kept on one byte stack: two bytes per cell (character, attribute) row by row, then the four
// corners, then the record's own length in two bytes, so the top record can be taken off
// without any other bookkeeping.
constexpr int kPopupStackSize = 10000;

struct PopupStack {
    uint8_t bytes[kPopupStackSize] = {};
    int used = 0;
    // Popups that were opened while the stack had no room for them; they cannot be put back
    // and are closed first.
    int unsavedOpen = 0;
};
inline PopupStack popupStack;

// Saves the rectangle (screen positions), draws a double frame around it and makes its
// interior the window, cleared in the current colours.
void openPopup(int left, int top, int right, int bottom);
// Puts the top popup's cells back; the window becomes the interior of the popup below, or the
// whole screen when there is none.
void closePopup();
void resetPopups();
