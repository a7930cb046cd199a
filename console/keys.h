#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc_keys.h"

// Key input. Every screen reads keys through here and looks at `lastKey` afterwards.

// The last key read: its character code, or for an extended key its scan code (plus 112 when
// read with readKeyMapped).
inline uint8_t lastKey = 0;
inline bool lastKeyExtended = false;

// readKeyMapped raises the scan codes of extended keys below 112 by this much, so that they
// cannot be mistaken for characters: F1 to F8 arrive as 171 to 178.
constexpr uint8_t kMappedOffset = 112;
constexpr uint8_t kMappedF1 = kScanF1 + kMappedOffset;   // F1..F10: 171..180
constexpr uint8_t kMappedF2 = kMappedF1 + 1;
constexpr uint8_t kMappedF3 = kMappedF1 + 2;
constexpr uint8_t kMappedF4 = kMappedF1 + 3;
constexpr uint8_t kMappedF5 = kMappedF1 + 4;
constexpr uint8_t kMappedF6 = kMappedF1 + 5;
constexpr uint8_t kMappedF7 = kMappedF1 + 6;
constexpr uint8_t kMappedF8 = kMappedF1 + 7;
constexpr uint8_t kMappedF9 = kMappedF1 + 8;
constexpr uint8_t kMappedF10 = kMappedF1 + 9;
constexpr uint8_t kMappedHome = kScanHome + kMappedOffset;
constexpr uint8_t kMappedUp = kScanUp + kMappedOffset;
constexpr uint8_t kMappedPgUp = kScanPgUp + kMappedOffset;
constexpr uint8_t kMappedLeft = kScanLeft + kMappedOffset;
constexpr uint8_t kMappedRight = kScanRight + kMappedOffset;
constexpr uint8_t kMappedEnd = kScanEnd + kMappedOffset;
constexpr uint8_t kMappedDown = kScanDown + kMappedOffset;
constexpr uint8_t kMappedPgDn = kScanPgDn + kMappedOffset;
constexpr uint8_t kMappedIns = kScanIns + kMappedOffset;
constexpr uint8_t kMappedDel = kScanDel + kMappedOffset;

// The line editor's switches and the counters its keys move.
struct EditorState {
    bool upcaseKeys = true;        // letters a-z are read as capitals
    bool anyText = true;           // every printable character; false: digits only
    bool stayInFullField = true;   // typing into the last cell of a full field goes on editing
    bool capitalWords = true;      // the editor makes the first letter of every word a capital
                                   // (names); paths keep the case they are typed in
    int fieldColumn = 1;           // Tab +1, Shift-Tab -1, PgUp/PgDn back to 1
    int pageNumber = 1;            // PgDn +1, PgUp -1
};
inline EditorState editor;
void resetEditor();

void readKey();
void readKeyMapped();
// Reads and forgets the keys pressed so far; `lastKey` is not touched.
void dropWaitingKeys();
