#pragma once

// The first Set Tempo of a file, found before any tick is turned into a clock: a file in real
// time (SMPTE) needs its tempo for its very first event. The look walks the tracks in order,
// as the file tempo of the scan is found, and ends at the first Set Tempo, which a well-made
// file has among the first events of its first track.

#include <cstdint>

// Microseconds per quarter note of the file's first Set Tempo, taken exactly (0 when it says
// 0); the given value when the file has none. The file is open on the reader behind its
// header; the reader, its state and the track positions are left as they were.
uint32_t firstTempoOfFile(uint32_t none);
