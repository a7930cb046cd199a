#pragma once

// Option texts, from the command line and from the settings file's lines 24 and on. Every
// keyword is looked for anywhere in the upper-cased text, so one text may carry several
// options ("CS-DV+"), and a text holding the letters "CM" turns batch mode on. The names
// that "PF[" and "DF[" carry (from the "[" to the first "]" or the end) are values: no
// keyword is looked for inside them, so "DF[ACME]" only names a drum map.

#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kMaxOptionTextLength = 255;  // texts are at most 255 characters

// The map loaders belong to the conversion setup, above this layer; it installs them at
// start. Without a loader a named map file is found but nothing is loaded.
// A loader gives false when it refused the file (too short or unreadable).
using PatchMapLoader = bool (*)(bool showDescription, const std::string& name);
using DrumMapLoader = bool (*)(bool showDescription);
inline PatchMapLoader loadPatchMapHandler = nullptr;
inline DrumMapLoader loadDrumMapHandler = nullptr;

void applyOptionText(std::string_view text);

// What "PF[", "DF[", "DT[" and "DC[" do with the name or number they carry, for callers that
// have it on its own. A name is used as given (the option texts give it in capitals), up to
// 8 characters; "DC[" keeps only the channels 1 to 16 and makes any other number "none". A map
// that cannot be found or loaded is not used, and its fault is kept in the settings
// (patchMapFault, drumMapFault) until the next map of its kind is named.
void usePatchMap(const std::string& name);
void useDrumMap(const std::string& name);
void useDrumTrack(uint16_t track);
void useDrumChannel(uint16_t channel);
// Applies every command-line parameter (argv[1] on) as one option text, in order.
void applyCommandLine(int argc, const char* const argv[]);
