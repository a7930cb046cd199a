// Measures the two conversions on large files:
//
//   ts10_convert_bench to-ts10 FILE OUTDIR [N]  a MIDI file into a TS-10 sequence file, as F4
//       does it in batch mode (no question): the track scan, the track selection, the
//       sequence entry and the transfer of every selected track. The TS-10 file is written
//       into OUTDIR, named after FILE ("big.mid" gives "BIG.EFT").
//   ts10_convert_bench to-midi FILE OUTDIR [N]  the sequence of a TS-10 file written by
//       to-ts10 back into a MIDI file, as F3 does it, into OUTDIR.
//
// Each conversion is repeated N times (default 3); the best time is reported with the
// throughput and the peak resident memory of the whole process. The program fails when a
// conversion did not write its file.

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "console/keys.h"
#include "console/screen.h"
#include "convert/midi_to_ts10.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/meter.h"
#include "core/midi_format.h"
#include "platform/terminal.h"
#include "platform/terminal_headless.h"
#include "smf/reader.h"
#include "smf/to_midi/sequence_to_midi.h"
#include "smf/to_midi/smf_writer.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"

namespace {

constexpr uint32_t kEventBlockStart = 1024;  // file offset of a one-sequence file's event block

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

void startTerminal(const std::string& keys = "") {
    auto backend = std::make_unique<HeadlessTerminal>(true);
    for (char k : keys) backend->pressKey(PcKey{static_cast<uint8_t>(k), 0}, 0);
    installTerminal(std::move(backend));
    initConsole();
    setWorkWindow();
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// "big.mid" -> "BIG": the name the program gives the converted file.
std::string upperStem(const std::string& path) {
    std::string stem = std::filesystem::path(path).stem().string();
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return stem;
}

uint64_t fileBytes(const std::string& path) {
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

double peakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

double toTs10Once(const std::string& path) {
    startTerminal();
    if (!openInputFile(path)) fail("cannot read " + path);
    std::array<uint8_t, kSmfHeaderSize> header{};
    for (uint8_t& b : header) b = readByte();
    if (!checkSmfHeader(header)) fail(path + " is not a MIDI file");
    const auto start = Clock::now();
    convertMidiToTs10();
    const auto end = Clock::now();
    closeInputFile();
    return std::chrono::duration<double>(end - start).count();
}

// The event block length the converted file states at its start, big-endian.
uint32_t eventBlockLength(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return 0;
    std::array<uint8_t, 4> bytes{};
    const bool read = std::fseek(file, kEventBlockStart, SEEK_SET) == 0 && std::fread(bytes.data(), 1, 4, file) == 4;
    std::fclose(file);
    if (!read) return 0;
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

double toMidiOnce(const std::string& path, const std::string& output) {
    // Enter takes the offered file name, the second Enter the key at the end.
    startTerminal(std::string(2, static_cast<char>(kKeyEnter)));
    resetSmfWriter();
    resetSeqFileImage();
    resetMeterTiming();
    resetTs10Browser();
    std::filesystem::remove(output);  // no overwrite question
    if (!openTs10File(path)) fail("cannot read " + path);
    // A one-sequence file: its entry at data offset 0, its event block behind it.
    ts10Browser.selectedEntryOffset = 0;
    ts10Browser.selectedBlockOffset = 512;
    const auto start = Clock::now();
    convertSelection();
    const auto end = Clock::now();
    closeInputFile();
    return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s to-ts10|to-midi FILE OUTDIR [N]\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const std::string path = argv[2];
    const std::string outDir = std::string(argv[3]) + "/";
    const int repeats = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    if (mode != "to-ts10" && mode != "to-midi") return 2;
    setenv("TS10_SOUND", "off", 1);
    settings.batchConvert = mode == "to-ts10";

    double best = 1e9;
    std::string output;
    if (mode == "to-ts10") {
        settings.otherDirectory = outDir;
        shell.selectedFile = upperStem(path);
        output = outDir + shell.selectedFile + ".EFT";
        for (int i = 0; i < repeats; ++i) {
            std::filesystem::remove(output);
            best = std::min(best, toTs10Once(path));
        }
        if (fileBytes(output) == 0) fail("the conversion of " + path + " wrote no TS-10 file");
    } else {
        settings.midiDirectory = outDir;
        output = outDir + upperStem(path) + ".Mid";
        for (int i = 0; i < repeats; ++i) best = std::min(best, toMidiOnce(path, output));
        if (fileBytes(output) == 0) fail("the conversion of " + path + " wrote no MIDI file");
    }

    const double megabytes = fileBytes(path) / 1e6;
    std::printf("%-8s %-14s %8.3f s  %7.1f MB/s  (%.1f MB in, %.1f MB out", mode.c_str(), fileName(path).c_str(),
                best, megabytes / best, megabytes, fileBytes(output) / 1e6);
    if (mode == "to-ts10") std::printf(", event block %u bytes", eventBlockLength(output));
    std::printf(")  peak %.1f MiB\n", peakMebibytes());
    return 0;
}
