/*
 * Sets the globals lastKey and lastKeyExtended, which moveGridCursor() reads, and checks the cell
 * it returns. Up and Down wrap around the 128 cells, while Enter stops at 127.
 */
#include "convert/setup/map_grid.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace {

struct Move {
    int from;
    bool extended;
    uint8_t key;
    int to;
};

TEST(MapGridTest, TheKeyThatEndedAnEntryMovesTheCursor) {
    // Sideways moves add or subtract 19. From 113 that gives 132, which is cut to 127, but 114 is
    // already in the last column and stays.
    const Move moves[] = {
        {0, false, kKeyEnter, 1},        {127, false, kKeyEnter, 127},
        {0, true, kScanUp, 127},         {5, true, kScanUp, 4},
        {127, true, kScanDown, 0},       {5, true, kScanDown, 6},
        {18, true, kScanLeft, 18},       {19, true, kScanLeft, 0},
        {40, true, kScanShiftTab, 21},   {113, true, kScanRight, 127},
        {114, true, kScanRight, 114},    {100, true, kScanRight, 119},
        {114, false, kKeyTab, 114},      {3, false, kKeyTab, 22},
        {60, true, kScanHome, 0},        {60, true, kScanEnd, 127},
        // Keys without a move of their own step on, like Enter.
        {60, true, kScanPgDn, 61},       {60, false, kKeyEsc, 61},
    };
    for (const Move m : moves) {
        lastKeyExtended = m.extended;
        lastKey = m.key;
        EXPECT_EQ(moveGridCursor(m.from), m.to) << m.from << " key " << int(m.key) << (m.extended ? " extended" : "");
    }
}

}  // namespace
