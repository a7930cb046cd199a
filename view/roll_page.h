#pragma once

// The roll of one track: keys run up the screen, two to a row (the upper half of a cell the
// higher key, the lower half the lower one), with the C's named at the left; time runs
// across, a sixteenth to a column, with measure lines and their numbers. A note's velocity
// shows as the shade of its colour, from dark grey for the softest to white for the loudest.
//
// Keys: Left and Right move a measure, PgUp and PgDn a page of measures, Home and End to the
// start and the end; Up and Down move the keys a row; Esc goes back to the overview.

#include <cstdint>

constexpr int kRollColumns = 73;  // sixteenths in the work window
constexpr int kRollRows = 19;     // key rows, two keys each

// Readies the roll of viewState.selectedTrack: from the measure of its first note, with its
// notes in the middle of the keys shown.
void startRoll();
void drawRoll();
// One key of the roll, read with readKeyMapped; false for a key it does not take.
bool rollKey(uint8_t key);
