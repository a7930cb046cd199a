#include "console/messages.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/screen.h"
#include "platform/speaker.h"
#include "support/console/headless.h"

namespace {

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless(); }
};

TEST_F(MessagesTest, StatusRowWithContextInMagentaOnLightGrey) {
    setWorkWindow();
    textColour(10);
    textBackground(1);
    gotoXY(5, 6);
    writeAt(70, 25, 15, 4, "old text");
    // The fixed text takes 20 columns, so the context starts at column 21, and its own 20
    // characters leave 40 blanks up to column 80. In the attributes 0x70 is black on light grey
    // and 0x75 has magenta (5) on the same background.
    showStatusLine("List TS-10 Sequences");
    EXPECT_EQ(screenRow(25), " Press ESC to Exit  List TS-10 Sequences" + std::string(40, ' '));
    EXPECT_EQ(cellAttr(1, 25), 0x70);
    EXPECT_EQ(cellAttr(21, 25), 0x75);
    EXPECT_EQ(cellAttr(80, 25), 0x75);
    EXPECT_EQ(console.attribute, 0x1A);
    EXPECT_EQ(whereX(), 5);
    EXPECT_EQ(whereY(), 6);

    startHeadless("", false);   // monochrome: no magenta
    showStatusLine("Setup");
    EXPECT_EQ(cellAttr(21, 25), 0x70);
}

TEST_F(MessagesTest, AContextTooLongForTheRowIsCutInsteadOfScrollingTheScreen) {
    writeAt(1, 1, 7, 0, "top row");
    // Only 80 - 20 = 60 of the 70 characters fit. Writing on past the end of the last row would
    // scroll, and the marker in row 1 would then be lost.
    showStatusLine(std::string(70, 'x'));
    EXPECT_EQ(screenRow(25), " Press ESC to Exit  " + std::string(60, 'x'));
    EXPECT_EQ(textAt(1, 1, 7), "top row");
}

// The inside of the message popup as painted while it waits for its key.
std::string shownRow(int row) {
    const ScreenImage& shown = headless().lastPresented;
    std::string text;
    // Screen rows and columns count from 1, the cells array from 0. Columns 20 to 60 are the 41
    // inside the frame.
    for (int column = 20; column <= 60; ++column) text += static_cast<char>(shown.cells[row - 1][column - 1].character);
    return text;
}

TEST_F(MessagesTest, MessageTextOnTheFirstInnerRowAndThePromptOnTheThird) {
    pressKeys("x");
    setWorkWindow();
    std::string forty(40, 'M');
    showMessage(forty);
    const ScreenImage& shown = headless().lastPresented;
    EXPECT_EQ(shownRow(11), " " + forty);
    EXPECT_EQ(shownRow(12), std::string(41, ' '));
    EXPECT_EQ(shownRow(13), "       Press any key to Continue         ");
    EXPECT_EQ(shown.cells[9][18].character, 0xC9);
    EXPECT_EQ(shown.cells[10][19].attribute, 0x74);   // red on light grey
    EXPECT_EQ(shown.cells[9][18].attribute & 0x0F, 0);   // black frame
    EXPECT_EQ(speaker.tonesRequested, 1);
}

// `length` characters of a row of the screen as painted while the popup waits for its key.
std::string presentedText(int column, int row, int length) {
    const ScreenImage& shown = headless().lastPresented;
    std::string text;
    for (int c = column; c < column + length; ++c) text += static_cast<char>(shown.cells[row - 1][c - 1].character);
    return text;
}

// A longer text widens the popup around the same middle before any row is broken; the
// frame stays inside the work window.
TEST_F(MessagesTest, ALongerMessageWidensThePopupBeforeBreakingARow) {
    pressKeys("x");
    const std::string text = "Error - Can't write /home/someone/midi/SONGBOOK.EFT: Permission denied";
    showMessage(text);   // 70 characters: one row of a popup 72 wide inside, a blank each side
    EXPECT_EQ(presentedText(4, 10, 1), "\xC9");
    EXPECT_EQ(presentedText(77, 10, 1), "\xBB");
    EXPECT_EQ(presentedText(5, 11, 72), " " + text + " ");
    EXPECT_EQ(presentedText(5, 12, 72), std::string(72, ' '));
    EXPECT_EQ(presentedText(5, 13, 72), std::string(15, ' ') + "       Press any key to Continue" + std::string(25, ' '));
    EXPECT_EQ(presentedText(4, 14, 1), "\xC8");
}

