#pragma once

// The tempo a file starts with, found before any tick is turned into a clock: a file in real
// time (SMPTE) needs its tempo for its very first event. Files converted from other formats
// often begin with two Set Tempo events at tick 0, a default one and then the real one, so the
// tempo in force at the start is the last Set Tempo at tick 0, tracks taken in file order. The
// look reads only the events at tick 0 of each track.

#include <cstdint>

// Microseconds per quarter note of the file's last Set Tempo at tick 0, taken exactly (0 when
// it says 0); the given value when the file has none there. The file is open on the reader
// behind its header; the reader, its state and the track positions are left as they were.
uint32_t startTempoOfFile(uint32_t none);
