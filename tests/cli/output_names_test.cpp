// What ts10conv does at an output name that is not a plain free name: any name that exists
// counts as existing, a FIFO, a device or a directory is never replaced, a symlink is
// replaced only with --force (the link itself, never its target), and a file that appears
// at the name while the conversion runs stays as it is.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_reset.h"
#include "cli/run_cli.h"
#include "platform/output_target.h"
#include "support/cli_samples.h"
#include "support/temp_dir.h"
#include "support/ts10conv_run.h"

namespace {

namespace fs = std::filesystem;

enum class Standing { Fifo, DanglingLink, DeviceLink, Directory };

void putAt(const TempDir& dir, const std::string& name, Standing what) {
    switch (what) {
        case Standing::Fifo: ASSERT_EQ(::mkfifo(dir.path(name).c_str(), 0644), 0); break;
        case Standing::DanglingLink: fs::create_symlink(dir.path("NOWHERE"), dir.path(name)); break;
        case Standing::DeviceLink: fs::create_symlink("/dev/null", dir.path(name)); break;
        case Standing::Directory: fs::create_directory(dir.path(name)); break;
    }
}

bool isRegular(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

TEST(CliOutputNamesTest, WhatStandsAtTheNameDecides) {
    struct Case {
        Standing standing;
        bool force;
        int status;
        const char* message;  // standard error; "" when the file was written
    };
    const Case cases[] = {
        {Standing::Fifo, false, 1, "ts10conv: MELODY.MID: MELODY.EFT is a FIFO; never replaced\n"},
        {Standing::Fifo, true, 1, "ts10conv: MELODY.MID: MELODY.EFT is a FIFO; never replaced\n"},
        {Standing::Directory, true, 1, "ts10conv: MELODY.MID: MELODY.EFT is a directory; never replaced\n"},
        {Standing::DanglingLink, false, 1, "ts10conv: MELODY.MID: MELODY.EFT exists; not replaced (--force replaces it)\n"},
        {Standing::DeviceLink, false, 1, "ts10conv: MELODY.MID: MELODY.EFT exists; not replaced (--force replaces it)\n"},
        {Standing::DanglingLink, true, 0, ""},
        {Standing::DeviceLink, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.standing)) + (c.force ? " --force" : ""));
        TempDir dir;
        sampleMidiFile().save(dir.path("MELODY.MID"));
        putAt(dir, "MELODY.EFT", c.standing);
        const OutputTarget before = seenTargetAt(dir.path("MELODY.EFT")).kind;
        std::vector<std::string> arguments{"to-ts10", "MELODY.MID"};
        if (c.force) arguments.push_back("--force");
        const ProcessRun run = runTs10conv(dir.path(), arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.message);
        if (c.status == 0) {
            EXPECT_TRUE(isRegular(dir.path("MELODY.EFT")));  // the link itself was replaced
            EXPECT_FALSE(dir.exists("NOWHERE"));
        } else {
            EXPECT_EQ(seenTargetAt(dir.path("MELODY.EFT")).kind, before);
        }
        EXPECT_EQ(dir.list().size(), 2u);  // no temporary file left
    }
    EXPECT_EQ(seenTargetAt("/dev/null").kind, OutputTarget::Special);
}

// A second program writes the name after the conversion began and before it ended.
void secondProgramWrites(const std::string& destination) {
    FILE* f = std::fopen(destination.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("theirs", f);
    std::fclose(f);
}

TEST(CliOutputNamesTest, AFileThatAppearsWhileConvertingStays) {
    const struct {
        std::vector<const char*> arguments;
        const char* output;
        const char* message;
    } cases[] = {
        {{"ts10conv", "to-ts10", "MELODY.MID"}, "MELODY.EFT",
         "ts10conv: MELODY.MID: the file appeared while converting; not replaced (--force replaces it)\n"},
        {{"ts10conv", "to-midi", "SONGS.EFT", "--seq", "1"}, "INTRO.Mid",
         "ts10conv: SONGS.EFT: sequence 1: the file appeared while converting; not replaced (--force replaces it)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        TempDir dir;
        ScopedCurrentDir here{dir.path()};
        resetCli();
        sampleMidiFile().save(dir.path("MELODY.MID"));
        dir.write("SONGS.EFT", sampleSequenceFile().bytes());
        setBeforePlacingHook(secondProgramWrites);
        testing::internal::CaptureStderr();
        const int status = runCli(static_cast<int>(c.arguments.size()), c.arguments.data());
        const std::string err = testing::internal::GetCapturedStderr();
        setBeforePlacingHook(nullptr);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err, c.message);
        EXPECT_EQ(dir.read(c.output), "theirs");
        EXPECT_EQ(dir.list().size(), 3u);  // the two inputs and their file; no temporary
    }
}

}  // namespace
