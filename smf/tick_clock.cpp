#include "smf/tick_clock.h"

#include <algorithm>
#include <numeric>

void setTickClockRatio(uint64_t clocks, uint64_t ticks) {
    TickClockRatio& r = tickClock;
    const uint64_t common = clocks == 0 ? ticks : std::gcd(clocks, ticks);
    r.clocks = clocks / common;
    r.ticks = ticks / common;
    r.half = r.ticks / 2;
    unsigned log2Ceiling = 0;
    while ((uint64_t{1} << log2Ceiling) < r.ticks) ++log2Ceiling;
    if (log2Ceiling > 31) {
        // 2^shift would not fit: every clock takes the division.
        r.fastLimit = 0;
        return;
    }
    r.shift = 31 + log2Ceiling;
    r.reciprocal = ((uint64_t{1} << r.shift) + r.ticks - 1) / r.ticks;
    r.fastLimit = kFastDividendLimit;
}

int32_t clockOfLargeTick(int32_t tick) {
    const TickClockRatio& r = tickClock;
    // Halves away from zero on both sides: the clock of -t is minus the clock of t.
    const uint64_t magnitude = tick < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(tick)) : static_cast<uint64_t>(tick);
    const uint64_t clocks = (magnitude * r.clocks + r.half) / r.ticks;
    const int64_t limited = static_cast<int64_t>(std::min<uint64_t>(clocks, uint64_t{1} << 32));
    return static_cast<int32_t>(std::clamp<int64_t>(tick < 0 ? -limited : limited, INT32_MIN, INT32_MAX));
}

void resetTickClock() { tickClock = TickClockRatio{}; }
