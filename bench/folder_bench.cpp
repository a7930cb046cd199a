// Measures the work that grows with the number of files in a folder:
//
//   ts10_folder_bench make DIR N short|long  fills DIR with N small MIDI files, named
//       F00001.MID ... (short), or "Song number 00001 of a long evening.mid" ... (long), which
//       the file list shows under aliases of one prefix.
//   ts10_folder_bench batch DIR               ts10brisane "CM" started in DIR on a terminal that
//       nobody watches: every MIDI file of DIR converted into a TS-10 file beside it.
//   ts10_folder_bench list DIR                the F2 pick page of DIR: the file list read and
//       sorted, and its first page drawn.
//
// batch and list print "MODE DIR SECONDS s FILES files" and fail when nothing was done.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/file_list.h"
#include "app/services/pick_page.h"
#include "app/services/settings.h"
#include "app/shell/shell_reset.h"
#include "app/shell/startup.h"
#include "console/screen.h"
#include "platform/terminal.h"
#include "platform/terminal_headless.h"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One middle C of a quarter note in a format 0 file.
const std::vector<uint8_t> kSmallMidiFile = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
    'M', 'T', 'r', 'k', 0, 0, 0, 12, 0, 0x90, 60, 64, 96, 0x80, 60, 0, 0, 0xFF, 0x2F, 0,
};

std::string fileName(int n, bool longNames) {
    char name[64];
    if (longNames) std::snprintf(name, sizeof name, "Song number %05d of a long evening.mid", n);
    else std::snprintf(name, sizeof name, "F%05d.MID", n);
    return name;
}

void makeFolder(const std::string& directory, int count, bool longNames) {
    std::filesystem::create_directories(directory);
    for (int n = 1; n <= count; ++n) {
        const std::string path = directory + "/" + fileName(n, longNames);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, kSmallMidiFile.data(), kSmallMidiFile.size()) !=
                          static_cast<ssize_t>(kSmallMidiFile.size()))
            fail("cannot write " + path);
        ::close(fd);
    }
}

void startTerminal() {
    installTerminal(std::make_unique<HeadlessTerminal>(true));
    initConsole();
    setWorkWindow();
}

size_t filesEndingIn(const std::string& directory, const std::string& extension) {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().extension() == extension) ++count;
    return count;
}

// The batch run's summary goes to standard output; the benchmark keeps its own line there.
double batchRun(const std::string& directory) {
    std::filesystem::current_path(directory);
    resetShell();
    startTerminal();
    const char* argv[] = {"ts10brisane", "CM"};
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    const auto start = Clock::now();
    const int status = runProgram(2, argv);
    const double seconds = secondsSince(start);
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(null);
    ::close(saved);
    if (status != 0) fail("the batch run ended with status " + std::to_string(status));
    return seconds;
}

double openList(const std::string& directory) {
    resetShell();
    startTerminal();
    settings.midiDirectory = directory + "/";
    shell.mainFunction = kFunctionListMidi;
    const auto start = Clock::now();
    buildFileList(FileKind::Midi);
    openPickPage(FileKind::Midi);
    showPickList(FileKind::Midi);
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    const std::string directory = argc > 2 ? std::filesystem::absolute(argv[2]).string() : "";
    setenv("TS10_SOUND", "off", 1);
    if (mode == "make" && argc == 5) {
        makeFolder(directory, std::atoi(argv[3]), std::string(argv[4]) == "long");
        return 0;
    }
    double seconds = 0;
    size_t files = 0;
    if (mode == "batch" && argc == 3) {
        seconds = batchRun(directory);
        files = filesEndingIn(directory, ".EFT");
    } else if (mode == "list" && argc == 3) {
        seconds = openList(directory);
        files = static_cast<size_t>(shell.fileCount);
    } else {
        std::fprintf(stderr, "usage: %s make DIR N short|long | batch DIR | list DIR\n", argv[0]);
        return 2;
    }
    if (files == 0) fail(mode + " of " + directory + " did nothing");
    std::printf("%s %s %.3f s %zu files\n", mode.c_str(), directory.c_str(), seconds, files);
    return 0;
}
