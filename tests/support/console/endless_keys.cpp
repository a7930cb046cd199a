/*
 * Plays an unending key stream to a screen, in virtual time. Each read first takes keys already
 * queued, then asks the responder, then falls back to the filler, until the budget ends it all
 * with Esc.
 */
#include "support/console/endless_keys.h"

#include <memory>
#include <stdexcept>

#include "console/console_reset.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/popup.h"
#include "console/screen.h"
#include "platform/pc_keys.h"
#include "platform/printer_device.h"
#include "platform/speaker.h"
#include "platform/termination.h"
#include "support/console/headless.h"

namespace {

std::deque<PcKey> keysOf(std::string_view script) {
    std::deque<PcKey> keys;
    // The times of the keys are dropped, so a {wait N} in these scripts changes nothing.
    for (const ScriptedKey& key : parseKeyScript(script)) keys.push_back(key.key);
    return keys;
}

}  // namespace

PcKey EndlessKeysTerminal::readKey() {
    if (now < nextKeyAt) now = nextKeyAt;
    // The next key counts as waiting only a full interval after this read, so a polling screen
    // runs on undisturbed until then.
    nextKeyAt = now + kEndlessKeyIntervalMs;
    if (keysRead++ >= budget_) return PcKey{kKeyEsc, 0};
    // The responder is asked only once its last answer is typed out, so an answer of several keys
    // is never interrupted by another.
    if (pending_.empty() && responder_) {
        // Most keys get no answer; a key list of its own costs an allocation each time.
        const std::string answer = responder_(screenRow(console.screen.cursorRow));
        if (!answer.empty()) pending_ = keysOf(answer);
    }
    if (pending_.empty()) return filler_;
    const PcKey key = pending_.front();
    pending_.pop_front();
    return key;
}

EndlessKeysTerminal& startEndlessKeys(std::string_view opening, std::string_view filler, KeyResponder responder,
                                      size_t budget) {
    const std::deque<PcKey> fillerKeys = keysOf(filler);
    if (fillerKeys.size() != 1) throw std::invalid_argument("the filler is one key");
    resetConsole();
    auto backend = std::make_unique<EndlessKeysTerminal>(keysOf(opening), fillerKeys.front(), std::move(responder),
                                                         budget);
    // Taken before the move: the object keeps its address when the ownership passes on.
    EndlessKeysTerminal& terminalInUse = *backend;
    installTerminal(std::move(backend));
    initConsole();
    return terminalInUse;
}

bool rowHas(std::string_view row, std::string_view text) { return row.find(text) != std::string_view::npos; }
