/*
 * Types an opening script, then one filler key, then Esc, all on virtual time. startEndlessKeys
 * parses the scripts before it resets the modules, so a bad script throws with the console
 * untouched. The terminal goes in before initConsole, which then works on it.
 */
#include "support/endless_keys.h"

#include <memory>
#include <stdexcept>

#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/popup.h"
#include "console/screen.h"
#include "platform/pc_keys.h"
#include "platform/printer_device.h"
#include "platform/speaker.h"
#include "platform/termination.h"
#include "support/headless.h"

PcKey EndlessKeysTerminal::readKey() {
    if (now < nextKeyAt) now = nextKeyAt;
    nextKeyAt = now + kEndlessKeyIntervalMs;
    const size_t n = keysRead++;
    // The opening is tested first, so it is typed in full whatever its length. Its keys still
    // count: after 3 of them, 19997 fillers follow before Esc.
    if (n < opening_.size()) return opening_[n];
    if (n < kEndlessKeyBudget) return filler_;
    return PcKey{kKeyEsc, 0};
}

EndlessKeysTerminal& startEndlessKeys(std::string_view opening, std::string_view filler) {
    std::vector<PcKey> keys;
    for (const ScriptedKey& key : parseKeyScript(opening)) keys.push_back(key.key);
    const std::vector<ScriptedKey> fillerKeys = parseKeyScript(filler);
    if (fillerKeys.size() != 1) throw std::invalid_argument("the filler is one key");
    resetTermination();
    resetSpeaker();
    resetEditor();
    resetPopups();
    closePrinterDevice();
    lastKey = 0;
    lastKeyExtended = false;
    listingSink = ListingSink::Screen;
    auto backend = std::make_unique<EndlessKeysTerminal>(std::move(keys), fillerKeys.front().key);
    EndlessKeysTerminal& terminalInUse = *backend;
    installTerminal(std::move(backend));
    initConsole();
    return terminalInUse;
}
