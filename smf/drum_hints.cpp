/*
 * Rules out drum maps note by note: a hint in the shared eventStats survives only while each note
 * passed in is on its map, and nothing here sets a cleared hint again.
 */
#include "smf/drum_hints.h"

#include "smf/event_statistics.h"

namespace {

constexpr bool inRange(uint8_t n, int from, int to) { return n >= from && n <= to; }

}  // namespace

bool onRolandDrumMap(uint8_t n) {
    return inRange(n, 35, 43) || inRange(n, 45, 51) || n == 53 || n == 54 || n == 56 || n == 58 ||
           inRange(n, 62, 69) || n == 75 || n == 77 || n == 83 || n == 86 || n == 92 || n == 94;
}

bool onYamahaDrumMap(uint8_t n) {
    return inRange(n, 40, 43) || n == 45 || inRange(n, 47, 60) || n == 62 || n == 63 ||
           inRange(n, 67, 75) || n == 77;
}

void updateDrumHints(uint8_t note) {
    // Most tracks clear both hints with their first notes: the rest costs nothing.
    if (!eventStats.rolandHint && !eventStats.yamahaHint) return;
    // The two maps are tested separately because they overlap: 52 clears only the Roland hint, 46
    // only the Yamaha one, and 44, on neither map, clears both.
    if (!onRolandDrumMap(note)) eventStats.rolandHint = false;
    if (!onYamahaDrumMap(note)) eventStats.yamahaHint = false;
}
