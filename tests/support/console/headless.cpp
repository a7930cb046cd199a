/*
 * Turns key scripts into timed keys for the headless terminal and reads texts back from the
 * screens it recorded. startHeadless() comes first, since it sets the terminal that later key
 * presses and the lookups by key read use. Those lookups search the pictures kept at each key
 * read, while textAt() and screenShows() read the screen as it is now.
 */
#include "support/console/headless.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "console/console_reset.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/screen.h"
#include "platform/pc_keys.h"
#include "platform/printer_device.h"
#include "platform/speaker.h"
#include "platform/termination.h"

namespace {

// Borrowed: the installed backend is owned elsewhere, and each startHeadless() points this at the
// new one.
HeadlessTerminal* current = nullptr;

// An ordinary key carries a character and no scan code; an extended key has character 0 and its
// scan code.
PcKey namedKey(const std::string& name) {
    static const std::map<std::string, PcKey> keys = {
        {"Esc", {kKeyEsc, 0}},        {"Enter", {kKeyEnter, 0}},   {"Tab", {kKeyTab, 0}},
        {"BS", {kKeyBackspace, 0}},   {"CtrlBS", {kKeyControlBackspace, 0}},
        {"ShiftTab", {0, kScanShiftTab}}, {"Home", {0, kScanHome}}, {"Up", {0, kScanUp}},
        {"PgUp", {0, kScanPgUp}},     {"Left", {0, kScanLeft}},    {"Right", {0, kScanRight}},
        {"End", {0, kScanEnd}},       {"Down", {0, kScanDown}},    {"PgDn", {0, kScanPgDn}},
        {"Ins", {0, kScanIns}},       {"Del", {0, kScanDel}},      {"F11", {0, kScanF11}},
        {"F12", {0, kScanF12}},
    };
    // F11 and F12 are found here, as the families below count only from 1 to 10.
    if (auto found = keys.find(name); found != keys.end()) return found->second;
    struct Family {
        const char* prefix;
        uint8_t first;
    };
    for (Family f : {Family{"ShiftF", kScanShiftF1}, Family{"CtrlF", kScanControlF1}, Family{"AltF", kScanAltF1},
                     Family{"F", kScanF1}}) {
        std::string prefix = f.prefix;
        if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size()) {
            int n = std::stoi(name.substr(prefix.size()));
            // The scan codes of a family are consecutive: "CtrlF3" gives kScanControlF1 + 2.
            if (n >= 1 && n <= 10) return PcKey{0, static_cast<uint8_t>(f.first + n - 1)};
        }
    }
    throw std::invalid_argument("unknown key in script: {" + name + "}");
}

}  // namespace

// The time only moves at a {wait N}, so keys without one between them share a time: "ab{wait
// 500}c" from 0 gives a and b at 0 and c at 500.
std::vector<ScriptedKey> parseKeyScript(std::string_view script, int64_t from) {
    std::vector<ScriptedKey> keys;
    int64_t at = from;
    for (size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        if (c != '{') {
            keys.push_back({PcKey{static_cast<uint8_t>(c), 0}, at});
            continue;
        }
        // Tested before the search for a closing brace, which would otherwise take the second
        // brace as the start of a name.
        if (i + 1 < script.size() && script[i + 1] == '{') {
            keys.push_back({PcKey{'{', 0}, at});
            ++i;
            continue;
        }
        size_t close = script.find('}', i);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
        std::string name(script.substr(i + 1, close - i - 1));
        // The loop's own step then moves past the closing brace.
        i = close;
        if (name.rfind("wait ", 0) == 0) {
            at += std::stoi(name.substr(5));
        } else if (name.rfind("scan ", 0) == 0) {
            keys.push_back({PcKey{0, static_cast<uint8_t>(std::stoi(name.substr(5)))}, at});
        } else {
            keys.push_back({namedKey(name), at});
        }
    }
    return keys;
}

