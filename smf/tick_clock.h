#pragma once

// Turning a MIDI file's ticks into TS-10 clocks (96 per quarter note). Every walk turns the
// absolute tick of every event into a clock, so this is the hottest arithmetic of the
// reader; it is kept exact and cheap at once.
//
// A file gives its clocks per tick as a fraction: 96 per `resolution` ticks for a file in
// ticks per quarter note; for a file in real time (SMPTE), 96 clocks per quarter note of
// the file's tempo over the ticks that last as long. The fraction is kept in lowest terms,
// and the clock of a tick is round(tick * clocks / ticks), halves away from zero, worked out
// afresh from the absolute tick every time, so that rounding never accumulates.
//
// For a tick t >= 0 that is floor((t * clocks + floor(ticks / 2)) / ticks): adding half the
// divisor rounds a half up when the divisor is even, and an odd divisor never leaves a half.
// The division by the file's divisor is done as a multiplication by its reciprocal, scaled by
// 2^shift and rounded up (reciprocal = ceil(2^shift / ticks), shift = 31 + ceil(log2 ticks)).
// For a dividend n below 2^31 this is exact: the reciprocal is too large by e / 2^shift with
// e < ticks <= 2^(shift - 31), so n * reciprocal / 2^shift exceeds n / ticks by less than
// 1 / ticks, which never reaches the next whole number; and n * reciprocal < 2^31 * 2^32
// stays within 64 bits. Larger dividends, and divisors above 2^31, take a plain 64-bit
// division.
//
// Bounds: clocks is at most 96000000 (an SMPTE file of 24, 25 or 30 frames per second; 96
// for ticks per quarter note) and ticks at most 30 * 255 * (2^24 - 1) < 2^37, so
// |tick| * clocks + ticks / 2 < 2^31 * 2^27 + 2^36 never leaves 64 bits.

#include <cstdint>

constexpr uint64_t kFastDividendLimit = uint64_t{1} << 31;  // dividends the reciprocal serves

struct TickClockRatio {
    uint64_t clocks = 0;      // clocks per `ticks` ticks, in lowest terms; 0: every clock is 0
    uint64_t ticks = 1;
    uint64_t half = 0;        // ticks / 2, truncated
    uint64_t reciprocal = uint64_t{1} << 31;  // ceil(2^shift / ticks)
    unsigned shift = 31;
    uint64_t fastLimit = kFastDividendLimit;  // dividends below it use the reciprocal; 0: none
};
inline TickClockRatio tickClock;

// Clocks per tick as the fraction clocks / ticks (ticks above 0, clocks at most 96000000).
// A clocks of 0 makes every clock 0, for a file whose time cannot be read.
void setTickClockRatio(uint64_t clocks, uint64_t ticks);

// The clock of a tick that the reciprocal does not serve (negative, or a large dividend),
// held within the 32-bit range.
int32_t clockOfLargeTick(int32_t tick);

// TS-10 clock of an absolute tick: round(tick * clocks / ticks), halves away from zero.
inline int32_t clockOfTick(int32_t tick) {
    const TickClockRatio& r = tickClock;
    if (tick >= 0) {
        const uint64_t n = static_cast<uint64_t>(tick) * r.clocks + r.half;
        // Below 2^31 the quotient, at most n, is a 32-bit clock.
        if (n < r.fastLimit) return static_cast<int32_t>((n * r.reciprocal) >> r.shift);
    }
    return clockOfLargeTick(tick);
}

void resetTickClock();
