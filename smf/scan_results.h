#pragma once

// What the track scan leaves for the conversion: where each track lies and what it holds,
// and the file-wide tempo, length and meter.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/services/settings.h"
#include "smf/event_class.h"

constexpr int kMaxScanTracks = 64;      // tracks the scan reads and the conversion offers
constexpr size_t kMaxTrackName = 60;
constexpr uint8_t kNoChannel = 255;     // while the scan has met no channel message
constexpr int16_t kDefaultTempo = 120;  // a file without Set Tempo
constexpr uint32_t kNotLate = UINT32_MAX;

struct SmfTrackInfo {
    uint32_t trackPosition = 0;     // file offset of the track's "MTrk"
    uint8_t firstChannel = 0;       // 0..15 of the first channel message; 0 when none
    uint8_t firstProgram = 255;     // first Program Change; 255: none
    uint8_t bank = 255;             // bank by the Bank Select rule; 255: none
    uint32_t noteCount = 0;         // Note Ons with a velocity above 0
    uint32_t otherCount = 0;        // non-note events the filters let through
    std::string name;               // track and instrument names, at most 60 characters
    std::string plainName;          // the text of its first track or instrument name event
    // File position of the delta time of the first event too late for a TS-10 sequence (past
    // its 65535 measures or 2^31 clocks): the track stops there. kNotLate when none is.
    uint32_t lateFrom = kNotLate;
};

struct SmfScanSummary {
    int scannedTracks = 0;          // tracks read (at most 64) and stored in smfTracks 1..n
    int16_t tempo = kDefaultTempo;  // the last Set Tempo at the start of the file
    uint32_t smfMeasures = 0;       // largest measure reached, in the file's own meter
    uint32_t ts10Measures = 0;      // TS-10 measures of the track that ends latest
    uint32_t ts10ClocksPerMeasure = 384;
    uint8_t ts10Numerator = 4;      // the meter of that track
    uint8_t ts10DenominatorCode = 2;
    int32_t lastNoteClock = 0;
    int32_t lastEventClock = 0;
    uint32_t tempoChanges = 0;      // Set Tempos after the start that change the tempo in force
    uint32_t lyrics = 0;            // Lyric events, which a TS-10 sequence cannot hold
    uint32_t sysexMessages = 0;     // System Exclusive messages, the same
    std::array<bool, kFilterCount + 1> classSeen{};  // index 1 to 20
    // The damage the scan found, as the end of a conversion names it again after the
    // transfer has cleared the report: " Track 2: End of File before End of Track".
    std::vector<std::string> damage;
};

// Tracks 1 to 64 (index 0 unused).
inline std::array<SmfTrackInfo, kMaxScanTracks + 1> smfTracks{};
inline SmfScanSummary smfScan;

// The header check starts every file with the TS-10 meter of 4/4.
void resetScanMeter(uint8_t numerator, uint8_t denominatorCode, int32_t clocksPerMeasure);
void resetScanResults();
