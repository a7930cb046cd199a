/*
 * Checks that a terminal with nobody at it lets pauses pass on its own clock and turns a key read
 * into a program exit.
 */
#include "platform/terminal_unseen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ScreenImage imageWithCursorRow(int row, const std::string& text) {
    ScreenImage image;
    // Rows count from 1, cells from 0; the cast keeps 0xDD at 221 where char is signed.
    for (size_t c = 0; c < text.size(); ++c) image.cells[row - 1][c].character = static_cast<uint8_t>(text[c]);
    image.cursorRow = row;
    image.cursorColumn = static_cast<int>(text.size()) + 1;
    return image;
}

TEST(UnseenTerminalTest, NoKeyIsEverWaitingAndPausesCostNothing) {
    UnseenTerminal terminal("ts10conv");
    EXPECT_FALSE(terminal.keyWaiting());
    const int64_t before = terminal.nowMs();
    terminal.pause(3000);
    EXPECT_EQ(terminal.nowMs() - before, 3000);  // on its own clock, at once
}

TEST(UnseenTerminalTest, AKeyReadNamesTheQuestionAndEndsTheProgram) {
    UnseenTerminal terminal("ts10conv");
    terminal.present(imageWithCursorRow(12, "\xDD Overwrite Existing File? "));
    // The message quotes the cursor row without its leading 0xDD and outer blanks; the pattern is
    // a regex, hence the escaped "?".
    EXPECT_EXIT(terminal.readKey(), ::testing::ExitedWithCode(kUnseenKeyReadStatus),
                "ts10conv: the program waits for a key at \"Overwrite Existing File\\?\", but nobody can answer here");
}

}  // namespace
