#pragma once

// The time division of a MIDI file's header. A division below 0x8000 counts ticks per
// quarter note. With the top bit set the file is in real time (SMPTE): the first byte is the
// frame rate negated (-24, -25, -29 for 29.97 drop-frame, -30) and the second the ticks per
// frame. Such a file's ticks are turned into clocks at the tempo it starts with, so that
// positions, lengths and the conversion come out as the music sounds; and its measures are
// counted in clocks, 96 to the quarter note, since its ticks are no fraction of a beat.

#include <cstdint>
#include <string>

constexpr uint32_t kDefaultTempoMicroseconds = 500000;  // a file without Set Tempo: 120 per minute
constexpr uint8_t kDropFrameRate = 29;                  // -29: 30000 / 1001 frames per second

// Reads the division of smfHeader: whether the file is in real time, its frame rate and
// ticks per frame, its tempo at the start (a first look at its tracks), what cannot be read, and the
// clocks per tick that every walk then uses. The file is open on the reader behind its
// header; the reader comes back there.
void startTimeDivision();

// The division as the header line shows it: "480 ppq", "25 fps x 40", "29.97 fps x 80".
std::string divisionText();
// What of the file's time cannot be read, for ts10conv's messages ("a resolution of 0 ticks
// per quarter note"); empty when the time can be read.
std::string timingFaultText();
// The line the file selection shows instead of listing or converting such a file.
std::string unreadableTimeLine();
