/*
 * Draws frames by moving the cursor and writing line characters, with positions counted in the
 * active window. Both functions put back the attribute they change; only drawBoxedLabel puts back
 * the cursor as well.
 */
#include "console/frames.h"

#include <string>

#include "console/colours.h"
#include "console/screen.h"

namespace {
constexpr char kBoxTopLeft = '\xDA', kBoxTopRight = '\xBF', kBoxBottomLeft = '\xC0', kBoxBottomRight = '\xD9';
constexpr char kBoxHorizontal = '\xC4', kBoxVertical = '\xB3';
constexpr char kDoubleTopLeft = '\xC9', kDoubleTopRight = '\xBB', kDoubleBottomLeft = '\xC8',
               kDoubleBottomRight = '\xBC', kDoubleHorizontal = '\xCD', kDoubleVertical = '\xBA';
}  // namespace

// gotoXY ignores targets outside the window, so all three rows must fit in it. The box is two
// columns wider than the label: five characters at column 10 cover columns 10 to 16.
void drawBoxedLabel(uint8_t colourCode, std::string_view label) {
    int x = whereX(), y = whereY();
    std::string line(label.size(), kBoxHorizontal);
    writeText(std::string(1, kBoxTopLeft) + line + kBoxTopRight);
    gotoXY(x, y + 1);
    writeText(std::string(1, kBoxVertical));
    uint8_t boxAttribute = console.attribute;
    setColour(colourCode);
    writeText(label);
    console.attribute = boxAttribute;
    writeText(std::string(1, kBoxVertical));
    gotoXY(x, y + 2);
    writeText(std::string(1, kBoxBottomLeft) + line + kBoxBottomRight);
    gotoXY(x, y);
}

void drawDoubleFrame(int left, int top, int right, int bottom) {
    uint8_t saved = console.attribute;
    textColour(console.colourDisplay ? console.frameColour : kWhite);
    // Columns between the corners: 19 and 61 give 41. Without the test, a negative count would
    // become a huge string size.
    std::string line(right > left + 1 ? right - left - 1 : 0, kDoubleHorizontal);
    gotoXY(left, top);
    writeText(std::string(1, kDoubleTopLeft) + line + kDoubleTopRight);
    for (int row = top + 1; row < bottom; ++row) {
        gotoXY(left, row);
        writeText(std::string(1, kDoubleVertical));
        gotoXY(right, row);
        writeText(std::string(1, kDoubleVertical));
    }
    gotoXY(left, bottom);
    writeText(std::string(1, kDoubleBottomLeft) + line + kDoubleBottomRight);
    console.attribute = saved;
}
