#pragma once

// The texts of TS-10 track events, as the listings show them, and the measure.beat.clock
// lengths of notes. Both use the meter in force (meterTiming, at 96 clocks per quarter note).

#include <cstdint>
#include <string>

#include "tsfile/decoder.h"

// The text of one event at the running clock `clock`; the clock then advances past the event.
std::string eventText(const TrackEvent& event, int32_t& clock);

// A length in clocks as measures, beats and clocks, counted from 0: a quarter note in 4/4 is
// "  0. 1. 0".
std::string durationText(int32_t length);
