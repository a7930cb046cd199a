#pragma once

// What a listing or a conversion knows of the picked sequence or song, taken from its
// 338-byte directory entry, and where its tracks lie.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/ts10_format.h"

struct ListingContext {
    std::string name;                    // 11 characters
    bool isSong = false;
    std::array<bool, kTrackCount + 1> muted{};  // tracks 1..12
    uint16_t measures = 0;
    uint8_t numerator = 4;
    uint8_t denominatorCode = 2;
    uint8_t tempo = 0;                   // a song shows it as a signed change
    uint8_t songSteps = 0;
    uint32_t punchIn = 0;                // clocks
    uint32_t punchOut = 0;
    uint8_t effect = 0;                  // stored (bit-reversed) form
    uint8_t selectedTrack = 0;
    std::vector<uint8_t> layeredTracks;  // up to the first 0 byte
};

inline ListingContext listingContext;

// Reads the picked entry (ts10Browser.selectedEntryOffset) into the entry buffer, unpacks its
// twelve track setups, fills listingContext and sets the meter to the entry's time signature.
void loadSequenceHeader();

// The pointer of track t (0..12) in the picked event block; 0 when the track holds no data.
uint32_t trackPointer(int track);
// The file position of track t's data, given its pointer.
uint32_t trackFilePosition(uint32_t pointer);
// File position of the first song step of the picked block.
uint32_t songStepsPosition();

// The play time of a sequence in seconds (measures x beats x 60 / tempo), or "--:--" when the
// tempo is 0 and the division cannot be made.
std::string sequencePlayTime(const ListingContext& context);
// A song's tempo byte as a signed change: "+5", "-3".
std::string songTempoText(uint8_t tempo);
