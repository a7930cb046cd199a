/*
 * Checks MIDI files in two passes and cuts midicsv's CSV text into pieces that tests can compare.
 * wellFormedMidiFile first walks the raw chunks, then runs midicsv on the same file and compares
 * its track marks with the track count from the header. The other functions work on CSV text the
 * caller already has, so one midicsvOf result can serve many lookups.
 */
#include "support/midicsv.h"

#include "support/external_tool.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty string, which chunksFit then reports as a missing
// header chunk.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Big-endian, as MIDI stores its lengths: 00 00 01 00 gives 256. The caller must have checked that
// four bytes exist at this place. The cast keeps bytes from 0x80 up from being sign-extended into
// the higher bits.
uint32_t big32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// A closing newline adds no empty entry, so the last element is the last real line; the
// End_of_file comparison relies on that.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Checks the chunk layout by itself; gives the track count of the header.
::testing::AssertionResult chunksFit(const std::string& bytes, int& trackCount) {
    // 14 bytes are the 8 of the chunk head (name and length) and the 6 of header data.
    if (bytes.size() < 14 || bytes.compare(0, 4, "MThd") != 0 || big32(bytes, 4) != 6)
        return ::testing::AssertionFailure() << "no header chunk";
    trackCount = (static_cast<uint8_t>(bytes[10]) << 8) | static_cast<uint8_t>(bytes[11]);
    size_t at = 14;
    for (int t = 1; t <= trackCount; ++t) {
        if (at + 8 > bytes.size() || bytes.compare(at, 4, "MTrk") != 0)
            return ::testing::AssertionFailure() << "track " << t << " missing at " << at;
        const uint32_t length = big32(bytes, at + 4);
        at += 8;
        // At least 3 bytes, so that the end-of-track comparison below cannot start before the
        // track's own data.
        if (length < 3 || at + length > bytes.size())
            return ::testing::AssertionFailure() << "track " << t << " length " << length
                                                 << " does not fit the file";
        // The explicit count of 3 is needed because the literal ends in a zero byte, where a plain
        // C string would stop.
        if (bytes.compare(at + length - 3, 3, "\xFF\x2F\x00", 3) != 0)
            return ::testing::AssertionFailure() << "track " << t << " does not end with FF 2F 00";
        at += length;
    }
    if (at != bytes.size())
        return ::testing::AssertionFailure() << (bytes.size() - at) << " bytes after the last track";
    return ::testing::AssertionSuccess();
}

}  // namespace

std::string midicsvOf(const std::string& path) { return runTool("midicsv " + shellQuoted(path)); }

::testing::AssertionResult wellFormedMidiFile(const std::string& path) {
    int trackCount = 0;
    // A layout failure returns here, before midicsv is run at all.
    if (auto fit = chunksFit(fileBytes(path), trackCount); !fit) return fit;
    const std::vector<std::string> csv = lines(midicsvOf(path));
    if (csv.empty() || csv.front().rfind("0, 0, Header, 1, ", 0) != 0)
        return ::testing::AssertionFailure() << "midicsv read no format 1 header";
    if (csv.back() != "0, 0, End_of_file")
        return ::testing::AssertionFailure() << "midicsv did not reach the end: " << csv.back();
    int started = 0;
    int ended = 0;
    for (const std::string& line : csv) {
        if (line.find("Unknown_event") != std::string::npos)
            return ::testing::AssertionFailure() << "midicsv misread: " << line;
        if (line.find(", Start_track") != std::string::npos) ++started;
        if (line.find(", End_track") != std::string::npos) ++ended;
    }
    if (started != trackCount || ended != trackCount)
        return ::testing::AssertionFailure() << "midicsv found " << started << " starts and "
                                             << ended << " ends for " << trackCount << " tracks";
    return ::testing::AssertionSuccess();
}

std::vector<std::string> midicsvTrack(const std::string& csv, int track) {
    // The comma belongs to the prefix: with "1, " a line of track 11 does not match track 1.
    const std::string prefix = std::to_string(track) + ", ";
    std::vector<std::string> out;
    for (const std::string& line : lines(csv))
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

std::string midicsvTrackEnd(const std::string& csv, int track) {
    const std::vector<std::string> lines = midicsvTrack(csv, track);
    return lines.empty() ? "" : lines.back();
}

std::vector<MidicsvLine> midicsvLines(const std::string& csv) {
    std::vector<MidicsvLine> out;
    std::istringstream text(csv);
    // "1, 96, Note_on_c, 0, 60, 100" becomes track 1, time 96, type Note_on_c and the fields 0,
    // 60, 100. A line whose first two fields are not numbers makes stoi or stoll throw.
    for (std::string line; std::getline(text, line);) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');) {
            const size_t first = field.find_first_not_of(' ');
            fields.push_back(first == std::string::npos ? "" : field.substr(first));
        }
        if (fields.size() < 3) continue;
        MidicsvLine l;
        l.track = std::stoi(fields[0]);
        l.time = std::stoll(fields[1]);
        l.type = fields[2];
        l.fields.assign(fields.begin() + 3, fields.end());
        out.push_back(l);
    }
    return out;
}
