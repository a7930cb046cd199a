/*
 * Turns the bytes of a map file into the table in memory and back. Loading decodes only after
 * readSetupFile reports Loaded, so a failed read leaves the table in use as it was. Saving writes
 * the description first and then the entries in table order, which puts the drum channel and drum
 * sound last.
 */
#include "convert/patch_map.h"

#include "core/midi_format.h"

void resetPatchMap() { patchMap = PatchMap{}; }

namespace {

uint16_t littleEndianWord(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

}  // namespace

void decodePatchMapFile(const std::vector<uint8_t>& bytes) {
    setMapDescription(bytes.data());
    for (size_t p = 0; p < kMidiProgramCount; ++p)
        patchMap.entries[p] = littleEndianWord(bytes, kMapDescriptionSize + 2 * p);
    // A file of 336 bytes fails both size checks and gets both defaults; one of 338 bytes supplies
    // the channel, and only the sound falls back.
    const size_t channelOffset = kPatchTableEnd;
    const size_t patchOffset = kPatchTableEnd + 2;
    patchMap.entries[kDrumChannelEntry] =
        bytes.size() >= channelOffset + 2 ? littleEndianWord(bytes, channelOffset) : kDefaultDrumChannel;
    patchMap.entries[kDrumPatchEntry] =
        bytes.size() >= patchOffset + 2 ? littleEndianWord(bytes, patchOffset) : kDefaultDrumPatch;
}

std::vector<uint8_t> patchMapFileBytes(const std::array<uint8_t, kMapDescriptionSize>& description) {
    std::vector<uint8_t> bytes(description.begin(), description.end());
    for (const uint16_t entry : patchMap.entries) {
        bytes.push_back(static_cast<uint8_t>(entry & 0xFF));
        bytes.push_back(static_cast<uint8_t>(entry >> 8));
    }
    return bytes;
}

SetupFileStatus loadPatchMapFile(const std::string& dosPath) {
    std::vector<uint8_t> bytes;
    const SetupFileStatus status = readSetupFile(dosPath, kPatchTableEnd, kPatchFileSize, bytes);
    if (status == SetupFileStatus::Loaded) decodePatchMapFile(bytes);
    return status;
}
