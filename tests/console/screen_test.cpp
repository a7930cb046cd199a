/*
 * Checks the text console: attributes, windows, cursor, scrolling, frames and the moment the
 * terminal is painted. The tests share the global console state, which startHeadless sets up anew
 * before each of them. Drawing calls change the screen's cells, which textAt and cellAttr read by
 * screen position counted from 1, while gotoXY, whereX and whereY count from the corner of the
 * current window. In the work window, whose corner is at 2,2, the two therefore differ by one.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include "console/frames.h"
#include "console/popup.h"
#include "support/console/headless.h"

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless(); }
};

// On a colour display the code's low four bits are the foreground and 128 is blink: 142 is 128 +
// 14, on blue 0x9E. On monochrome the bright codes here become 15 and the dark ones 7, with blink
// kept, so 128 + 4 gives 0x97.
TEST_F(ScreenTest, SetColourOnColourAndMonochromeDisplays) {
    struct {
        bool colour;
        uint8_t code;
        uint8_t attribute;   // on a blue background
    } cases[] = {
        {true, 142, 0x9E},  {true, 10, 0x1A},  {true, 2, 0x12},  {true, 0x8F, 0x9F},
        {false, 142, 0x9F}, {false, 10, 0x1F}, {false, 2, 0x17}, {false, 128 + 4, 0x97},
    };
    for (auto c : cases) {
        startHeadless("", c.colour);
        textBackground(1);
        textColour(0x80 | 3);   // blink set before: setColour decides it anew
        setColour(c.code);
        EXPECT_EQ(console.attribute, c.attribute) << "colour " << c.colour << " code " << int(c.code);
    }
}

TEST_F(ScreenTest, PlainAttributeOperations) {
    textBackground(1);
    textColour(14);
    EXPECT_EQ(console.attribute, 0x1E);
    lowVideo();
    EXPECT_EQ(console.attribute, 0x16);
    highVideo();
    EXPECT_EQ(console.attribute, 0x1E);
    // 20 is 16 + 4: foreground 4 with the blink bit, which on background 1 makes 0x94.
    textColour(20);   // above 15: blink as well
    EXPECT_EQ(console.attribute, 0x94);
    // 15 is cut to 7, and the blink bit set before survives: 0x80 + 0x70 + 4 is 0xF4.
    textBackground(15);   // only 0..7 exist as backgrounds
    EXPECT_EQ(console.attribute, 0xF4);
    normalVideo();
    EXPECT_EQ(console.attribute, 0x07);
}

TEST_F(ScreenTest, TextFillingAWindowRowTakesOneRowBeforeALineBreak) {
    setWindow(1, 1, 10, 3);
    writeText("ABCDEFGHIJ");
    // The cursor waits on the last column once the row is full; the wrap comes only with the next
    // character. Wrapping at once would make newLine leave an empty row.
    EXPECT_EQ(whereX(), 10);
    newLine();
    EXPECT_EQ(whereY(), 2);
    writeText("0123456789XY");   // wraps into the next row
    EXPECT_EQ(textAt(1, 1, 11), "ABCDEFGHIJ ");
    EXPECT_EQ(textAt(1, 2, 10), "0123456789");
    EXPECT_EQ(textAt(1, 3, 3), "XY ");
    EXPECT_EQ(whereX(), 3);
    EXPECT_EQ(whereY(), 3);
}

TEST_F(ScreenTest, WritingPastTheBottomScrollsOnlyTheWindow) {
    writeAt(10, 5, 7, 0, "Z");
    writeAt(21, 5, 7, 0, "Z");
    writeAt(11, 8, 7, 0, "Z");
    setWindow(11, 5, 20, 7);
    textBackground(1);
    // The line ends after "three" and "four" each scroll the three rows once, so "one" and "two"
    // are gone and the last row is blank. The Z cells just outside the window must not move.
    for (const char* line : {"one", "two", "three", "four"}) writeLine(line);
    EXPECT_EQ(textAt(10, 5, 12), "Zthree     Z");
    EXPECT_EQ(textAt(11, 6, 10), "four      ");
    EXPECT_EQ(textAt(11, 7, 10), "          ");
    EXPECT_EQ(cellAttr(11, 7), 0x17);   // the new row in the current colours
    EXPECT_EQ(textAt(11, 8, 1), "Z");
    EXPECT_EQ(whereY(), 3);
}

// A window that scrolls many times over keeps its rows in their order, whatever reads them:
// the cells, the painted screen, writes beside it and across its edges once another window
// is in use, and a popup that covers them.
TEST_F(ScreenTest, ManyScrollsKeepEveryRowInItsPlace) {
    writeAt(10, 5, 7, 0, "L");
    writeAt(21, 6, 7, 0, "R");
    SavedWindow whole = saveWindowAndGoto(1, 1);
    setWindow(11, 5, 20, 7);
    for (int n = 1; n <= 100; ++n) writeLine("line " + std::to_string(n));
    writeText("end");
    const std::string rows[] = {"Lline 99     ", " line 100  R ", " end         "};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(textAt(10, 5 + i, 13), rows[i]) << i;
    // The pause makes the terminal paint, so that lastPresented holds the scrolled rows.
    pauseMs(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rowOf(headless().lastPresented, 5 + i).substr(9, 13), rows[i]) << i;

    // The whole screen is the window again, after restoreWindow and after setWindow: a text
    // across the scrolled window's edges.
    const auto writeAcross = [](int row, const std::string& text) {
        gotoXY(9, row);
        writeText(text);
        EXPECT_EQ(textAt(9, row, 14), text);
    };
    writeLine("");
    restoreWindow(whole);
    writeAcross(6, "abcdefghijklmn");
    EXPECT_EQ(textAt(10, 5, 13), "Lline 100    ");
    EXPECT_EQ(textAt(10, 7, 13), "             ");
    setWindow(11, 5, 20, 7);
    gotoXY(1, 3);
    writeLine("x");
    writeLine("y");
    setFullScreenWindow();
    writeAcross(5, "ABCDEFGHIJKLMN");
    // Only columns 11 to 20 scrolled, so "b" and "mn" are still there from the text written across
    // this row, around the "y" that came up from below.
    EXPECT_EQ(textAt(10, 6, 13), "by         mn");
    EXPECT_EQ(textAt(10, 7, 13), "             ");

    // A popup over the scrolled rows puts back exactly what it covered.
    setWindow(11, 5, 20, 7);
    for (int n = 1; n <= 7; ++n) writeLine("more " + std::to_string(n));
    std::string before[3];
    for (int i = 0; i < 3; ++i) before[i] = textAt(10, 5 + i, 13);
    EXPECT_EQ(before[1], "bmore 7    mn");
    // Covers columns 8 to 16 only, so the popup's edge runs through the middle of the scrolled
    // rows.
    openPopup(8, 4, 16, 8);
    closePopup();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(textAt(10, 5 + i, 13), before[i]) << i;
}

TEST_F(ScreenTest, CursorPositionsAreRelativeToTheWindow) {
    setWorkWindow();
    EXPECT_EQ(console.screen.cursorColumn, 2);
    gotoXY(5, 3);
    EXPECT_EQ(console.screen.cursorColumn, 6);
    EXPECT_EQ(console.screen.cursorRow, 4);
    gotoXY(79, 3);   // outside the 78 columns: ignored
    // The work window has 23 rows, screen rows 2 to 24, so row 24 is ignored as well.
    gotoXY(1, 24);
    EXPECT_EQ(whereX(), 5);
    EXPECT_EQ(whereY(), 3);
    gotoColumn(31);
    EXPECT_EQ(whereX(), 31);
    setWindow(0, 1, 80, 25);   // not on the screen: ignored
    EXPECT_EQ(console.window.left, 2);
}

TEST_F(ScreenTest, ClearingUsesTheCurrentColoursAndKeepsTheCursor) {
    setWorkWindow();
    textBackground(1);
    clearWindow();
    writeAt(1, 10, 7, 0, "X");
    gotoXY(1, 17);
    writeText("abc");
    textBackground(4);
    // Window row 17 is screen row 18; clearing from the second column keeps the "a" and stops at
    // column 79, the window's right edge.
    gotoXY(2, 17);
    clearToEndOfLine();
    EXPECT_EQ(textAt(2, 18, 5), "a    ");
    EXPECT_EQ(cellAttr(3, 18), 0x47);
    EXPECT_EQ(cellAttr(79, 18), 0x47);
    EXPECT_EQ(cellAttr(80, 18), 0x07);   // outside the window
    gotoXY(30, 20);
    clearToBottom();
    EXPECT_EQ(whereX(), 30);
    EXPECT_EQ(whereY(), 20);
    EXPECT_EQ(cellAttr(2, 20), 0x17);
    // Column 2 is left of the cursor and is cleared too: clearToBottom takes the cursor's whole
    // row and those below it, and leaves the row above blue.
    EXPECT_EQ(cellAttr(2, 21), 0x47);
    EXPECT_EQ(cellAttr(79, 24), 0x47);
    EXPECT_EQ(textAt(1, 10, 1), "X");
}

TEST_F(ScreenTest, WriteAtLeavesWindowCursorAndAttributeAlone) {
    setWorkWindow();
    textColour(10);
    textBackground(1);
    gotoXY(3, 4);
    writeAt(1, 25, 0, 7, "status");
    EXPECT_EQ(textAt(1, 25, 6), "status");
    EXPECT_EQ(cellAttr(1, 25), 0x70);
    EXPECT_EQ(console.attribute, 0x1A);
    EXPECT_EQ(whereX(), 3);
    EXPECT_EQ(whereY(), 4);
    EXPECT_EQ(console.window.left, 2);
    writeAt(75, 25, 7, 0, "ABCDEF");   // ends in the bottom right corner without scrolling
    EXPECT_EQ(textAt(75, 25, 6), "ABCDEF");
    // A scroll would have carried "status" up into this row.
    EXPECT_EQ(textAt(1, 24, 6), std::string(6, ' '));
}

TEST_F(ScreenTest, BoxedLabelAroundTheLabelAtTheCursor) {
    setWorkWindow();
    textColour(2);
    gotoXY(7, 2);
    // The box starts at the cursor, window 7,2 or screen 8,3, and is two columns wider than the
    // label. Its frame takes the current colour and the label the colour passed in; the cursor
    // then returns to where it was.
    drawBoxedLabel(10, " F1 ");
    EXPECT_EQ(textAt(8, 3, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(textAt(8, 4, 6), "\xB3 F1 \xB3");
    EXPECT_EQ(textAt(8, 5, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(cellAttr(8, 4) & 0x0F, 2);
    EXPECT_EQ(cellAttr(9, 4) & 0x0F, 10);
    EXPECT_EQ(cellAttr(13, 4) & 0x0F, 2);
    EXPECT_EQ(whereX(), 7);
    EXPECT_EQ(whereY(), 2);
    gotoXY(30, 10);
    drawBoxedLabel(10, "");   // an empty label: a box two columns wide
    EXPECT_EQ(textAt(31, 11, 3), "\xDA\xBF ");
    EXPECT_EQ(textAt(31, 12, 3), "\xB3\xB3 ");
    EXPECT_EQ(textAt(31, 13, 3), "\xC0\xD9 ");
}

TEST_F(ScreenTest, DoubleFrameInFrameColourOrWhiteOnMonochrome) {
    for (bool colour : {true, false}) {
        startHeadless("", colour);
        console.frameColour = 4;
        textColour(10);
        drawDoubleFrame(5, 5, 8, 7);
        EXPECT_EQ(textAt(5, 5, 4), "\xC9\xCD\xCD\xBB");
        EXPECT_EQ(textAt(5, 6, 4), "\xBA  \xBA");
        EXPECT_EQ(textAt(5, 7, 4), "\xC8\xCD\xCD\xBC");
        // On monochrome the frame is bright white, 15, not the 7 that setColour makes of colour 4.
        // The text attribute comes back unchanged either way.
        EXPECT_EQ(cellAttr(8, 7) & 0x0F, colour ? 4 : 15);
        EXPECT_EQ(console.attribute, 0x0A);
    }
}

TEST_F(ScreenTest, TheTerminalIsPaintedOnlyWhenTheProgramWaits) {
    HeadlessTerminal& t = headless();
    int before = t.presents;
    writeText("hello");
    // Writing changes only the cells; the wait in pauseMs paints them, and only if something
    // changed since the last paint.
    EXPECT_EQ(t.presents, before);
    pauseMs(5);
    EXPECT_EQ(t.presents, before + 1);
    EXPECT_EQ(t.lastPresented.cells[0][0].character, 'h');
    EXPECT_EQ(t.now, 5);
    pauseMs(5);   // nothing new to paint
    EXPECT_EQ(t.presents, before + 1);
}

}  // namespace
