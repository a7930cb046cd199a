#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reading back a TS-10 sequence file that the MIDI to TS-10 conversion wrote.

// The big-endian number of `size` bytes at `offset`.
uint32_t bigEndian(const std::string& file, size_t offset, size_t size = 4);

// The events of TS-10 track n of a converted file, from its first Long Delay to its
// End of Track; empty for a track without data.
std::string ts10Track(const std::string& file, int n);

// Bytes as upper-case hex pairs separated by blanks ("F0 0A"), for comparing event data.
std::string hex(const std::string& bytes);
