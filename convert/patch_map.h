#pragma once

// The patch map: for each General MIDI program, the TS-10 sound (bank and program) a MIDI
// Program Change becomes, and which MIDI channel carries drums with which sound. Stored in
// ".PAT" files of 340 bytes: the 80-byte description, then the 130 entries as 16-bit
// numbers, low byte (the program) first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/map_file.h"
#include "core/midi_format.h"
#include "tsfile/ts10_format.h"  // kProgramsPerBank

constexpr int kPatchMapEntries = 130;
constexpr int kDrumChannelEntry = 128;           // MIDI channel counted from 0
constexpr int kDrumPatchEntry = 129;             // bank * 256 + program of the drum sound
constexpr uint16_t kDefaultDrumChannel = kGmDrumChannel;
constexpr uint16_t kNoDrumChannel = 17;          // matches no MIDI channel
constexpr uint16_t kDefaultDrumPatch = 3 * 256 + 50;  // bank 3, program 50
constexpr size_t kPatchTableEnd = kMapDescriptionSize + 2 * kMidiProgramCount;  // 336: programs only
constexpr size_t kPatchFileSize = kMapDescriptionSize + 2 * kPatchMapEntries;  // 340
constexpr char kPatchMapExtension[] = ".PAT";

// The default table: programs 0-59 to bank 0, 60-119 to bank 1, 120-127 to bank 2.
constexpr std::array<uint16_t, kPatchMapEntries> defaultPatchTable() {
    std::array<uint16_t, kPatchMapEntries> table{};
    for (int p = 0; p < kMidiProgramCount; ++p)
        table[static_cast<size_t>(p)] =
            static_cast<uint16_t>((p / kProgramsPerBank) * 256 + p % kProgramsPerBank);
    table[kDrumChannelEntry] = kDefaultDrumChannel;
    table[kDrumPatchEntry] = kDefaultDrumPatch;
    return table;
}

// Held from the start of the program, so a conversion without any map file still knows
// the drum channel of the default table.
struct PatchMap {
    std::array<uint16_t, kPatchMapEntries> entries = defaultPatchTable();
};
inline PatchMap patchMap;

void resetPatchMap();

inline uint8_t entryBank(uint16_t entry) { return static_cast<uint8_t>(entry >> 8); }
inline uint8_t entryProgram(uint16_t entry) { return static_cast<uint8_t>(entry & 0xFF); }

// Takes the bytes of a ".PAT" file (at least the description and the 128 program entries)
// as the table and the description. A file that ends after the program entries keeps the
// default drum channel and drum patch.
void decodePatchMapFile(const std::vector<uint8_t>& bytes);
// The 340 bytes of a ".PAT" file for the table in memory and the given description record.
std::vector<uint8_t> patchMapFileBytes(const std::array<uint8_t, kMapDescriptionSize>& description);
// Reads a ".PAT" file by its DOS-style path. A missing, short or unreadable file changes
// nothing.
SetupFileStatus loadPatchMapFile(const std::string& dosPath);
