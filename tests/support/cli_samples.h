#pragma once

// The sample files the tests of ts10conv list and convert, and a settings file for them.

#include <string>
#include <vector>

#include "support/smf_builder.h"
#include "support/ts10_builder.h"

// A thirty-sequence file: 1 "INTRO" (two tracks, a note struck again while it sounds, a
// sustain pedal), 2 "VERSE" (3/4, track 2 muted), 3 the song "$TUNE" (INTRO twice, then
// VERSE with track 1 raised by 2 semitones); entries 4 to 30 are empty.
ts10::Ts10FileBuilder sampleSequenceFile();

// A format 1 file: the tempo track, a lead on channel 1 with a program, a volume and a pitch
// bend, and a drum track on channel 10.
SmfBuilder sampleMidiFile();

// A format 1 file of the tempo track and `count` tracks of one note each.
SmfBuilder midiFileOfTracks(int count);

// "TsFilter.Cfg" lines: the twenty filters (the numbers given are filtered), then the lines of
// the two directories and the extension, by default as the program writes them for the current
// directory.
std::string settingsFileText(const std::vector<int>& filtered,
                             const std::vector<std::string>& directories = {"", "", ".Mid"});
