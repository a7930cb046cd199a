/*
 * Fetches keys from the terminal, painting the screen before each wait, and sorts them into
 * `lastKey` and `lastKeyExtended`; a character code of 0 marks an extended key.
 */
#include "console/keys.h"

#include "console/screen.h"
#include "platform/terminal.h"
#include "platform/termination.h"

namespace {

PcKey nextPcKey() {
    honourTermination();
    presentScreen();
    PcKey key = terminal().readKey();
    // A request to end may arrive during the wait, so it is honoured before the key is used.
    honourTermination();
    return key;
}

uint8_t upcase(uint8_t code) { return (code >= 'a' && code <= 'z') ? static_cast<uint8_t>(code - 'a' + 'A') : code; }

}  // namespace

void resetEditor() { editor = EditorState{}; }

void readKey() {
    PcKey key = nextPcKey();
    lastKeyExtended = key.code == 0;
    if (lastKeyExtended) {
        lastKey = key.scan;
    } else {
        lastKey = editor.upcaseKeys ? upcase(key.code) : key.code;
    }
}

void readKeyMapped() {
    PcKey key = nextPcKey();
    lastKeyExtended = key.code == 0;
    if (lastKeyExtended) {
        // The test keeps the sum within a byte: at most 111 + 112 = 223.
        lastKey = key.scan < kMappedOffset ? static_cast<uint8_t>(key.scan + kMappedOffset) : key.scan;
    } else {
        lastKey = upcase(key.code);
    }
}

void dropWaitingKeys() {
    while (keyWaiting()) nextPcKey();
}
