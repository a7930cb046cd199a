/*
 * Converts the description record of a map to and from text, and reads small setup files into
 * memory. The description is shared state: setMapDescription stores a record with its shown
 * length, and mapDescriptionText cuts the text by that length, while descriptionRecord builds a
 * new record without touching it.
 */
#include "convert/map_file.h"

#include <algorithm>
#include <cerrno>

#include "platform/dos_names.h"
#include "platform/file_io.h"

void setMapDescription(const uint8_t* record) {
    std::copy(record, record + kMapDescriptionSize, mapDescription.text.begin());
    size_t shown = 0;
    // Blanks inside the text count, only trailing ones do not: "AB C" followed by blanks gives 4,
    // all blanks give 0.
    for (size_t i = 0; i < kMapDescriptionShownMax; ++i)
        if (mapDescription.text[i] != ' ') shown = i + 1;
    mapDescription.shownLength = shown;
}

std::string mapDescriptionText() {
    return std::string(mapDescription.text.begin(),
                       mapDescription.text.begin() + static_cast<long>(mapDescription.shownLength));
}

std::array<uint8_t, kMapDescriptionSize> descriptionRecord(const std::string& text) {
    std::array<uint8_t, kMapDescriptionSize> record{};
    record.fill(' ');
    const size_t n = std::min(text.size(), kMapDescriptionMaxText);
    std::copy(text.begin(), text.begin() + static_cast<long>(n), record.begin());
    record[kMapDescriptionSize - 1] = kDescriptionEndMark;
    return record;
}

SetupFileStatus readSetupFile(const std::string& dosPath, size_t minSize, size_t maxSize,
                          std::vector<uint8_t>& bytes) {
    bytes.clear();
    PlatformFile file;
    const int error = tryOpenFileForReading(file, resolveDosPath(dosPath));
    if (error == ENOENT || error == ENOTDIR) return SetupFileStatus::Missing;
    // A FIFO or a device at the name is refused without being opened, as a file that
    // cannot be read is.
    if (error != 0) return SetupFileStatus::Damaged;
    // Sized for the largest read, then cut to the bytes that arrived; a longer file still loads,
    // as its first maxSize bytes.
    bytes.resize(maxSize);
    size_t done = 0;
    const bool failed = tryReadBlock(file, bytes.data(), maxSize, done) != 0;
    tryCloseFile(file);
    bytes.resize(done);
    if (failed || done < minSize) {
        bytes.clear();
        return SetupFileStatus::Damaged;
    }
    return SetupFileStatus::Loaded;
}

void resetMapDescription() { mapDescription = MapDescription{}; }
