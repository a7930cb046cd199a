#pragma once

// What every walk over a file's events counts as a side effect: the track scan resets the
// per-track fields at each track and keeps them in its track table; the file-wide fields
// collect over all tracks.

#include <array>
#include <cstdint>
#include <string>

#include "app/services/settings.h"
#include "smf/event_class.h"

constexpr uint8_t kNoProgram = 255;
constexpr uint8_t kNoBank = 255;
constexpr size_t kMaxNameCollection = 80;

struct EventStatistics {
    // Current track
    uint8_t firstProgram = kNoProgram;  // first Program Change of the track
    uint8_t bank = kNoBank;             // Bank Select met before the first Program Change
    uint32_t noteCount = 0;             // Note Ons with a velocity above 0
    uint32_t otherCount = 0;            // non-note events the filters let through
    std::string nameCollection;         // track and instrument names, at most 80 characters
    std::string firstName;              // the text of the first of them, as the file has it
    bool rolandHint = true;             // every note so far lies on a Roland drum-map note
    bool yamahaHint = true;             // ... on a Yamaha drum-map note
    // Whole file
    std::array<bool, kFilterCount + 1> classSeen{};  // index 1 to 20
    int32_t lastNoteClock = 0;          // latest clock of any Note On or Note Off
    int32_t lastEventClock = 0;         // latest clock of any channel or system message
    int16_t fileTempo = 0;              // beats per minute of the last Set Tempo at the start; 0: none
    int16_t currentTempo = 0;           // of the last Set Tempo
};
inline EventStatistics eventStats;

// The per-track fields back to their start values.
void startTrackStatistics();
void markClassSeen(int eventClass);
void resetEventStatistics();
