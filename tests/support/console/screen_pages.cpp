/*
 * Keeps a copy of the screen at each key read, then lets tests pick rows out of those pages. The
 * recorder replaces the terminal that startHeadless installed, so the console is initialised a
 * second time and the keys go straight to the recorder.
 */
#include "support/console/screen_pages.h"

#include <memory>

#include "console/screen.h"
#include "support/console/headless.h"

namespace {

std::string cutTrailingBlanks(std::string text) {
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

}  // namespace

PcKey ScreenPages::readKey() {
    std::vector<std::string> rows;
    for (const auto& cells : lastPresented.cells) {
        std::string row;
        for (const ScreenCell& cell : cells) row += static_cast<char>(cell.character);
        rows.push_back(row);
    }
    // Stored before the base class reads, so the page is kept even when the script is used up and
    // the read throws.
    pages.push_back(rows);
    return HeadlessTerminal::readKey();
}

std::string ScreenPages::row(size_t page, int screenRow) const {
    return cutTrailingBlanks(pages.at(page).at(static_cast<size_t>(screenRow - 1)));
}

// Blank rows between texts stay, so positions hold: index 0 is screen row 2. A page that was not
// recorded throws std::out_of_range.
std::vector<std::string> ScreenPages::workRows(size_t page) const {
    std::vector<std::string> rows;
    for (int r = 2; r <= 24; ++r)
        rows.push_back(cutTrailingBlanks(pages.at(page).at(static_cast<size_t>(r - 1)).substr(1, 78)));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

ScreenPages& startRecordingPages(std::string_view script, bool colourDisplay) {
    startHeadless("", colourDisplay);
    auto recorder = std::make_unique<ScreenPages>(colourDisplay);
    ScreenPages& pages = *recorder;
    installTerminal(std::move(recorder));
    initConsole();
    for (const ScriptedKey& key : parseKeyScript(script)) pages.pressKey(key.key, key.availableAt);
    return pages;
}
