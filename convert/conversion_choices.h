#pragma once

// Choices a caller makes before the conversion of a MIDI file starts, in place of what the
// screens would decide: the directory the TS-10 file goes to, and the MIDI tracks that become
// its tracks. The command-line companion sets them from its arguments; the program's own
// screens never do, so there the other directory and the track selection decide.

#include <string>
#include <vector>

struct ConversionChoices {
    bool destinationGiven = false;     // write into destinationDirectory, not the other directory
    std::string destinationDirectory;  // "" for the current directory, else ending in "/"
    std::vector<int> tracks;           // MIDI tracks to transfer; empty: the track selection decides
};
inline ConversionChoices conversionChoices;

void resetConversionChoices();

// The directory the TS-10 file of a conversion is written to.
std::string destinationDirectory();

// Selects the given tracks, and only those, numbered as the track selection numbers its
// choice. False, with nothing selected, when one of them is no track the conversion can
// transfer (track 1 of a format 1 file, or one the file does not hold).
bool selectGivenTracks(int limit);
