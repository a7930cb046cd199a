/*
 * Counts the bells of a headless terminal whose clock is moved on by pauseMs: tones close together
 * ring once, and TS10_SOUND set to off keeps them silent.
 */
#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "console/screen.h"
#include "support/console/headless.h"

namespace {

TEST(Speaker, ABurstOfTonesRingsTheBellOnce) {
    unsetenv("TS10_SOUND");
    HeadlessTerminal& t = startHeadless();
    beep();
    beep();
    pauseMs(100);
    beep();   // still the same burst
    EXPECT_EQ(t.bells, 1);
    pauseMs(kBellBurstGapMs);
    beep();
    EXPECT_EQ(t.bells, 2);
    EXPECT_EQ(speaker.tonesRequested, 4);
    EXPECT_EQ(t.now, 100 + kBellBurstGapMs);   // tones never hold the program up
}

TEST(Speaker, SoundCanBeSwitchedOff) {
    setenv("TS10_SOUND", "off", 1);
    HeadlessTerminal& t = startHeadless();
    beep();
    EXPECT_EQ(t.bells, 0);
    // Takes effect without a new start, since the variable is looked at again for the next tone.
    unsetenv("TS10_SOUND");
    beep();
    EXPECT_EQ(t.bells, 1);
}

}  // namespace
