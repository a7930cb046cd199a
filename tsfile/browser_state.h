#pragma once

// What the TS-10 browser hands on when the user picks a sequence or a song: the data offsets
// of its directory entry and of its event block. The listings and the conversions read them.

#include <cstdint>

#include "tsfile/ts10_format.h"

struct Ts10BrowserState {
    uint32_t selectedEntryOffset = 0;    // data offset of the picked directory entry
    uint32_t selectedBlockOffset = kEntryAreaSize;  // data offset of its event block
};

inline Ts10BrowserState ts10Browser;

inline void resetTs10Browser() { ts10Browser = Ts10BrowserState{}; }
