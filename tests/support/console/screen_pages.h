#pragma once

// For screens that show several pages, each ended by a key wait (listings with their page
// pauses): a headless terminal that keeps the screen as it stood at every key read, whether
// the program waited for the key or found it typed ahead.
//
//   ScreenPages& pages = startRecordingPages("{Enter}{Enter}");
//   listSelection();
//   EXPECT_EQ(pages.row(0, 4), " Sequence: ...");   // page 0, work window row 3

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_headless.h"

class ScreenPages : public HeadlessTerminal {
public:
    using HeadlessTerminal::HeadlessTerminal;
    PcKey readKey() override;

    // The screen at the n-th key read (from 0), 25 rows of 80 characters.
    std::vector<std::vector<std::string>> pages;
    // Screen row 1..25 of page n with its trailing blanks cut.
    std::string row(size_t page, int screenRow) const;
    // The rows of the page's work window (columns 2 to 79, rows 2 to 24), trailing blanks cut,
    // trailing empty rows dropped.
    std::vector<std::string> workRows(size_t page) const;
};

// Starts the headless console (as startHeadless) on a recording terminal with these keys.
// The terminal of startHeadless is replaced, so headless() and pressKeys() do not apply.
ScreenPages& startRecordingPages(std::string_view script, bool colourDisplay = true);

// Runs a screen until it waits for a key the script does not hold; true when it did wait
// (the script was used up), false when it returned first.
template <typename Screen>
bool runUntilKeysRunOut(Screen&& screen) {
    try {
        screen();
    } catch (const std::runtime_error&) {
        return true;
    }
    return false;
}
