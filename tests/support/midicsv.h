#pragma once

// Reads MIDI files back with midicsv, an independent MIDI reader from the distribution's
// packages, to show that other software accepts what the program writes.
//
// midicsv itself is lenient: it decodes a chunk that is too long or too short without
// complaint and exits 0 on damaged files. So wellFormedMidiFile also walks the chunk layout
// (every chunk length fits the file exactly, every track ends with its end-of-track event)
// and checks midicsv's output for the signs of a misread file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

bool midicsvInstalled();

#define SKIP_WITHOUT_MIDICSV() \
    if (!midicsvInstalled()) GTEST_SKIP() << "midicsv is not installed"

// The CSV text midicsv makes of a file (fails the test when midicsv cannot be run).
std::string midicsvOf(const std::string& path);

// The file is a Standard MIDI File whose chunks fit exactly and which midicsv reads as one
// header and the announced number of complete tracks, with no unknown events.
::testing::AssertionResult wellFormedMidiFile(const std::string& path);

// The CSV lines of track n (1-based), from Start_track to End_track.
std::vector<std::string> midicsvTrack(const std::string& csv, int track);
