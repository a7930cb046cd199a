#pragma once

// Meter timing shared by the listings and the conversions of both kinds of music data.
// Positions are counted in ticks of the data's own resolution (TS-10 data always has 96
// clocks per quarter note, a MIDI file the value of its header); the listings show them as
// measure.beat.tick, counted from 1, in the meter in force at that point.
//
// The TS-10 side never records meter changes, so its map stays empty and positions count
// from the start of the track in the sequence's own meter. The MIDI side records every time
// signature it meets, in the order met (track by track, and in time within a track).

#include <array>
#include <cstdint>
#include <string>

constexpr int32_t kClocksPerQuarter = 96;  // TS-10 timing, whatever the MIDI resolution
constexpr int kMaxMeterEntries = 120;      // meter changes remembered per file

// Lengths of a measure and of a beat for the meter in force.
struct MeterTiming {
    uint16_t resolution = kClocksPerQuarter;  // ticks per quarter note; set by the caller
    int32_t beatsPerMeasure = 4;              // numerator of the meter
    int32_t ticksPerMeasure = 4 * kClocksPerQuarter;
    int32_t ticksPerBeat = kClocksPerQuarter;
    int32_t clocksPerMeasure = 4 * kClocksPerQuarter;  // in TS-10 clocks
    int32_t clocksPerBeat = kClocksPerQuarter;
};

inline MeterTiming meterTiming;

// One recorded meter change. A meter is a numerator and a denominator code, the power of
// two of the note value (0 whole, 1 half, 2 quarter ... 6 sixty-fourth), as MIDI time
// signatures and TS-10 sequences store it.
struct MeterEntry {
    int32_t startTick = -1;   // absolute tick where the meter begins
    int32_t startClock = -1;  // absolute TS-10 clock of the same point
    uint16_t measure = 1;     // number of the measure that begins there
    uint8_t numerator = 4;
    uint8_t denominatorCode = 2;
};

// Entries are numbered from 1 (entries[0] is unused) and kept in the order recorded, unsorted.
struct MeterMap {
    std::array<MeterEntry, kMaxMeterEntries + 1> entries{};
    int32_t count = 0;
};

inline MeterMap meterMap;

// Where the meter in force began; the position texts count from here.
struct MeasureState {
    int32_t measureBase = 1;  // number of the measure that begins at the last meter change
    int32_t tickBase = 0;     // absolute tick of the last meter change
    int32_t clockBase = 0;    // absolute clock of the last meter change
    uint8_t numerator = 4;    // the meter in force
    uint8_t denominatorCode = 2;
};

inline MeasureState measureState;

// Recomputes all lengths of meterTiming from the meter and the current resolution.
void setMeter(uint8_t numerator, uint8_t denominatorCode);
// The TS-10 clocks of one measure of a meter, at least 1, without touching meterTiming.
int32_t clocksPerMeasureOf(uint8_t numerator, uint8_t denominatorCode);
void clearMeterMap();
// A meter change at an absolute tick and clock: counts the measures up to it in the old
// meter, records it in the map while there is room, and makes it the meter in force.
void recordMeterChange(int32_t tick, int32_t clock, uint8_t numerator, uint8_t denominatorCode);
// Called by whoever walks a track, at the start of each track: measure 1 begins at 0.
void startMeasureCount();

// Brings the measure state to the map entry in force at an absolute tick (nothing with an
// empty map), as positionText does before it counts.
void followMeterMap(int32_t tick);
// The last tick at which the map entry in force at `tick` stays in force: the start of the
// next entry, or the largest tick when none follows.
int32_t meterInForceUntil(int32_t tick);
// "mmmm.bb.kk" of an absolute tick, through the map (the tick field is 3 wide for beats of
// 100 ticks and more).
std::string positionText(int32_t tick);
// "mmmm.bb.kk" of an absolute TS-10 clock in the meter in force; the map is not consulted.
std::string clockPositionText(int32_t clock);
// The same texts appended to `text` (a listing line).
void appendPositionText(std::string& text, int32_t tick);
void appendClockPositionText(std::string& text, int32_t clock);

// Start values of the timing, the map and the measure state.
void resetMeterTiming();
