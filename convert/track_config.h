#pragma once

// The 338-byte sequence entry of a converted sequence: name, length, meter, tempo and the
// parameters of its twelve tracks. It is copied from "TsSetup.CFG" when the user has made
// one from a sequence set up on the instrument, and built from preset values and the MIDI
// file otherwise.

#include <array>
#include <cstdint>
#include <string>

#include "convert/ts10_writer.h"
#include "smf/event_statistics.h"  // kNoProgram, kNoBank
#include "tsfile/track_params.h"
#include "tsfile/ts10_format.h"

constexpr int kTsTrackSetupSize = 33;          // TS-10 track indices 0..32; 1..12 in use
constexpr char kTrackConfigFileName[] = "TsSetup.CFG";
constexpr uint32_t kTrackConfigFileSize = kTs10HeaderSize + kEntrySize;  // 850

// What a TS-10 track starts with: the channel, first program and bank of the MIDI track
// assigned to it.
struct TsTrackStart {
    uint8_t channel = 0;
    uint8_t program = kNoProgram;
    uint8_t bank = kNoBank;
    bool drumPatch = false;   // a drum part: it sounds with the patch map's drum patch
    bool used = false;        // a part becomes this track
};

struct TsTrackSetup {
    std::array<TsTrackStart, kTsTrackSetupSize> tracks{};
};
inline TsTrackSetup tsTrackSetup;

// Start values: TS-10 track j on MIDI channel j - 1 (j = 1..16), no program, no bank.
void resetTsTrackSetup();

// The entry area the conversion running writes behind the file header: E[0..337] is the
// sequence entry, E[338..511] stay 0.
struct TrackConfig {
    std::array<uint8_t, kEntryAreaSize> bytes{};
};
inline TrackConfig trackConfig;

// What the preset entry takes from the conversion: the destination name, the scan's TS-10
// length, meter and tempo, and how program numbers are treated.
struct PresetSource {
    std::string name;
    uint32_t measures = 0;
    uint8_t meterNumerator = 4;
    uint8_t meterDenominator = 2;
    int tempo = 120;
    bool programsAllowed = true;   // filter 1, "Patch Changes"
    bool patchMapActive = false;
};

// The preset entry, with the twelve track windows from tsTrackSetup and the patch map.
void buildPresetTrackConfig(const PresetSource& source);

enum class TrackConfigSource { Copied, Preset, DamagedCopy };

// Fills trackConfig for the conversion running: from the file at configPath (a DOS-style
// path of "TsSetup.CFG") when it exists and holds a whole entry, else the preset entry.
TrackConfigSource fillTrackConfig(const std::string& configPath, const PresetSource& source);
// The same for the conversion running, with "TsSetup.CFG" of the other directory, telling
// the user when the copied entry is used (or refused); tells which entry it is.
TrackConfigSource readTrackConfig(const PresetSource& source);
