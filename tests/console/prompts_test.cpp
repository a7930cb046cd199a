/*
 * Checks the yes/no questions, the exit popup, the choice of listing output and the press-a-key
 * prompts. Each test scripts its keys, calls the prompt and then looks at lastKey, the echoed
 * character or the cursor. Loops over cases start the terminal afresh for each case, so no
 * leftover key or cursor position reaches the next one. The exit question closes its popup before
 * it returns, so its look is checked in the last presented picture.
 */
#include "console/prompts.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/screen.h"
#include "platform/speaker.h"
#include "support/console/headless.h"

namespace {

class PromptsTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless(); }
};

TEST_F(PromptsTest, AskYesNoDefault) {
    // Keys that are no answer, such as q, F1 and x, are passed over. Enter gives the default, and
    // Esc shows N but stays Esc in lastKey, so a caller can tell it from a plain no.
    struct {
        const char* keys;
        uint8_t lastKey;
        char shown;
    } cases[] = {
        {"{Enter}", 'N', 'N'}, {"y", 'Y', 'Y'}, {"{Esc}", kKeyEsc, 'N'}, {"q{F1}n", 'N', 'N'}, {"x{Enter}", 'N', 'N'},
    };
    for (auto c : cases) {
        startHeadless(c.keys);
        gotoXY(40, 5);
        askYesNoDefault('N');
        EXPECT_EQ(lastKey, c.lastKey) << c.keys;
        EXPECT_EQ(cellChar(40, 5), c.shown) << c.keys;
        EXPECT_EQ(whereX(), 41) << c.keys;
    }
    startHeadless("{Enter}");
    askYesNoDefault('Y');
    EXPECT_EQ(lastKey, 'Y');
    EXPECT_EQ(cellChar(1, 1), 'Y');
}

TEST_F(PromptsTest, AskYesNoWaitsForAnAnswer) {
    // There is no default here, so Enter is passed over like q and the y ends the question.
    pressKeys("q{Enter}y");
    askYesNo();
    EXPECT_EQ(lastKey, 'Y');
    EXPECT_EQ(cellChar(1, 1), 'Y');
    pressKeys("{Esc}");
    askYesNo();
    EXPECT_EQ(lastKey, kKeyEsc);
    EXPECT_EQ(cellChar(2, 1), 'N');
}

TEST_F(PromptsTest, AskExitShowsTheQuestionWithTheCursorOnTheDefault) {
    pressKeys("n");
    setWorkWindow();
    askExit("Program");
    const ScreenImage& shown = headless().lastPresented;   // as the answer was read
    std::string row;
    for (int column = 21; column <= 59; ++column) row += static_cast<char>(shown.cells[11][column - 1].character);
    EXPECT_EQ(row, "  Do you want to Exit this Program? N  ");
    // The row starts at column 21 and the N stands 36 characters further on: 21 + 36 = 57.
    EXPECT_EQ(shown.cursorColumn, 57);
    EXPECT_EQ(shown.cursorRow, 12);
    EXPECT_TRUE(shown.cursorVisible);
    EXPECT_EQ(shown.cells[11][20].attribute, 0x74);
    EXPECT_EQ(shown.cells[9][19].character, 0xC9);
    EXPECT_EQ(speaker.tonesRequested, 1);
}

TEST_F(PromptsTest, AskExitIsYesOnlyForY) {
    struct {
        const char* keys;
        bool yes;
    } cases[] = {
        {"y", true}, {"Y", true}, {"n", false}, {"x", false}, {"{Enter}", false},
        {"{Esc}", false}, {"{BS}y", true}, {"{F1}{Up}", false},
    };
    for (auto c : cases) {
        startHeadless(c.keys);
        editor.upcaseKeys = false;
        EXPECT_EQ(askExit("Program"), c.yes) << c.keys;
        // An empty script proves that the backspace in {BS}y and the F1 in {F1}{Up} did not end
        // the question.
        EXPECT_TRUE(headless().script.empty()) << c.keys;
    }
}

TEST_F(PromptsTest, AskExitPutsEverythingBack) {
    for (int row = 1; row <= 25; ++row) writeAt(1, row, 3, 1, std::string(80, static_cast<char>('a' + row)));
    std::string before[25];
    for (int row = 1; row <= 25; ++row) before[row - 1] = screenRow(row);
    setWorkWindow();
    textColour(11);
    gotoXY(30, 17);
    hideCursor();
    console.frameColour = 6;
    pressKeys("n");
    askExit("Program");
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(screenRow(row), before[row - 1]) << "row " << row;
    EXPECT_EQ(cellAttr(20, 10), 0x13);
    EXPECT_EQ(console.attribute & 0x0F, 11);
    EXPECT_EQ(console.frameColour, 6);
    EXPECT_TRUE(editor.stayInFullField);
    EXPECT_FALSE(cursorShown());
    EXPECT_EQ(console.window.left, 1);   // the whole screen: callers set their own window
    // The work window starts at column 2 and row 2, so its position 30,17 is 31,18 on the screen.
    // The cursor stays there although the window is now the whole screen.
    EXPECT_EQ(console.screen.cursorColumn, 31);
    EXPECT_EQ(console.screen.cursorRow, 18);
}

TEST_F(PromptsTest, AskListingSink) {
    struct {
        const char* keys;
        ListingSink sink;
        uint8_t lastKey;
    } cases[] = {
        {"{Enter}", ListingSink::Screen, 'N'}, {"y", ListingSink::Printer, 'Y'}, {"{Esc}", ListingSink::Screen, kKeyEsc},
    };
    for (auto c : cases) {
        startHeadless(c.keys);
        // Starts from Printer, so that a result of Screen must have been set by the call.
        listingSink = ListingSink::Printer;
        askListingSink();
        EXPECT_EQ(listingSink, c.sink) << c.keys;
        EXPECT_EQ(lastKey, c.lastKey) << c.keys;
        EXPECT_EQ(textAt(1, 2, 27), std::string(" Send Listing to Printer? ") + (c.sink == ListingSink::Printer ? 'Y' : 'N'));
    }
}

TEST_F(PromptsTest, PressAnyKeyPrompts) {
    pressKeys("{Esc}x");
    pressAnyKeyOrEsc();
    EXPECT_EQ(lastKey, kKeyEsc);
    EXPECT_EQ(textAt(1, 2, 41), " Press any key to Continue or ESC to Exit");
    pressAnyKeyToExit();
    EXPECT_EQ(lastKey, 'X');
    EXPECT_EQ(textAt(1, 3, 22), " Press any key to Exit");
}

}  // namespace
