/*
 * Drives the shell's screens, menu, start-up and exit on a headless console and checks them cell
 * by cell. A test scripts its keys, calls a blocking function such as runMainMenu or runProgram,
 * then looks at the final screen, at the images kept for the key reads, or at counters. Reads
 * count from 0, so the order of the keys decides which image holds a popup. Scripts that enter the
 * menu end with Esc and "y" to leave it; the batch and SIGTERM tests end without keys. Shell and
 * settings are globals, so the fixture resets the shell around each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "app/shell/exit_screen.h"
#include "app/shell/screen_frame.h"
#include "app/shell/main_functions.h"
#include "app/shell/main_menu.h"
#include "app/shell/startup.h"
#include "console/keys.h"
#include "console/screen.h"
#include "platform/file_io.h"
#include "platform/termination.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "app/shell/shell_reset.h"

namespace {

// The work window is columns 2 to 79, between the frame's edges in columns 1 and 80: 78 cells.
const std::string kBlankWork(78, ' ');

// Starts with a colour display and no keys. A test that needs another display or a new script
// calls startHeadless again, which replaces the console but is no substitute for resetShell.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetShell();
        startHeadless();
    }
    void TearDown() override {
        resetShell();
    }
};

// The text inside the work window of a screen row.
std::string work(const std::string& row) { return row.substr(1, 78); }

// An attribute holds the background in its high digit and the foreground in its low one: 0x17 is
// light grey on blue. Row 1 must fill the whole width: 25 characters of title and version, then 55
// blanks, make 80.
TEST_F(ShellTest, ScreenFrameOnAColourDisplay) {
    drawScreenFrame();
    EXPECT_EQ(screenRow(1), "  TS10 \x1B\x1A Brisane  1.0.9." + std::string(55, ' '));
    EXPECT_EQ(cellAttr(3, 1), 0x71);    // blue on light grey
    EXPECT_EQ(cellAttr(21, 1), 0x75);   // the version in magenta
    EXPECT_EQ(cellAttr(80, 1), 0x71);
    // The first, a middle and the last row of the work window stand for the rest; the frame's
    // edges share the window's colours.
    for (int row : {2, 13, 24}) {
        EXPECT_EQ(screenRow(row), "\xDD" + kBlankWork + "\xDE") << row;
        EXPECT_EQ(cellAttr(1, row), 0x17);
        EXPECT_EQ(cellAttr(40, row), 0x17);
        EXPECT_EQ(cellAttr(80, row), 0x17);
    }
    EXPECT_EQ(screenRow(25), " Press ESC to Exit  " + std::string(60, ' '));
    EXPECT_EQ(cellAttr(2, 25), 0x70);
    EXPECT_EQ(cellAttr(80, 25), 0x70);
    EXPECT_EQ(console.window.left, 2);
    EXPECT_EQ(console.window.bottom, 24);
    // The mask keeps the background bits only, so the current text colour may change without
    // failing this; the background has to be blue.
    EXPECT_EQ(console.attribute & 0x70, 0x10);
}

TEST_F(ShellTest, ScreenFrameOnAMonochromeDisplay) {
    // The second argument replaces the colour display from SetUp with a monochrome one, so this
    // must come before the drawing.
    startHeadless("", false);
    drawScreenFrame();
    EXPECT_EQ(screenRow(1), "  TS10 \x1B\x1A Brisane" + std::string(63, ' '));   // no version in magenta
    EXPECT_EQ(cellAttr(3, 1), 0x70);
    EXPECT_EQ(cellAttr(1, 2), 0x07);
    EXPECT_EQ(cellAttr(40, 12), 0x07);
}

TEST_F(ShellTest, TitleScreen) {
    drawScreenFrame();
    drawTitleScreen();
    // An index into work() is two less than the screen column: index 16 is column 18, the cell
    // whose colour is checked below.
    EXPECT_EQ(work(screenRow(9)).substr(16, 24), "TS10 \x1B\x1A Brisane Software");
    EXPECT_EQ(work(screenRow(11)).substr(17, 33), "TS10Brisane.Exe    Version 1.0.9.");
    EXPECT_EQ(work(screenRow(23)).substr(2, 74),
              "SQ80, EPS, EPS-16, VFX-SD, SD-1, ASR-10, TS-10 trademarks of Ensoniq Corp.");
    EXPECT_EQ(cellAttr(18, 9), 0x1A);
    EXPECT_FALSE(cursorShown());
}

TEST_F(ShellTest, TitleWaitsAboutFiveSecondsWithoutAKey) {
    drawScreenFrame();
    pressKeys("ab");   // pressed before the wait: dropped
    waitOnTitle();
    // The exact value holds because the clock belongs to the headless console; the test doesn't
    // wait in real time. The empty script then shows that "a" and "b" were thrown away, not left
    // for the menu to read.
    EXPECT_EQ(headless().now, 4901);
    EXPECT_TRUE(headless().script.empty());
    EXPECT_EQ(textAt(1, 25, 27), " Press any key to Continue ");
    EXPECT_EQ(cellAttr(2, 25), 0x70);
}

TEST_F(ShellTest, AKeyEndsTheTitleWaitAtOnceAndIsUsedUp) {
    pressKeys("{wait 1200}{F1}");
    waitOnTitle();
    // The key arrives at 1200, well before the wait would run out at about 4900. The small range
    // leaves room for the step in which the key is noticed.
    EXPECT_GE(headless().now, 1200);
    EXPECT_LE(headless().now, 1202);
    EXPECT_TRUE(headless().script.empty());   // both halves of the extended key are gone
}

TEST_F(ShellTest, BatchModeEndsTheTitleWaitAfterOnePause) {
    settings.batchConvert = true;
    waitOnTitle();
    // Batch mode has nobody to read the title, so one pause has to be enough, even with no key
    // scripted.
    EXPECT_EQ(headless().now, 1);
}

// Records which main-menu function ran.
int functionRuns[kLastMainFunction + 1];
// Handlers are called without arguments, so each menu number needs a function of its own to show
// which entry of the table was run.
void recordFunction1() { ++functionRuns[1]; }
void recordFunction2() { ++functionRuns[2]; }
void recordFunction3() { ++functionRuns[3]; }
void recordFunction4() { ++functionRuns[4]; }
void recordFunction5() { ++functionRuns[5]; }
void recordFunction6() { ++functionRuns[6]; }
void recordFunction7() { ++functionRuns[7]; }

// Clears the counts and puts the recorders in entries 1 to 7. Entry 8 keeps its own handler, which
// the test of the reserved function relies on. Call it before runMainMenu, and again for each
// case, or runs of an earlier key would be counted too.
void recordFunctions() {
    for (int& n : functionRuns) n = 0;
    mainFunctionHandlers[1] = recordFunction1;
    mainFunctionHandlers[2] = recordFunction2;
    mainFunctionHandlers[3] = recordFunction3;
    mainFunctionHandlers[4] = recordFunction4;
    mainFunctionHandlers[5] = recordFunction5;
    mainFunctionHandlers[6] = recordFunction6;
    mainFunctionHandlers[7] = recordFunction7;
}

TEST_F(ShellTest, MainMenuScreen) {
    drawScreenFrame();
    // Dirties the status row first, so that the check of row 25 below passes only if drawMainMenu
    // writes that row itself.
    writeAt(1, 25, 15, 4, std::string(80, '#'));
    drawMainMenu();
    EXPECT_EQ(work(screenRow(3)), "      \xDA" + std::string(28, '\xC4') + "\xBF      \xDA" + std::string(28, '\xC4') + "\xBF      ");
    EXPECT_EQ(work(screenRow(4)), "      \xB3 F1 = List TS10 Sequences   \xB3      \xB3 F5 = View TS10 Sequences   \xB3      ");
    EXPECT_EQ(work(screenRow(7)), "      \xB3 F2 = List Midi Sequences   \xB3      \xB3 F6 = View Midi Sequences   \xB3      ");
    EXPECT_EQ(work(screenRow(10)), "      \xB3 F3 = Convert TS10 to Midi  \xB3      \xB3 F7 = Setup System Options  \xB3      ");
    // Without Kalvor the place of the F8 box stays blank: 36 columns of margin and F4 box plus 42
    // blanks make the 78 of the work window.
    EXPECT_EQ(work(screenRow(13)), "      \xB3 F4 = Convert Midi to TS10  \xB3" + std::string(42, ' '));
    EXPECT_EQ(work(screenRow(19)).substr(30, 20), "Select a Function:  ");
    EXPECT_EQ(cellAttr(9, 4), 0x1A);    // the labels light green
    EXPECT_EQ(cellAttr(45, 4), 0x1A);   // the view functions too
    EXPECT_EQ(cellAttr(45, 7), 0x1A);
    // Column 8 is the left line of the box and column 9 the first cell inside it, so the two
    // checks tell the line colour from the label colour.
    EXPECT_EQ(cellAttr(8, 4), 0x12);    // the box lines green
    EXPECT_EQ(cellAttr(32, 19), 0x1A);
    EXPECT_EQ(screenRow(25), " Press ESC to Exit  " + std::string(60, ' '));

    // The flag alone decides whether the F8 box is drawn; a second drawMainMenu on the same screen
    // must add it.
    shell.kalvorPresent = true;
    drawMainMenu();
    EXPECT_EQ(work(screenRow(13)), "      \xB3 F4 = Convert Midi to TS10  \xB3      \xB3 F8 = Kalvor                \xB3      ");
}

TEST_F(ShellTest, MenuKeysPickTheirFunctions) {
    struct {
        const char* key;
        int function;
    } cases[] = {
        {"1", 1}, {"{F1}", 1}, {"2", 2}, {"{F2}", 2}, {"3", 3}, {"{F3}", 3},
        {"4", 4}, {"{F4}", 4}, {"5", 5}, {"{F5}", 5}, {"6", 6}, {"{F6}", 6}, {"7", 7}, {"{F7}", 7},
    };
    for (auto c : cases) {
        startHeadless(std::string("x{F9}{Up}") + c.key + "{Esc}y");   // keys of no function are ignored
        recordFunctions();
        drawScreenFrame();
        runMainMenu();
        // Checks all the counters and not just the expected one, so a key that ran two functions,
        // or the wrong one, fails.
        for (int f = 1; f <= kLastMainFunction; ++f)
            EXPECT_EQ(functionRuns[f], f == c.function ? 1 : 0) << c.key << " ran function " << f;
        EXPECT_EQ(shell.mainFunction, 0) << c.key;   // the Esc that led to the exit question
        EXPECT_TRUE(headless().script.empty()) << c.key;
    }
}

// An Esc that ends a file function does not also end the menu.
void endWithEsc() { lastKey = kKeyEsc; }

// The handler leaves Esc in lastKey, as a file function does when the user backs out. Were the
// menu to take that for its own Esc, read 1 would show the exit question instead of the menu
// prompt.
TEST_F(ShellTest, AnEscEndingAFileFunctionReturnsToTheMenu) {
    for (const char* key : {"1", "5", "6"}) {
        startHeadless(std::string(key) + "{Esc}y");
        // The digit's character gives the table index: "5" becomes entry 5.
        mainFunctionHandlers[key[0] - '0'] = endWithEsc;
        drawScreenFrame();
        runMainMenu();
        EXPECT_EQ(work(seenRow(1, 19)).substr(30, 19), "Select a Function: ") << key;   // the menu, read anew
        EXPECT_TRUE(headless().script.empty()) << key;
    }
}

TEST_F(ShellTest, ReservedFunctionsShowTheirMessage) {
    // Without "KVR.Exe" F8 is the one function reserved.
    for (const char* key : {"8", "{F8}"}) {
        startHeadless(std::string(key) + "x{Esc}y");
        recordFunctions();
        drawScreenFrame();
        runMainMenu();
        // Read 1 is the key that closes the message.
        EXPECT_EQ(seenRow(1, 11).substr(19, 41), "    Function Reserved For Future Use     ") << key;
        EXPECT_EQ(seenRow(2, 19).substr(31, 19), "Select a Function: ") << key;   // the menu again
        for (int f = 1; f <= kLastMainFunction; ++f) EXPECT_EQ(functionRuns[f], 0) << key;
    }
}

TEST_F(ShellTest, EscAsksTheExitQuestionAndNoReturnsToAFreshMenu) {
    // Reads 0, 2 and 4 are the Esc keys at the menu; reads 1, 3 and 5 answer the question with
    // "n", Enter and "y". Enter takes the "N" on offer, so it has to return to the menu as "n"
    // does.
    pressKeys("{Esc}n{Esc}{Enter}{Esc}y");
    drawScreenFrame();
    runMainMenu();
    EXPECT_EQ(seenRow(1, 12).substr(20, 39), "  Do you want to Exit this Program? N  ");
    // After "n" and after Enter, the menu stands again without the popup.
    for (size_t read : {2u, 4u}) {
        // Rows 11 and 12 lie where the popup stood: the bottom of the third pair of boxes and the
        // top of the F4 box. A popup that was not cleared would break these lines.
        EXPECT_EQ(seenRow(read, 11), "\xDD      \xC0" + std::string(28, '\xC4') + "\xD9      \xC0" + std::string(28, '\xC4') + "\xD9      \xDE") << read;
        EXPECT_EQ(seenRow(read, 12).substr(1, 78), "      \xDA" + std::string(28, '\xC4') + "\xBF" + std::string(42, ' ')) << read;
    }
    EXPECT_TRUE(headless().script.empty());
}

TEST_F(ShellTest, BatchModeRunsFunctionFourWithoutKeysOrQuestion) {
    recordFunctions();
    settings.batchConvert = true;
    drawScreenFrame();
    runMainMenu();   // no keys scripted: any read would throw
    EXPECT_EQ(functionRuns[4], 1);
    // No Esc is read in a batch run, so the number of the function stays, unlike the 0 left by a
    // keyed exit.
    EXPECT_EQ(shell.mainFunction, 4);
}

// Adds a folder to hold a KVR.EXE made of a shell script. Tests must make that folder current, as
// the program is looked for there.
class KalvorTest : public ShellTest {
protected:
    // The mode decides whether the file can be started: 0755 runs the script, 0644 makes the start
    // fail.
    void writeKalvor(const std::string& name, const std::string& script, mode_t mode) {
        dir.write(name, script);
        ::chmod(dir.path(name).c_str(), mode);
    }
    TempDir dir;
};

TEST_F(KalvorTest, F8RunsKvrExeWithShellAndRedrawsTheFrame) {
    writeKalvor("kvr.exe", "#!/bin/sh\necho \"$@\" > kalvor.out\nexit 3\n", 0755);
    ScopedCurrentDir here(dir.path());
    // The wait of 6000 outlasts the title, which ends by itself near 4900, so F8 reaches the menu
    // and is read 0 there.
    pressKeys("{wait 6000}{F8}8{Esc}y");
    const char* argv[] = {"ts10brisane"};
    drawScreenFrame();
    int status = runProgram(1, argv);
    // The script exits with 3, but the child's status must not become the program's own.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(shell.kalvorPresent);   // found whatever the case of its name
    EXPECT_EQ(dir.read("kalvor.out"), "SHELL\n");
    EXPECT_EQ(headless().suspensions, 2);   // F8 and "8"
    EXPECT_EQ(headless().resumptions, 2);
    EXPECT_EQ(seenRow(1, 13).substr(43, 30), "\xB3 F8 = Kalvor                \xB3");
}

TEST_F(KalvorTest, TheFrameIsDrawnAgainAfterKalvor) {
    writeKalvor("KVR.EXE", "#!/bin/sh\nexit 0\n", 0755);
    ScopedCurrentDir here(dir.path());
    shell.kalvorPresent = true;
    pressKeys("{F8}{Esc}y");
    drawScreenFrame();
    // The script prints nothing, so the damage is done here by hand, before the menu runs. Read 1
    // is the Esc after Kalvor, when the title row and right edge must be whole again.
    writeAt(1, 1, 7, 0, std::string(80, 'x'));   // what a child program might leave
    for (int row = 2; row <= 24; ++row) writeAt(80, row, 7, 0, "x");
    runMainMenu();
    EXPECT_EQ(seenRow(1, 1), "  TS10 \x1B\x1A Brisane  1.0.9." + std::string(55, ' '));
    EXPECT_EQ(seenRow(1, 10).substr(79), "\xDE");
    EXPECT_EQ(seenRow(1, 25).substr(0, 20), " Press ESC to Exit  ");
}

TEST_F(KalvorTest, AKalvorThatCannotStartShowsTheErrorNumber) {
    writeKalvor("Kvr.Exe", "not a program", 0644);
    ScopedCurrentDir here(dir.path());
    shell.kalvorPresent = true;
    pressKeys("{F8}x{Esc}y");
    drawScreenFrame();
    runMainMenu();
    EXPECT_EQ(seenRow(1, 19).substr(31, 16), "  Error Code: 13");   // EACCES: not executable
    EXPECT_EQ(seenRow(1, 11).substr(19, 41), "  ERROR - Exit this Program to Run KVR   ");
    // The console is given up before the start is tried, so it must be taken back even when the
    // start fails, or the error popup could not be shown.
    EXPECT_EQ(headless().suspensions, 1);
    EXPECT_EQ(headless().resumptions, 1);
}

TEST_F(ShellTest, WithoutKvrExeThereIsNoF8) {
    TempDir empty;
    ScopedCurrentDir here(empty.path());
    pressKeys("{wait 10}x{F8}z{Esc}y");
    const char* argv[] = {"ts10brisane"};
    EXPECT_EQ(runProgram(1, argv), 0);
    EXPECT_FALSE(shell.kalvorPresent);
    // Reads: 0 the title's key, 1 the F8 at the menu, 2 the key that closes the message.
    EXPECT_EQ(seenRow(2, 11).substr(19, 41), "    Function Reserved For Future Use     ");
    EXPECT_EQ(seenRow(1, 13).substr(43, 30), std::string(30, ' '));
}

// A settings file written by hand is named once, after the title; a folder that cannot be
// read is named when F2 opens it, before its empty pick page.
TEST_F(ShellTest, HandWrittenSettingsAndAMissingFolderAreNamedInPopups) {
    TempDir dir;
    ScopedCurrentDir here(dir.path());
    dir.write("TsFilter.Cfg", "SC-\r\n");
    // The "x" ends the title, the "y" closes the message, and Esc with the last "y" leaves the
    // program.
    pressKeys("{wait 10}x" "y" "{Esc}y");
    const char* argv[] = {"ts10brisane"};
    EXPECT_EQ(runProgram(1, argv), 0);
    // Reads: 0 the title's key, 1 the key of the message, 2 Esc at the menu.
    EXPECT_EQ(messageAtRead(1),
              "TsFilter.Cfg has 1 line: line 1 \"SC-\" is read as \"Filter 1\"; option lines begin at line 24");
    EXPECT_EQ(messageAtRead(2), "");

    std::string filters;
    // Twenty filter lines, the folder "gone", a blank line and ".MID" make 23 lines, just up to
    // where option lines begin. The file is therefore complete and read 1 shows no message.
    for (int n = 1; n <= 20; ++n) filters += "Allow " + std::to_string(n) + "\r\n";
    dir.write("TsFilter.Cfg", filters + "gone\r\n\r\n.MID\r\n");
    resetShell();
    startHeadless("{wait 10}x{F2}z{Esc}{Esc}y");
    EXPECT_EQ(runProgram(1, argv), 0);
    // Reads: 0 the title's key, 1 F2, 2 the key of the message.
    EXPECT_EQ(messageAtRead(1), "");
    EXPECT_EQ(messageAtRead(2), "Error - Can't read the folder gone/: No such file or directory");
    EXPECT_TRUE(seenAtAKey("No Midi Files Found in gone/"));
}

TEST_F(ShellTest, TheProgramEndsWithTheExitScreen) {
    TempDir empty;
    ScopedCurrentDir here(empty.path());
    pressKeys("{wait 10}{Enter}{Esc}y");
    const char* argv[] = {"ts10brisane"};
    EXPECT_EQ(runProgram(1, argv), 0);
    EXPECT_TRUE(headless().finished);
    const ScreenImage& last = headless().lastPresented;
    EXPECT_EQ(rowOf(last, 5).substr(4, 26), "\xC9" + std::string(24, '\xCD') + "\xBB");
    EXPECT_EQ(rowOf(last, 6).substr(4, 26), "\xBA  TS10 \x1B\x1A Brisane       \xBA");
    EXPECT_EQ(rowOf(last, 7).substr(6, 14), "Version 1.0.9.");
    EXPECT_EQ(rowOf(last, 10).substr(4, 26), "\xC8" + std::string(24, '\xCD') + "\xBC");
    EXPECT_EQ(rowOf(last, 1), std::string(80, ' '));
    EXPECT_EQ(rowOf(last, 25), std::string(80, ' '));
    // The cells count from 0, so [5][7] is row 6, column 8: the "T" of "TS10" inside the box.
    EXPECT_EQ(last.cells[5][7].attribute, 0x07);   // the colours found at start
    EXPECT_EQ(last.cursorColumn, 1);
    EXPECT_EQ(last.cursorRow, 13);
    EXPECT_TRUE(last.cursorVisible);
}

using ShellDeathTest = ShellTest;

// Here the message comes before the title, unlike the one for a hand-written file, so the script
// closes it first and only then waits for the title.
TEST_F(ShellTest, ASettingsFileThatCannotBeReadIsNamedAndTheProgramStarts) {
    TempDir folder;
    ScopedCurrentDir here(folder.path());
    folder.write("TsFilter.Cfg", std::string("Filter 1\r\n"));
    folder.makeUnreadable("TsFilter.Cfg");
    // The key that closes the message, the title's key, Esc and "y" at the exit question.
    pressKeys("{Enter}{wait 10}{Enter}{Esc}y");
    const char* argv[] = {"ts10brisane"};
    EXPECT_EQ(runProgram(1, argv), 0);
    EXPECT_TRUE(messageSeen("Error - Can't read TsFilter.Cfg: Permission denied"));
    EXPECT_TRUE(settings.filters.allowed[1]);  // the start values
}

// EXPECT_EXIT runs the block in a child process, so neither the signal nor the exit ends the test
// run. The handler must be installed before the raise: otherwise the signal itself would kill the
// child, which ExitedWithCode does not accept. With SIGTERM as 15 the expected status is 143.
TEST_F(ShellDeathTest, SigtermEndsTheProgramAtTheNextKeyWait) {
    EXPECT_EXIT(
        {
            installTerminationSignals();
            installExitScreen();
            drawScreenFrame();
            std::raise(SIGTERM);
            runMainMenu();   // no keys: only the exit can end this
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
}

}  // namespace
