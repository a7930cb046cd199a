/*
 * Moves a cursor through 128 cells that run down the columns, and formats numbers and questions
 * for the same screen. The movement acts on the key that the last entry left in lastKey and
 * lastKeyExtended, so it has to run before another key is read.
 */
#include "convert/setup/map_grid.h"

#include <algorithm>

#include "console/keys.h"
#include "console/screen.h"
#include "platform/pc_keys.h"

namespace {
constexpr int kLastCell = kGridCells - 1;
// The first cell of the last column (114): from there on, no column lies to the right.
constexpr int kLastColumnStart = kLastCell / kGridColumnHeight * kGridColumnHeight;
}  // namespace

int moveGridCursor(int p) {
    if (lastKeyExtended) {
        switch (lastKey) {
        case kScanLeft:
        case kScanShiftTab:
            if (p >= kGridColumnHeight) p -= kGridColumnHeight;
            break;
        case kScanRight:
            // The last column holds just cells 114 to 127, so Right from 110 gives 129, which the
            // clamp at the end turns into 127.
            if (p < kLastColumnStart) p += kGridColumnHeight;
            break;
        case kScanUp: p = p == 0 ? kLastCell : p - 1; break;
        case kScanDown: p = p == kLastCell ? 0 : p + 1; break;
        case kScanHome: p = 0; break;
        case kScanEnd: p = kLastCell; break;
        default: ++p; break;
        }
    } else if (lastKey == kKeyTab) {
        if (p < kLastColumnStart) p += kGridColumnHeight;
    } else {
        ++p;
    }
    return std::clamp(p, 0, kLastCell);
}

std::string rightAligned(int value, int width) {
    std::string text = std::to_string(value);
    // The size test also keeps the unsigned subtraction from wrapping; longer text is returned
    // uncut.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

void askOnQuestionRow(const std::string& text) {
    gotoXY(2, kGridQuestionRow);
    clearToEndOfLine();
    writeText(text);
}
