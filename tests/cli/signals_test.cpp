// Signals that reach either program while it writes a file. ts10brisane leaves through its
// exit screen with 128 + the signal's number, ts10conv by the signal itself; neither leaves a
// temporary file or a half-made file behind. SIGXFSZ (a file-size limit) is no end: the
// write fails as "File too large" and the run goes on with the next file. Standard output
// closed early ends ts10conv quietly, as other tools end, with 141.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/shell_reset.h"
#include "app/shell/startup.h"
#include "cli/run_cli.h"
#include "platform/file_io.h"
#include "platform/termination.h"
#include "support/cli_samples.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"

namespace {

using Names = std::vector<std::string>;

// One track of `notes` short notes: a TS-10 file of some 20 kB, a listing of some 300 kB.
SmfBuilder longTune(int notes) {
    SmfBuilder midi;
    midi.format(0).division(96).track();
    for (int i = 0; i < notes; ++i)
        midi.noteOn(0, 0, static_cast<uint8_t>(40 + i % 30), 100).noteOff(24, 0, static_cast<uint8_t>(40 + i % 30));
    midi.endOfTrack();
    return midi;
}

int signalToRaise = 0;
void raiseTheSignal(const std::string&) { std::raise(signalToRaise); }

const char* const kBatchArguments[] = {"ts10brisane", "CM"};
const char* const kBothFiles[] = {"ts10conv", "to-ts10", "BIG.MID", "SMALL.MID"};
constexpr rlim_t kFileSizeLimit = 8192;

void limitFileSizes() {
    const rlimit limit{kFileSizeLimit, kFileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::abort();
}

TEST(SignalsTest, ASignalWhileTs10brisaneWritesEndsItThroughItsExitScreen) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM}) {
        SCOPED_TRACE(signalNumber);
        TempDir dir;
        longTune(3000).save(dir.path("TUNE.MID"));
        // The signal comes when the conversion has made its temporary file; the run ends at
        // the next block of output, without placing the file.
        EXPECT_EXIT(
            {
                ScopedCurrentDir here(dir.path());
                startHeadless();
                installTerminationSignals();
                signalToRaise = signalNumber;
                setBeforeCreatingHook(raiseTheSignal);
                runProgram(2, kBatchArguments);
            },
            ::testing::ExitedWithCode(128 + signalNumber), "");
        EXPECT_EQ(dir.list(), Names{"TUNE.MID"});
    }
}

TEST(SignalsTest, AFileOverTheSizeLimitFailsAsAWriteAndTheRunGoesOn) {
    GTEST_FLAG_SET(death_test_style, "fast");
    TempDir dir;
    longTune(3000).save(dir.path("BIG.MID"));
    midiFileOfTracks(1).save(dir.path("SMALL.MID"));
    EXPECT_EXIT(
        {
            ScopedCurrentDir here(dir.path());
            limitFileSizes();
            installCleanupOnTerminationSignals();
            std::exit(runCli(4, kBothFiles));
        },
        ::testing::ExitedWithCode(1), "^ts10conv: BIG.MID: cannot write BIG.EFT: File too large\n$");
    EXPECT_EQ(dir.list(), (Names{"BIG.MID", "SMALL.EFT", "SMALL.MID"}));

    std::remove(dir.path("SMALL.EFT").c_str());
    EXPECT_EXIT(
        {
            ScopedCurrentDir here(dir.path());
            // The program as it starts: nothing an earlier test of this process set is left.
            resetShell();
            limitFileSizes();
            ignoreFileSizeSignal();
            installTerminationSignals();
            startHeadless();
            if (std::freopen(dir.path("summary.txt").c_str(), "w", stdout) == nullptr) std::abort();
            std::exit(runProgram(2, kBatchArguments));
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(dir.read("summary.txt"),
              "1 file converted, 1 not converted\n"
              "  BIG: Error - Can't write BIG.EFT: File too large\n");
    EXPECT_EQ(dir.list(), (Names{"BIG.MID", "SMALL.EFT", "SMALL.MID", "summary.txt"}));
}

TEST(SignalsTest, StandardOutputClosedEarlyEndsTs10convQuietlyWith141) {
    TempDir dir;
    longTune(3000).save(dir.path("BIG.MID"));
    dir.write("head.sh", "cd '" + dir.path() + "' && '" + TS10CONV_PROGRAM +
                             "' list BIG.MID 2>err.txt | head -c 100 >/dev/null; echo ${PIPESTATUS[0]}\n");
    FILE* shell = ::popen(("bash '" + dir.path("head.sh") + "'").c_str(), "r");
    ASSERT_NE(shell, nullptr);
    std::array<char, 64> status{};
    const size_t got = std::fread(status.data(), 1, status.size() - 1, shell);
    ::pclose(shell);
    EXPECT_EQ(std::string(status.data(), got), "141\n");
    EXPECT_EQ(dir.read("err.txt"), "");
}

}  // namespace
