#include "smf/tick_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

// round(tick * clocks / ticks), halves away from zero, by plain 64-bit division.
int64_t plainClock(int64_t tick, uint64_t clocks, uint64_t ticks) {
    const int64_t c = static_cast<int64_t>(clocks), d = static_cast<int64_t>(ticks);
    const int64_t magnitude = (2 * (tick < 0 ? -tick : tick) * c + d) / (2 * d);
    const int64_t clock = tick < 0 ? -magnitude : magnitude;
    return clock > INT32_MAX ? INT32_MAX : clock < INT32_MIN ? INT32_MIN : clock;
}

// The multiplication by the divisor's reciprocal gives what the division gives, for every
// kind of fraction a file brings: ticks per quarter note, odd and even, and real time at
// tempos whose fractions do not shorten.
TEST(TickClockTest, ReciprocalAgreesWithDivision) {
    struct Fraction {
        uint64_t clocks, ticks;
    };
    const Fraction fractions[] = {
        {96, 1}, {96, 96}, {96, 480}, {96, 7}, {96, 32767}, {96, 65535},
        {96000000, uint64_t{25} * 40 * 500000},   // 25 fps x 40 at 120 per minute
        {96000000, uint64_t{30} * 255 * 16777215},  // the slowest tempo at the finest frames
        {3203200, uint64_t{80} * 600599},           // 29.97 drop-frame, a prime-ish tempo
        {96000000, uint64_t{24} * 1 * 1},           // a tempo of 1 microsecond
    };
    std::mt19937 random(16);
    for (const Fraction& f : fractions) {
        setTickClockRatio(f.clocks, f.ticks);
        std::uniform_int_distribution<int32_t> any(0, INT32_MAX);
        for (int i = 0; i < 20000; ++i) {
            // Small ticks, where the halves are, and ticks across the whole range.
            const int32_t tick = i % 2 == 0 ? i / 2 : any(random);
            ASSERT_EQ(clockOfTick(tick), plainClock(tick, f.clocks, f.ticks))
                << f.clocks << "/" << f.ticks << " tick " << tick;
        }
        for (const int32_t tick : {-1, -3, -1000, INT32_MIN + 1, INT32_MAX})
            EXPECT_EQ(clockOfTick(tick), plainClock(tick, f.clocks, f.ticks)) << f.clocks << "/" << f.ticks << " tick " << tick;
    }
}

TEST(TickClockTest, HalvesRoundAwayFromZero) {
    setTickClockRatio(96, 192);  // half a clock per tick
    EXPECT_EQ(clockOfTick(1), 1);
    EXPECT_EQ(clockOfTick(3), 2);
    EXPECT_EQ(clockOfTick(-1), -1);
    EXPECT_EQ(clockOfTick(-3), -2);
    setTickClockRatio(0, 1);  // a file whose time cannot be read
    EXPECT_EQ(clockOfTick(12345), 0);
    resetTickClock();
}

}  // namespace
