#include "console/popup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/screen.h"
#include "support/console/headless.h"

namespace {

using Cells = std::array<std::array<ScreenCell, kScreenColumns>, kScreenRows>;

Cells cellsNow() {
    Cells cells;
    for (int row = 0; row < kScreenRows; ++row)
        for (int column = 0; column < kScreenColumns; ++column) cells[row][column] = screenImage().cells[row][column];
    return cells;
}

bool sameCells(const Cells& a, const Cells& b) {
    for (int row = 0; row < kScreenRows; ++row)
        for (int column = 0; column < kScreenColumns; ++column)
            if (a[row][column].character != b[row][column].character ||
                a[row][column].attribute != b[row][column].attribute)
                return false;
    return true;
}

// A screen where every cell differs from its neighbours in character and attribute.
void fillPattern() {
    for (int row = 0; row < kScreenRows; ++row)
        for (int column = 0; column < kScreenColumns; ++column)
            putCell(column + 1, row + 1, ScreenCell{static_cast<uint8_t>(row * 80 + column),
                                                    static_cast<uint8_t>(row * 7 + column)});
}

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless(); }
};

TEST_F(PopupTest, PopupOverAWindowThatScrolledPutsBackWhatWasShown) {
    fillPattern();
    setWindow(5, 3, 70, 20);
    gotoXY(1, 18);
    for (int line = 0; line < 7; ++line) writeLine("line " + std::to_string(line));  // the window scrolls
    Cells shown;  // read cell by cell, so that the rows stay as the scrolling left them
    for (int row = 0; row < kScreenRows; ++row)
        for (int column = 0; column < kScreenColumns; ++column)
            shown[row][column] = ScreenCell{cellChar(column + 1, row + 1), cellAttr(column + 1, row + 1)};
    openPopup(2, 8, 40, 15);  // across the window's left edge
    closePopup();
    EXPECT_TRUE(sameCells(cellsNow(), shown));
    EXPECT_EQ(textAt(5, 19, 6), "line 6");
}

TEST_F(PopupTest, NestedPopupsPutBackExactlyWhatTheyCovered) {
    fillPattern();
    Cells start = cellsNow();
    textBackground(7);
    openPopup(19, 10, 61, 14);
    EXPECT_EQ(console.window.left, 20);
    EXPECT_EQ(console.window.bottom, 13);
    EXPECT_EQ(textAt(19, 10, 2), "\xC9\xCD");
    EXPECT_EQ(textAt(20, 11, 41), std::string(41, ' '));
    writeText("inside");
    Cells withFirst = cellsNow();

    openPopup(1, 20, 80, 25);   // touching the screen's edges
    EXPECT_EQ(popupStack.used, 2 * 43 * 5 + 6 + 2 * 80 * 6 + 6);
    closePopup();
    EXPECT_TRUE(sameCells(cellsNow(), withFirst));
    EXPECT_EQ(console.window.left, 20);   // the window is the first popup's interior again
    EXPECT_EQ(console.window.top, 11);

    closePopup();
    EXPECT_TRUE(sameCells(cellsNow(), start));
    EXPECT_EQ(console.window.left, 1);
    EXPECT_EQ(console.window.bottom, 25);
    EXPECT_EQ(popupStack.used, 0);
    closePopup();   // nothing open: only the whole screen as window
    EXPECT_TRUE(sameCells(cellsNow(), start));
}

// When the stack has no room the popup is still shown; it cannot be put back, but the ones
// below it still come back exactly.
TEST_F(PopupTest, APopupThatDoesNotFitOnTheStackIsShownButNotSaved) {
    fillPattern();
    Cells start = cellsNow();
    openPopup(1, 1, 80, 25);        // 4006 bytes
    openPopup(1, 1, 80, 25);        // 8012
    EXPECT_EQ(popupStack.used, 8012);
    openPopup(1, 1, 80, 25);        // would need 12018: no room
    EXPECT_EQ(popupStack.used, 8012);
    EXPECT_EQ(console.window.left, 2);
    writeText("third");
    closePopup();
    EXPECT_EQ(textAt(2, 2, 5), "third");   // left as it is
    EXPECT_EQ(console.window.left, 2);
    closePopup();
    closePopup();
    EXPECT_TRUE(sameCells(cellsNow(), start));
}

}  // namespace
