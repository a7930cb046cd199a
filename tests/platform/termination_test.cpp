#include "platform/termination.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_io.h"
#include "platform/output_target.h"
#include "support/temp_dir.h"

namespace {

[[noreturn]] void interruptHalfWrittenOutput(const std::string& destination, int signalNumber) {
    installCleanupOnTerminationSignals();
    ReplacementFile replacement;
    tryBeginReplacement(replacement, destination);
    const uint8_t half[] = {'n', 'e'};
    tryWriteBlock(replacement.file, half, sizeof half);
    std::raise(signalNumber);
    std::abort();  // not reached: the signal ends the process
}

// A program without a screen that is ended by a signal while it writes leaves neither a
// damaged file nor its temporary file; the old file stays, and the signal ends it as by
// default.
TEST(TerminationTest, ASignalDuringAWriteRemovesTheTemporaryFile) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGRTMIN}) {
        TempDir dir;
        dir.write("OUT.MID", std::string("old"));
        EXPECT_EXIT(interruptHalfWrittenOutput(dir.path("OUT.MID"), signalNumber),
                    ::testing::KilledBySignal(signalNumber), "");
        EXPECT_EQ(dir.list(), std::vector<std::string>{"OUT.MID"}) << "signal " << signalNumber;
        EXPECT_EQ(dir.read("OUT.MID"), "old");
    }
}

// Another program puts a file of its own at the name the user agreed to replace.
void theirsTakesTheName(const std::string& destination) {
    const std::string fresh = destination + ".theirs";
    FILE* f = std::fopen(fresh.c_str(), "w");
    if (f == nullptr || std::fputs("theirs", f) < 0 || std::fclose(f) != 0) std::abort();
    if (std::rename(fresh.c_str(), destination.c_str()) != 0) std::abort();
}
void terminateNow(const std::string&) { std::raise(SIGTERM); }

[[noreturn]] void replaceWhileAnotherProgramTakesTheName(const std::string& destination) {
    installCleanupOnTerminationSignals();
    ReplacementFile replacement;
    tryBeginReplacement(replacement, destination, seenTargetAt(destination));
    const uint8_t mine[] = {'m', 'i', 'n', 'e'};
    tryWriteBlock(replacement.file, mine, sizeof mine);
    setBeforePlacingHook(theirsTakesTheName);
    setAfterExchangingHook(terminateNow);
    FileOperation step = FileOperation::Write;
    tryCommitReplacement(replacement, step);
    std::abort();  // not reached: the signal ends the process
}

// Replacing an agreed file exchanges the new one in; for a moment the temporary name holds
// what stood at the name. When that is another program's file, it is swapped back, and a
// signal of that moment removes only the program's own file.
TEST(TerminationTest, ASignalWhileTheNewFileIsSwappedInRemovesNoOtherFile) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
    TempDir dir;
    dir.write("OUT.MID", std::string("old"));
    EXPECT_EXIT(replaceWhileAnotherProgramTakesTheName(dir.path("OUT.MID")), ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"OUT.MID"});
    EXPECT_EQ(dir.read("OUT.MID"), "theirs");
}

// The names kept for the signal handler are given up with their files: later outputs are
// still looked after when many files have been written before.
TEST(TerminationTest, ManyFinishedOutputsLeaveRoomForTheNextOne) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
    TempDir dir;
    EXPECT_EXIT(
        {
            installCleanupOnTerminationSignals();
            for (int i = 0; i < 10; ++i) {
                ReplacementFile done;
                FileOperation step = FileOperation::Write;
                tryBeginReplacement(done, dir.path("DONE" + std::to_string(i) + ".MID"));
                tryCommitReplacement(done, step);
                ReplacementFile dropped;
                tryBeginReplacement(dropped, dir.path("DROP.MID"));
                abandonReplacement(dropped);
            }
            ReplacementFile last;
            tryBeginReplacement(last, dir.path("LAST.MID"));
            std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(dir.list().size(), 10u);
    EXPECT_FALSE(dir.exists("LAST.MID"));
}

// A script's background job starts with signals ignored; they stay ignored, and SIGXFSZ
// is ignored by both kinds of program. A signal not ignored at the start is taken over.
TEST(TerminationTest, ASignalIgnoredAtTheStartStaysIgnored) {
    for (void (*install)() : {installTerminationSignals, installCleanupOnTerminationSignals}) {
        EXPECT_EXIT(
            {
                std::signal(SIGTERM, SIG_IGN);
                install();
                std::raise(SIGTERM);
                std::raise(SIGXFSZ);
                std::exit(terminationRequested() ? 3 : 0);
            },
            ::testing::ExitedWithCode(0), "");
    }
    EXPECT_EXIT(
        {
            installTerminationSignals();
            std::raise(SIGUSR1);
            std::exit(terminationSignal() == SIGUSR1 ? 3 : 0);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(
        {
            installCleanupOnTerminationSignals();
            std::raise(SIGUSR1);
        },
        ::testing::KilledBySignal(SIGUSR1), "");
}

}  // namespace
