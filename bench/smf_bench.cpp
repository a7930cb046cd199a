// Measures how fast the MIDI reader walks large files:
//
//   ts10_smf_bench generate DIR [short]  writes the files of the benchmark into DIR; short
//                                        makes small ones, for a quick check that all runs
//   ts10_smf_bench list FILE [N]    the event listing to the printer file (TS10_PRINTER)
//   ts10_smf_bench scan FILE [N]    the track scan with its report
//   ts10_smf_bench lengths FILE [N] every track walked asking each note's length, as the
//                                   conversion does
//
// Each run is repeated N times (default 3); the best time is reported with the throughput
// in MB and events per second, and the peak resident memory of the whole process.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/midi_format.h"
#include "platform/printer_device.h"
#include "platform/terminal.h"
#include "platform/terminal_headless.h"
#include "smf/event_statistics.h"
#include "smf/midi_event_text.h"
#include "smf/midi_listing.h"
#include "smf/note_length.h"
#include "smf/reader.h"
#include "smf/scan.h"
#include "support/smf_builder.h"

namespace {

constexpr int kTracks = 12;

// Notes per track of the files: the large file of a dozen tracks, the drum track, and the
// two files of 3 million notes (in a dozen tracks, and in one) whose converted TS-10 event
// blocks still stay below the 16 MB their length fields can hold.
struct FileSizes {
    int bigNotesPerTrack = 100000;
    int drumNotes = 100000;
    int hugeNotesPerTrack = 250000;
};
constexpr FileSizes kFullSizes{};
constexpr FileSizes kShortSizes{2000, 2000, 5000};

// Notes with their Note Offs (Note Ons of velocity 0), controllers and pitch bends between
// them, all in running status; `t` shifts the keys of each track.
void addNotes(SmfBuilder& file, int t, uint8_t channel, int notes) {
    for (int n = 0; n < notes; ++n) {
        const uint8_t key = static_cast<uint8_t>(36 + (n * 7 + t) % 60);
        file.noteOn(n % 4 == 0 ? 0 : 10, channel, key, static_cast<uint8_t>(40 + n % 80));
        if (n % 8 == 0) file.controller(0, channel, static_cast<uint8_t>(n % 16 == 0 ? 7 : 10), static_cast<uint8_t>(n % 128));
        if (n % 16 == 0) file.pitchWheel(0, channel, 0, static_cast<uint8_t>(n % 128));
        file.noteOn(110, channel, key, 0);
    }
}

// A dozen tracks of notes after a tempo track.
SmfBuilder bigFile(int notesPerTrack) {
    SmfBuilder file;
    file.format(1).division(480).track().trackName(0, "Tempo").tempo(0, 500000).timeSignature(0, 4, 2).endOfTrack();
    for (int t = 0; t < kTracks; ++t) {
        const uint8_t channel = static_cast<uint8_t>(t);
        file.track().runningStatus(true).trackName(0, "Track " + std::to_string(t + 1)).program(0, channel, 1);
        addNotes(file, t, channel, notesPerTrack);
        file.endOfTrack();
    }
    return file;
}

// All the notes in the one track of a format 0 file, four times as dense as those of the
// dozen tracks, so that 3 million of them stay within the 65535 measures a sequence holds.
SmfBuilder oneTrackFile(int notes) {
    SmfBuilder file;
    file.format(0).division(1920).track().runningStatus(true).tempo(0, 500000).timeSignature(0, 4, 2).program(0, 0, 1);
    addNotes(file, 0, 0, notes);
    return file.endOfTrack();
}

// One drum track, with or without Note Offs; both play the same notes at the same times.
SmfBuilder drumFile(int notes, bool noteOffs) {
    SmfBuilder file;
    file.format(0).division(96).track().runningStatus(true);
    for (int n = 0; n < notes; ++n) {
        const uint8_t key = static_cast<uint8_t>(35 + n % 12);
        file.noteOn(n == 0 ? 0 : (noteOffs ? 24 : 48), 9, key, 100);
        if (noteOffs) file.noteOn(24, 9, key, 0);
    }
    return file.endOfTrack();
}

bool openFile(const std::string& path) {
    if (!openInputFile(path)) return false;
    std::array<uint8_t, kSmfHeaderSize> header{};
    for (uint8_t& b : header) b = readByte();
    return checkSmfHeader(header);
}

void startTerminal(const char* keys) {
    auto backend = std::make_unique<HeadlessTerminal>(true);
    for (const char* k = keys; *k != '\0'; ++k) backend->pressKey(PcKey{static_cast<uint8_t>(*k), 0}, 0);
    installTerminal(std::move(backend));
    initConsole();
    setWorkWindow();
}

// Counts events while walking every track, asking the length of each sounding note.
uint64_t walkWithLengths() {
    uint64_t events = 0;
    trackPositions.next = kFirstTrackPosition;
    int64_t checksum = 0;
    for (int t = 1; t <= smfHeader.trackCount; ++t) {
        if (!checkTrackChunk(t) && !searchTrackChunk(t)) break;
        const uint32_t length = readTrackLength();
        startTrackRead(length);
        while (!byteReader.atEnd && !trackEndReached()) {
            readEventStart();
            ++events;
            if (smfRead.status < 0x80) {
                skipStrayData(smfRead.eventByte);
                continue;
            }
            describeEvent();
            if (smfRead.status == kStatusMeta && smfRead.metaType == kMetaEndOfTrack) break;
            if ((smfRead.status & 0xF0) == 0x90 && smfRead.data2 > 0) checksum += noteLengthAhead(smfRead.data1);
        }
        advanceTrackPositions(length);
    }
    std::fprintf(stderr, "sum of note lengths %lld\n", static_cast<long long>(checksum));
    return events;
}

uint64_t countEvents() {
    uint64_t events = 0;
    trackPositions.next = kFirstTrackPosition;
    for (int t = 1; t <= smfHeader.trackCount; ++t) {
        if (!checkTrackChunk(t) && !searchTrackChunk(t)) break;
        const uint32_t length = readTrackLength();
        startTrackRead(length);
        while (!byteReader.atEnd && !trackEndReached()) {
            readEventStart();
            ++events;
            if (smfRead.status < 0x80) skipStrayData(smfRead.eventByte);
            else describeEvent();
            if (smfRead.status == kStatusMeta && smfRead.metaType == kMetaEndOfTrack) break;
        }
        advanceTrackPositions(length);
    }
    return events;
}

double peakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

double runOnce(const std::string& mode, const std::string& path) {
    const bool listing = mode == "list";
    startTerminal(listing ? "Y" : "");
    if (!openFile(path)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(2);
    }
    const auto start = std::chrono::steady_clock::now();
    if (listing) listSmfTracks();
    else if (mode == "scan") scanSmfTracks();
    else walkWithLengths();
    const auto end = std::chrono::steady_clock::now();
    closeInputFile();
    closePrinterDevice();
    return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s generate DIR [short] | list|scan|lengths FILE [N]\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const std::string path = argv[2];
    if (mode == "generate") {
        const FileSizes& sizes = argc > 3 && std::string(argv[3]) == "short" ? kShortSizes : kFullSizes;
        bigFile(sizes.bigNotesPerTrack).save(path + "/big.mid");
        drumFile(sizes.drumNotes, true).save(path + "/drumsoff.mid");
        drumFile(sizes.drumNotes, false).save(path + "/drums.mid");
        bigFile(sizes.hugeNotesPerTrack).save(path + "/huge.mid");
        oneTrackFile(kTracks * sizes.hugeNotesPerTrack).save(path + "/hugeone.mid");
        return 0;
    }
    if (mode != "list" && mode != "scan" && mode != "lengths") return 2;
    const int repeats = argc > 3 ? std::atoi(argv[3]) : 3;
    setenv("TS10_SOUND", "off", 1);
    if (std::getenv("TS10_PRINTER") == nullptr) setenv("TS10_PRINTER", "/dev/null", 1);

    startTerminal("");
    if (!openFile(path)) return 2;
    const uint64_t events = countEvents();
    const double megabytes = inputFileSize() / 1e6;
    closeInputFile();

    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        if (mode == "list" && std::getenv("TS10_PRINTER") != std::string("/dev/null"))
            std::remove(std::getenv("TS10_PRINTER"));
        best = std::min(best, runOnce(mode, path));
    }
    std::printf("%-8s %-14s %8.3f s  %7.1f MB/s  %6.2f M events/s  (%llu events, %.1f MB)  peak %.1f MiB\n",
                mode.c_str(), path.substr(path.find_last_of('/') + 1).c_str(), best, megabytes / best,
                events / best / 1e6, static_cast<unsigned long long>(events), megabytes, peakMebibytes());
    return 0;
}
