/*
 * Keeps the note table in one global and converts it to and from file bytes; a load touches the
 * table and the shared description only after a full-sized read.
 */
#include "convert/drum_map.h"

#include <algorithm>

void resetDrumMap() { drumMap = DrumMap{}; }

// Precondition: at least kDrumFileSize bytes, since the size is not checked here.
void decodeDrumMapFile(const std::vector<uint8_t>& bytes) {
    setMapDescription(bytes.data());
    std::copy(bytes.begin() + kMapDescriptionSize, bytes.begin() + kDrumFileSize, drumMap.entries.begin());
}

std::vector<uint8_t> drumMapFileBytes(const std::array<uint8_t, kMapDescriptionSize>& description) {
    std::vector<uint8_t> bytes(description.begin(), description.end());
    bytes.insert(bytes.end(), drumMap.entries.begin(), drumMap.entries.end());
    return bytes;
}

SetupFileStatus loadDrumMapFile(const std::string& dosPath) {
    std::vector<uint8_t> bytes;
    const SetupFileStatus status = readSetupFile(dosPath, kDrumFileSize, kDrumFileSize, bytes);
    if (status == SetupFileStatus::Loaded) decodeDrumMapFile(bytes);
    return status;
}