HeadlessTerminal& startHeadless(std::string_view script, bool colourDisplay) {
    resetConsole();
    auto backend = std::make_unique<HeadlessTerminal>(colourDisplay);
    current = backend.get();
    installTerminal(std::move(backend));
    initConsole();
    // The keys come last, because pressKeys() works on the terminal just made current.
    pressKeys(script);
    return *current;
}

void pressKeys(std::string_view script) {
    HeadlessTerminal& t = headless();
    // New keys start from the later of now and the last scripted key. With now at 200 and that key
    // at 500, "{wait 100}x" presses x at 600. A wait with no key after it is not carried over to
    // the next call.
    int64_t from = t.script.empty() ? t.now : std::max(t.now, t.script.back().availableAt);
    for (const ScriptedKey& key : parseKeyScript(script, from)) t.pressKey(key.key, key.availableAt);
}

HeadlessTerminal& headless() {
    if (current == nullptr) throw std::logic_error("startHeadless() first");
    return *current;
}

std::string textAt(int screenColumn, int screenRow, int length) {
    // Columns count from 1. A length past the row's end is cut short, but a column beyond the row
    // throws std::out_of_range.
    return ::screenRow(screenRow).substr(static_cast<size_t>(screenColumn - 1), static_cast<size_t>(length));
}

std::string rowOf(const ScreenImage& image, int row) {
    std::string text;
    // The cast keeps the raw byte, so frame characters above 127 compare equal to char constants
    // such as those in messageTextOf().
    for (const ScreenCell& cell : image.cells[row - 1]) text += static_cast<char>(cell.character);
    return text;
}

std::string seenRow(size_t keyRead, int row) {
    const std::vector<ScreenImage>& seen = headless().seenAtRead;
    if (keyRead >= seen.size()) throw std::out_of_range("no key read number " + std::to_string(keyRead));
    return rowOf(seen[keyRead], row);
}

// Finds the topmost row with both upper corners of a double frame, then gathers the rows below it,
// between the corner columns, up to the prompt for a key.
std::string messageTextOf(const ScreenImage& image) {
    constexpr char kTopLeft = '\xC9', kTopRight = '\xBB';
    for (int top = 1; top < kScreenRows; ++top) {
        const std::string frame = rowOf(image, top);
        const size_t left = frame.find(kTopLeft);
        const size_t right = frame.find(kTopRight);
        // At least one column must lie between the corners; with corners at 10 and 20 the inside
        // is the nine characters from 11 to 19.
        if (left == std::string::npos || right == std::string::npos || right < left + 2) continue;
        std::string text;
        for (int row = top + 1; row < kScreenRows; ++row) {
            std::string inside = rowOf(image, row).substr(left + 1, right - left - 1);
            if (inside.find("Press any key to Continue") != std::string::npos) return text;
            const size_t first = inside.find_first_not_of(' ');
            // Blank rows add nothing, so the joined text has no double blanks from them.
            if (first == std::string::npos) continue;
            inside = inside.substr(first, inside.find_last_not_of(' ') - first + 1);
            text += (text.empty() ? "" : " ") + inside;
        }
        // Without the prompt row, the text gathered down to the row above the bottom one is
        // returned.
        return text;
    }
    return "";
}

std::string messageAtRead(size_t keyRead) {
    const std::vector<ScreenImage>& seen = headless().seenAtRead;
    if (keyRead >= seen.size()) throw std::out_of_range("no key read number " + std::to_string(keyRead));
    return messageTextOf(seen[keyRead]);
}

bool screenShows(const std::string& text) {
    for (int row = 1; row <= kScreenRows; ++row)
        if (screenRow(row).find(text) != std::string::npos) return true;
    return false;
}

bool seenAtAKey(const std::string& text) {
    for (const ScreenImage& image : headless().seenAtRead)
        if (screenAsText(image).find(text) != std::string::npos) return true;
    return false;
}

bool messageSeen(const std::string& text) {
    // A message wrapped over two rows is found here by its whole sentence, which a search row by
    // row would miss.
    for (const ScreenImage& image : headless().seenAtRead)
        if (messageTextOf(image).find(text) != std::string::npos) return true;
    return false;
}
