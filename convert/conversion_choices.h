#pragma once

// Choices a caller makes before the conversion of a MIDI file starts, in place of what the
// screens would decide: the directory the TS-10 file goes to and how it is named, and the
// MIDI tracks that become its tracks. The command-line companion sets them from its
// arguments; the program's own screens never do, so there the other directory, the DOS name
// and the track selection decide.

#include <string>
#include <vector>

struct ConversionChoices {
    bool destinationGiven = false;     // write into destinationDirectory, not the other directory
    std::string destinationDirectory;  // "" for the current directory, else ending in "/"
    // The destination directory and name are a Linux path, taken as written: the file is
    // never looked up in another case or under a DOS alias. The menus' names are DOS names.
    bool linuxNames = false;
    std::string sequenceName;          // the sequence's name in the file; "": the destination name
    std::vector<int> tracks;           // MIDI tracks to transfer; empty: the track selection decides
};
inline ConversionChoices conversionChoices;

void resetConversionChoices();

// The directory the TS-10 file of a conversion is written to.
std::string destinationDirectory();
// The name the converted sequence is given: the destination name, unless the caller chose
// another.
std::string sequenceNameOf(const std::string& destinationName);

// Selects the given tracks, and only those, numbered as the track selection numbers its
// choice. False, with nothing selected, when one of them is no track the conversion can
// transfer (track 1 of a format 1 file, or one the file does not hold).
bool selectGivenTracks(int limit);
