#include "core/meter.h"

#include <algorithm>

#include "core/number_text.h"

namespace {

// The measure length of n quarter notes scaled to the note value of the denominator code.
// Codes outside 0 to 6 come only from damaged data; they count as quarter notes.
int32_t scaleByNoteValue(int32_t quarters, uint8_t denominatorCode) {
    switch (denominatorCode) {
        case 0: return quarters * 4;
        case 1: return quarters * 2;
        case 3: return quarters / 2;
        case 4: return quarters / 4;
        case 5: return quarters / 8;
        case 6: return quarters / 16;
        default: return quarters;
    }
}

// measure.beat.tick of a distance from the base, with the given lengths. Divisions truncate
// toward zero, so the running position -1 before a track's first event reads as beat 1,
// tick 0 of measure 1.
void appendMeasureBeatTick(std::string& text, int64_t rel, int64_t measureBase, int32_t perMeasure,
                           int32_t perBeat, int tickWidth) {
    const int64_t m = rel / perMeasure;
    const int64_t r = rel - m * perMeasure;
    const int64_t b = r / perBeat;
    const int64_t k = r - b * perBeat;
    appendRightAligned(text, m + measureBase, 4);
    text += '.';
    appendRightAligned(text, b + 1, 2);
    text += '.';
    appendRightAligned(text, k + 1, tickWidth);
}

// The map entry in force at a tick: the last of the leading entries that start before it.
// A position equal to an entry's start stays with the entry before.
int entryInForce(int32_t tick) {
    int i = 1;
    while (i < meterMap.count && meterMap.entries[i + 1].startTick < tick) ++i;
    return i;
}

}  // namespace

void setMeter(uint8_t numerator, uint8_t denominatorCode) {
    // The walks follow the meter map at every event, nearly always into the meter they are
    // in: the last meter worked out is kept, and taken again when it is asked for again.
    struct LastMeter {
        bool valid = false;
        uint8_t numerator = 0, denominatorCode = 0;
        uint16_t resolution = 0;
        MeterTiming timing;
    };
    static LastMeter last;
    MeterTiming& t = meterTiming;
    if (last.valid && last.numerator == numerator && last.denominatorCode == denominatorCode &&
        last.resolution == t.resolution) {
        t = last.timing;
        return;
    }
    // A numerator of 0 comes only from damaged files; it is taken as 1 so that a beat has a
    // length.
    const int32_t n = numerator == 0 ? 1 : numerator;
    t.beatsPerMeasure = n;
    t.ticksPerMeasure = scaleByNoteValue(n * t.resolution, denominatorCode);
    t.clocksPerMeasure = scaleByNoteValue(n * kClocksPerQuarter, denominatorCode);
    // A file with a tiny resolution and a short note value would give measures or beats of
    // no tick at all; they count as one tick, so no position divides by zero.
    t.ticksPerMeasure = std::max(t.ticksPerMeasure, int32_t{1});
    t.ticksPerBeat = std::max(t.ticksPerMeasure / n, int32_t{1});
    t.clocksPerBeat = t.clocksPerMeasure / n;
    last = LastMeter{true, numerator, denominatorCode, t.resolution, t};
}

int32_t clocksPerMeasureOf(uint8_t numerator, uint8_t denominatorCode) {
    const int32_t n = numerator == 0 ? 1 : numerator;
    return std::max(scaleByNoteValue(n * kClocksPerQuarter, denominatorCode), int32_t{1});
}

void clearMeterMap() {
    meterMap.entries.fill(MeterEntry{});
    meterMap.count = 0;
}

void recordMeterChange(int32_t tick, int32_t clock, uint8_t numerator, uint8_t denominatorCode) {
    MeasureState& s = measureState;
    s.numerator = numerator;
    s.denominatorCode = denominatorCode;
    // The measures up to the change are counted in the meter that was in force before it.
    const int64_t measures =
        (static_cast<int64_t>(tick) - s.tickBase) / meterTiming.ticksPerMeasure;
    s.measureBase = static_cast<int32_t>(s.measureBase + measures);
    s.tickBase = tick;
    s.clockBase = clock;
    // A change met when the map is full still takes effect, but is not remembered.
    if (meterMap.count < kMaxMeterEntries) {
        ++meterMap.count;
        meterMap.entries[meterMap.count] =
            MeterEntry{tick, clock, static_cast<uint16_t>(s.measureBase), numerator,
                       denominatorCode};
    }
    setMeter(numerator, denominatorCode);
}

void startMeasureCount() {
    measureState.measureBase = 1;
    measureState.tickBase = 0;
    measureState.clockBase = 0;
}

void followMeterMap(int32_t tick) {
    if (meterMap.count == 0) return;
    const MeterEntry& e = meterMap.entries[entryInForce(tick)];
    measureState.tickBase = e.startTick;
    measureState.clockBase = e.startClock;
    measureState.measureBase = e.measure;
    measureState.numerator = e.numerator;
    measureState.denominatorCode = e.denominatorCode;
    setMeter(e.numerator, e.denominatorCode);
}

int32_t meterInForceUntil(int32_t tick) {
    const int i = entryInForce(tick);
    return i < std::min(meterMap.count, kMaxMeterEntries) ? meterMap.entries[i + 1].startTick : INT32_MAX;
}

std::string positionText(int32_t tick) {
    std::string text;
    appendPositionText(text, tick);
    return text;
}

std::string clockPositionText(int32_t clock) {
    std::string text;
    appendClockPositionText(text, clock);
    return text;
}

void appendPositionText(std::string& text, int32_t tick) {
    followMeterMap(tick);
    const MeterTiming& t = meterTiming;
    appendMeasureBeatTick(text, static_cast<int64_t>(tick) - measureState.tickBase, measureState.measureBase,
                          t.ticksPerMeasure, t.ticksPerBeat, t.ticksPerBeat >= 100 ? 3 : 2);
}

void appendClockPositionText(std::string& text, int32_t clock) {
    const MeterTiming& t = meterTiming;
    appendMeasureBeatTick(text, static_cast<int64_t>(clock) - measureState.clockBase, measureState.measureBase,
                          t.clocksPerMeasure, t.clocksPerBeat, 2);
}

void resetMeterTiming() {
    meterTiming = MeterTiming{};
    clearMeterMap();
    measureState = MeasureState{};
}
