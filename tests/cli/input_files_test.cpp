// A file that is a regular file when it is looked at and a FIFO when it is opened, as a
// hostile or unlucky second program can arrange: every reader of both programs refuses it,
// names it, and never blocks. The whole test runs under an alarm, which ends it if an open
// waits for a writer that never comes.

#include "cli/input_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "cli/cli_reset.h"
#include "cli/run_cli.h"
#include "platform/file_io.h"
#include "support/cli_samples.h"
#include "support/console/headless.h"
#include "support/shell/menu_function.h"
#include "support/temp_dir.h"

namespace {

constexpr unsigned kAlarmSeconds = 10;

// The FIFO that takes the place of the file `swapAt` names at its next opening.
std::string waitingFifo;
std::string swapAt;

void swapInTheFifo(const std::string& path) {
    if (waitingFifo.empty() || path.size() < swapAt.size() || path.substr(path.size() - swapAt.size()) != swapAt)
        return;
    ASSERT_EQ(std::rename(waitingFifo.c_str(), path.c_str()), 0);
    waitingFifo.clear();
}

// Runs ts10conv in this process; its standard error.
std::string ts10convError(std::vector<const char*> arguments, int& status) {
    testing::internal::CaptureStderr();
    status = runCli(static_cast<int>(arguments.size()), arguments.data());
    return testing::internal::GetCapturedStderr();
}

TEST(InputSwapTest, AFifoSwappedInAfterTheLookIsRefusedWithoutBlocking) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void()> read;  // reads the file and checks how it was refused
    };
    const Case cases[] = {
        {"ts10conv list", "TUNE.MID", [] {
             int status = 0;
             EXPECT_EQ(ts10convError({"ts10conv", "list", "TUNE.MID"}, status), "ts10conv: TUNE.MID: not a regular file\n");
             EXPECT_EQ(status, 1);
         }},
        {"ts10conv to-midi", "SONGS.EFT", [] {
             int status = 0;
             EXPECT_EQ(ts10convError({"ts10conv", "to-midi", "SONGS.EFT"}, status),
                       "ts10conv: SONGS.EFT: not a regular file\n");
             EXPECT_EQ(status, 1);
         }},
        {"F2", "TUNE.MID", [] {
             runMenuFunction(kFunctionListMidi, "{Enter}{Enter}{Esc}");
             EXPECT_TRUE(messageSeen("Error - Can't read TUNE.MID: not a regular file"));
         }},
        {"F3", "SONGS.EFT", [] {
             runMenuFunction(kFunctionConvertTs10, "{Enter}{Enter}{Esc}");
             EXPECT_TRUE(messageSeen("Error - Can't read SONGS.EFT: not a regular file"));
         }},
        {"the settings file", "TsFilter.Cfg", [] {
             startHeadless();
             EXPECT_EQ(fileFailureText(loadSettings()), "Can't read TsFilter.Cfg: not a regular file");
         }},
    };
    ::alarm(kAlarmSeconds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ScopedCurrentDir here{dir.path()};
        resetCli();
        settings.midiExtension = ".MID";
        sampleMidiFile().save(dir.path("TUNE.MID"));
        dir.write("SONGS.EFT", sampleSequenceFile().bytes());
        dir.write("TsFilter.Cfg", settingsFileText({}));
        waitingFifo = dir.path("fifo");
        swapAt = c.file;
        ASSERT_EQ(::mkfifo(waitingFifo.c_str(), 0644), 0);
        setBeforeOpeningHook(swapInTheFifo);
        c.read();
        clearInjectedFaults();
        struct stat info {};
        ASSERT_EQ(::stat(dir.path(c.file).c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the swap did not happen";
    }
    ::alarm(0);
}

}  // namespace
