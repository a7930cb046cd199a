// Measures how fast a MIDI file is converted into a TS-10 sequence file, as F4 does it in
// batch mode (no question): the track scan, the track selection, the sequence entry and the
// transfer of every selected track.
//
//   ts10_convert_bench FILE OUTDIR [N]
//
// The TS-10 file is written into OUTDIR. Each conversion is repeated N times (default 3); the
// best time is reported with the throughput. Peak memory is best taken from outside
// (/usr/bin/time -v), as bench/convert_bench.sh does.

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "app/settings.h"
#include "console/screen.h"
#include "convert/midi_to_ts10.h"
#include "core/byte_reader.h"
#include "platform/terminal.h"
#include "platform/terminal_headless.h"
#include "smf/reader.h"

namespace {

void startTerminal() {
    installTerminal(std::make_unique<HeadlessTerminal>(true));
    initConsole();
    setWorkWindow();
}

double convertOnce(const std::string& path) {
    startTerminal();
    if (!openInputFile(path)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(2);
    }
    std::array<uint8_t, kSmfHeaderSize> header{};
    for (uint8_t& b : header) b = readByte();
    if (!checkSmfHeader(header)) {
        std::fprintf(stderr, "%s is not a MIDI file\n", path.c_str());
        std::exit(2);
    }
    const auto start = std::chrono::steady_clock::now();
    convertMidiToTs10();
    const auto end = std::chrono::steady_clock::now();
    closeInputFile();
    return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE OUTDIR [N]\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    const int repeats = argc > 3 ? std::atoi(argv[3]) : 3;
    setenv("TS10_SOUND", "off", 1);
    settings.batchConvert = true;
    settings.otherDirectory = std::string(argv[2]) + "/";
    shell.selectedFile = "BENCH";

    double best = 1e9;
    for (int i = 0; i < repeats; ++i) best = std::min(best, convertOnce(path));
    startTerminal();
    openInputFile(path);
    const double megabytes = inputFileSize() / 1e6;
    closeInputFile();
    std::printf("convert  %-14s %8.3f s  %7.1f MB/s  (%.1f MB in)\n",
                path.substr(path.find_last_of('/') + 1).c_str(), best, megabytes / best, megabytes);
    return 0;
}
