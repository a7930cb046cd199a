/*
 * Shifts work-window positions, which count from 1, by the window's corner: with left and top at
 * 2, column 1, row 3 is screen column 2, row 4.
 */
#include "support/console/work_window.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "console/screen.h"
#include "support/console/headless.h"

std::string workText(int column, int row, int length) {
    return textAt(column + kWorkWindow.left - 1, row + kWorkWindow.top - 1, length);
}

int workColour(int column, int row) {
    return cellAttr(column + kWorkWindow.left - 1, row + kWorkWindow.top - 1) & 0x0F;
}

void runUntilKeysRunOut(void (*screen)()) {
    EXPECT_THROW(screen(), std::runtime_error) << "the screen ended before its keys ran out";
}
