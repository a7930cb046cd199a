#pragma once

// What one conversion of a MIDI file into a TS-10 sequence decides before it writes: which
// parts (smf/parts.h; with the split off, the MIDI tracks) are drum parts, which are
// transferred and as which TS-10 track, and the destination name. Reset at the start of
// every conversion.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/output_target.h"  // SeenTarget
#include "smf/controllers.h"   // kControllerCount
#include "smf/scan_results.h"  // kMaxScanTracks: the tracks a conversion works with

constexpr uint16_t kDrumEveryTrack = 99;     // drum track number meaning "every track"
constexpr uint16_t kFirstUnusedSelector = 100;  // drum selectors of the options below this apply

// The choice for one part.
struct SmfTrackChoice {
    bool drumTrack = false;   // its notes go through the drum map
    bool selected = false;    // it is transferred
    int ts10Track = 0;        // the TS-10 track it becomes (shown on the track map); 0: none
};

struct ConversionState {
    std::array<SmfTrackChoice, kMaxScanTracks + 1> tracks{};  // index: part number 1 to 64
    // 0: no drum tracks. A MIDI channel 1..16 when the settings' drumSelectorIsChannel is
    // set, else an SMF track number (99: every transferred track).
    uint16_t drumSelection = 0;
    std::string destinationName;
    // The file at the destination that the user ("Overwrite? Y") or --force agreed to
    // replace; kind Free: none, the name must still be free when the file is complete.
    SeenTarget replacing;
    bool fileWritten = false;  // the conversion ran to its end and the TS-10 file is in place
    // What the sequence cannot hold and the conversion leaves out or changes, one line each
    // (tempo changes, parts beyond the twelve tracks, notes shortened ...); warnings, the
    // conversion still runs.
    std::vector<std::string> warnings;
    // Notes the TS-10 cannot hold as they are, counted by the track transfer: longer than its
    // longest note (shortened), or outside its 88 keys (moved by octaves).
    uint32_t shortenedNotes = 0;
    uint32_t movedNotes = 0;
    // Controller events dropped because the TS-10 has no counterpart for their controller
    // (bank selects, which set the bank, and the channel mode messages aside), and which
    // controllers they were.
    uint32_t droppedControllerEvents = 0;
    std::array<bool, kControllerCount> droppedControllers{};
};
inline ConversionState conversion;

void resetConversionState();
