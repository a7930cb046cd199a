/*
 * Drives the setup menu with scripted keys on a headless terminal and reads the outcome from the
 * screen, the last key and the scratch folder. Each test calls start before it runs the menu,
 * because start loads the keys and opens the work window. Where the script holds no Escape for the
 * menu, runUntilKeysRunOut ends the run; the other tests call setupMenu directly and so need it to
 * return by itself.
 */
#include "convert/setup/setup_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "app/services/settings.h"
#include "console/keys.h"
#include "console/screen.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "support/console/work_window.h"
#include "convert/setup/setup_reset.h"
#include "setup_screen_test.h"

namespace {

class SetupMenuTest : public SetupScreenTest {};

TEST_F(SetupMenuTest, TheMenuShowsItsFiveBoxedEntries) {
    start("");
    runUntilKeysRunOut(setupMenu);
    EXPECT_EQ(workText(31, 3, 19), "S E T U P   M E N U");
    EXPECT_EQ(workColour(31, 3), 11);
    // A box row is 29 characters wide: one for each side and 27 between them.
    EXPECT_EQ(workText(26, 5, 29), "\xDA" + std::string(27, '\xC4') + "\xBF");
    EXPECT_EQ(workText(26, 6, 29), "\xB3 F1 = Setup Midi Filters   \xB3");
    EXPECT_EQ(workText(26, 9, 29), "\xB3 F2 = Setup Drum Notes     \xB3");
    EXPECT_EQ(workText(26, 12, 29), "\xB3 F3 = Setup Patch Changes  \xB3");
    EXPECT_EQ(workText(26, 15, 29), "\xB3 F4 = Setup Configuration  \xB3");
    EXPECT_EQ(workText(26, 18, 29), "\xB3 F5 = Setup Directories    \xB3");
    EXPECT_EQ(workText(26, 19, 29), "\xC0" + std::string(27, '\xC4') + "\xD9");
    EXPECT_EQ(workColour(26, 6), 2);    // the box in green
    EXPECT_EQ(workColour(28, 6), 10);   // the label in light green
    EXPECT_EQ(workText(31, 21, 19), "Select a Function: ");
    EXPECT_EQ(textAt(1, 25, 21), " Press ESC to Exit   ");
}

TEST_F(SetupMenuTest, DigitsAndFunctionKeysOpenTheScreens) {
    struct {
        const char* keys;
        int column, row;
        const char* title;
    } cases[] = {
        {"1", 25, 1, "S E T   M I D I   F I L T E R S"},
        {"{F1}", 25, 1, "S E T   M I D I   F I L T E R S"},
        {"2", 27, 1, "S E T   D R U M   N O T E S"},
        {"{F2}", 27, 1, "S E T   D R U M   N O T E S"},
        {"3", 17, 1, "S E T U P   P A T C H   C O N V E R S I O N S"},
        {"{F3}", 17, 1, "S E T U P   P A T C H   C O N V E R S I O N S"},
        {"4", 24, 2, "S E T   C O N F I G U R A T I O N"},
        {"{F4}", 24, 2, "S E T   C O N F I G U R A T I O N"},
        {"5", 25, 2, "S E T U P   D I R E C T O R I E S"},
        {"{F5}", 25, 2, "S E T U P   D I R E C T O R I E S"},
    };
    for (auto c : cases) {
        start(c.keys);
        // The keys end while the opened screen waits for another, so its title is still there to
        // be read.
        runUntilKeysRunOut(setupMenu);
        const std::string title = c.title;
        EXPECT_EQ(workText(c.column, c.row, static_cast<int>(title.size())), title) << c.keys;
    }
}

TEST_F(SetupMenuTest, EscapeReturnsAndOtherKeysDrawTheMenuAgain) {
    start("x{F6}6{Esc}");
    setupMenu();
    EXPECT_EQ(lastKey, kKeyBlank);
    // An empty script shows that x, F6 and 6 were read without closing the menu.
    EXPECT_TRUE(headless().script.empty());

    // A screen returns to the menu: the filters (filter 1 switched), then Escape on the menu.
    start("11{Enter}{Esc}{Esc}");
    setupMenu();
    EXPECT_TRUE(dir.exists("TsFilter.Cfg"));
    EXPECT_EQ(workText(31, 21, 19), "Select a Function: ");
}

TEST_F(SetupMenuTest, EscapeAtTheRemovalQuestionLeavesTheMenuToo) {
    dir.write("TsSetup.CFG", std::string(850, '\0'));
    // One Escape has to do for both: it answers the question and closes the menu.
    start("4{Esc}");
    setupMenu();
    // The Escape is blanked on return, so the menu's caller does not see it.
    EXPECT_EQ(lastKey, kKeyBlank);
    EXPECT_TRUE(dir.exists("TsSetup.CFG"));
}

}  // namespace
