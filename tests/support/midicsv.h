#pragma once

// Reads MIDI files back with midicsv, an independent MIDI reader from the distribution's
// packages, to show that other software accepts what the program writes.
//
// midicsv itself is lenient: it decodes a chunk that is too long or too short without
// complaint and exits 0 on damaged files. So wellFormedMidiFile also walks the chunk layout
// (every chunk length fits the file exactly, every track ends with its end-of-track event)
// and checks midicsv's output for the signs of a misread file.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The CSV text midicsv makes of a file; throws ToolFailed (support/external_tool.h) when
// midicsv fails.
std::string midicsvOf(const std::string& path);

// The file is a Standard MIDI File whose chunks fit exactly and which midicsv reads as one
// header and the announced number of complete tracks, with no unknown events.
::testing::AssertionResult wellFormedMidiFile(const std::string& path);

// The CSV lines of track n (1-based), from Start_track to End_track.
std::vector<std::string> midicsvTrack(const std::string& csv, int track);

// The last CSV line of track n, its End_track when midicsv read it whole; empty when midicsv
// found no such track, so that a file short of a track fails the comparison, not the test.
std::string midicsvTrackEnd(const std::string& csv, int track);

// One line of midicsv: track, time, type and the fields behind them, blanks before each cut
// (text fields, which may hold commas, are left as they come).
struct MidicsvLine {
    int track = 0;
    int64_t time = 0;
    std::string type;
    std::vector<std::string> fields;
    int number(size_t i) const { return std::stoi(fields.at(i)); }
};

// Every line of midicsv's text that has a track, a time and a type.
std::vector<MidicsvLine> midicsvLines(const std::string& csv);
