/*
 * Keeps the description record that the map modules share and reads small setup files into memory.
 * Storing a record also fixes how much of it mapDescriptionText returns, while descriptionRecord
 * builds a new record without touching the shared one. readSetupFile leaves the buffer empty
 * unless it returns Loaded, so callers decode only on that status.
 */
#include "convert/map_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos_names.h"

void setMapDescription(const uint8_t* record) {
    std::copy(record, record + kMapDescriptionSize, mapDescription.text.begin());
    size_t shown = 0;
    // Blanks inside the text count, trailing ones do not: "Kit A" padded with blanks gives 5, an
    // all-blank record 0.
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
    const std::string path = resolveDosPath(dosPath);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return SetupFileStatus::Missing;
    // Tested before the open, because opening a pipe for reading can block until a writer appears.
    if (!S_ISREG(info.st_mode)) return SetupFileStatus::Damaged;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SetupFileStatus::Damaged;
    bytes.resize(maxSize);
    size_t done = 0;
    bool failed = false;
    while (done < maxSize) {
        // A read may deliver less than asked, so the loop goes on until maxSize or end of file; a
        // longer file is cut there and still counts as Loaded.
        const ssize_t got = ::read(fd, bytes.data() + done, maxSize - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed = true;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);
    if (failed || done < minSize) {
        bytes.clear();
        return SetupFileStatus::Damaged;
    }
    return SetupFileStatus::Loaded;
}

void resetMapDescription() { mapDescription = MapDescription{}; }
