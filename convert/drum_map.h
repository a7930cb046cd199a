#pragma once

// The drum map: for each MIDI note, the note a drum track's note becomes, so that a General
// MIDI drum part can be moved onto the instrument's drum sound layout. Stored in ".DRM"
// files of 208 bytes: the 80-byte description, then the 128 entries, one byte each.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/map_file.h"
#include "core/midi_format.h"

constexpr int kDrumMapEntries = kHighestMidiKey + 1;  // one for each MIDI note
constexpr size_t kDrumFileSize = kMapDescriptionSize + kDrumMapEntries;  // 208
constexpr char kDrumMapExtension[] = ".DRM";

constexpr std::array<uint8_t, kDrumMapEntries> identityDrumTable() {
    std::array<uint8_t, kDrumMapEntries> table{};
    for (int n = 0; n < kDrumMapEntries; ++n) table[static_cast<size_t>(n)] = static_cast<uint8_t>(n);
    return table;
}

struct DrumMap {
    std::array<uint8_t, kDrumMapEntries> entries = identityDrumTable();
};
inline DrumMap drumMap;

// The identity: every note stays what it is.
void resetDrumMap();

// Takes the 208 bytes of a ".DRM" file as the table and the description.
void decodeDrumMapFile(const std::vector<uint8_t>& bytes);
// The 208 bytes of a ".DRM" file for the table in memory and the given description record.
std::vector<uint8_t> drumMapFileBytes(const std::array<uint8_t, kMapDescriptionSize>& description);
// Reads a ".DRM" file by its DOS-style path. A missing, short or unreadable file changes
// nothing.
SetupFileStatus loadDrumMapFile(const std::string& dosPath);