// A folder's name in UTF-8 shows its characters, and the popup is as wide as they are.
TEST_F(MessagesTest, AMessageInUtf8ShowsItsCharacters) {
    pressKeys("x");
    showMessage("Error - Can't read the folder /home/me/M\xC3\xBCsik f\xC3\xBCr Caf\xC3\xA9s/: No such file");
    EXPECT_EQ(presentedText(5, 11, 71), " Error - Can't read the folder /home/me/M\x81sik f\x81r Caf\x82s/: No such file ");
    EXPECT_EQ(presentedText(4, 11, 1), "\xBA");
    EXPECT_EQ(presentedText(76, 11, 1), "\xBA");
}

// Past the width of the work window a text is broken at blanks, each row one blank in from the
// frame, and the popup grows down by a row for each further row.
TEST_F(MessagesTest, AMessageWiderThanTheWindowBreaksAtBlanksAndGrowsInHeight) {
    pressKeys("x");
    const std::string first = "Error - the file /home/someone/a long folder of many songs/MY FAVOURITE";
    const std::string second = "SONGBOOK OF THE YEAR.MID could not be read as a Standard Midi File by the";
    showMessage(first + " " + second + " program");
    EXPECT_EQ(presentedText(2, 10, 1), "\xC9");
    EXPECT_EQ(presentedText(79, 10, 1), "\xBB");
    EXPECT_EQ(presentedText(3, 11, 76), " " + first + "    ");
    EXPECT_EQ(presentedText(3, 12, 76), " " + second + "  ");
    EXPECT_EQ(presentedText(3, 13, 76), " program" + std::string(68, ' '));
    EXPECT_EQ(presentedText(3, 14, 76), std::string(76, ' '));
    EXPECT_EQ(presentedText(3, 15, 49), std::string(17, ' ') + "       Press any key to Continue");
    EXPECT_EQ(presentedText(2, 16, 1), "\xC8");
}

// So many rows that the popup would pass the work window's bottom: it moves up, and a text of
// more rows than the window holds keeps those that fit.
TEST_F(MessagesTest, AMessageOfManyRowsStaysInsideTheWorkWindow) {
    std::string words;
    for (int n = 0; n < 400; ++n) words += "word" + std::to_string(n % 10) + " ";
    pressKeys("x");
    showMessage(words);
    EXPECT_EQ(presentedText(2, 2, 1), "\xC9");
    EXPECT_EQ(presentedText(2, 24, 1), "\xC8");
    EXPECT_EQ(presentedText(3, 3, 8), " word0 w");
    EXPECT_EQ(presentedText(3, 21, 5), " word");   // the 19th row of the text
    EXPECT_EQ(presentedText(3, 23, 49).substr(17), "       Press any key to Continue");
}

TEST_F(MessagesTest, AfterTheMessageTheScreenIsAsBeforeAndLastKeyIsABlank) {
    // Each row gets its own letter, and neighbouring rows differ in colour, so a row put back in
    // the wrong place is noticed.
    for (int row = 1; row <= 25; ++row) writeAt(1, row, static_cast<uint8_t>(row % 16), 1, std::string(80, static_cast<char>('A' + row)));
    std::string rowsBefore[25];
    uint8_t attributesBefore[25];
    for (int row = 1; row <= 25; ++row) {
        rowsBefore[row - 1] = screenRow(row);
        attributesBefore[row - 1] = cellAttr(19, row);
    }
    setWorkWindow();
    textColour(11);
    gotoXY(10, 3);
    pressKeys("{Esc}");
    console.frameColour = 9;
    showMessage("Disk full");
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(screenRow(row), rowsBefore[row - 1]) << "row " << row;
        EXPECT_EQ(cellAttr(19, row), attributesBefore[row - 1]) << "row " << row;
    }
    // The Esc that closed the message does not reach the caller, who could take it for a wish to
    // leave.
    EXPECT_EQ(lastKey, kKeyBlank);
    EXPECT_EQ(console.attribute & 0x0F, 11);
    EXPECT_EQ(console.frameColour, 9);
    EXPECT_EQ(console.window.left, 2);
    EXPECT_EQ(console.window.bottom, 24);
    EXPECT_EQ(whereX(), 10);
    EXPECT_EQ(whereY(), 3);
}

TEST_F(MessagesTest, AnEmptyMessageShowsNothingAndReadsNoKey) {
    showMessage("");   // no key scripted: a key read would throw
    EXPECT_EQ(speaker.tonesRequested, 0);
}

}  // namespace
