// What ts10conv does at an output name that is not a plain free name: any name that exists
// counts as existing, a FIFO, a device or a directory is never replaced, a symlink is
// replaced only with --force (the link itself, never its target), and a file that appears
// at the name while the conversion runs stays as it is.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/batch_run.h"
#include "app/services/settings.h"
#include "cli/cli_reset.h"
#include "cli/run_cli.h"
#include "platform/output_target.h"
#include "platform/file_io.h"
#include "support/cli_samples.h"
#include "support/console/headless.h"
#include "support/shell/menu_function.h"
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
        const char* name;  // where it stands: with --dos-names a name is taken in any case
        bool force;
        int status;
        const char* message;  // standard error; "" when the file was written
    };
    const Case cases[] = {
        {Standing::Fifo, "MELODY.EFT", false, 1, "ts10conv: MELODY.MID: MELODY.EFT is a FIFO; never replaced\n"},
        {Standing::Fifo, "MELODY.EFT", true, 1, "ts10conv: MELODY.MID: MELODY.EFT is a FIFO; never replaced\n"},
        {Standing::Fifo, "melody.eft", true, 1, "ts10conv: MELODY.MID: MELODY.EFT is a FIFO; never replaced\n"},
        {Standing::Directory, "MELODY.EFT", true, 1, "ts10conv: MELODY.MID: MELODY.EFT is a directory; never replaced\n"},
        {Standing::DanglingLink, "MELODY.EFT", false, 1,
         "ts10conv: MELODY.MID: MELODY.EFT exists; not replaced (--force replaces it)\n"},
        {Standing::DanglingLink, "Melody.Eft", false, 1,
         "ts10conv: MELODY.MID: MELODY.EFT is the DOS name of Melody.Eft, which exists; not replaced (--force "
         "replaces it)\n"},
        {Standing::DeviceLink, "MELODY.EFT", false, 1,
         "ts10conv: MELODY.MID: MELODY.EFT exists; not replaced (--force replaces it)\n"},
        {Standing::DanglingLink, "MELODY.EFT", true, 0, ""},
        {Standing::DeviceLink, "MELODY.EFT", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.standing)) + (c.force ? " --force" : ""));
        TempDir dir;
        sampleMidiFile().save(dir.path("MELODY.MID"));
        putAt(dir, c.name, c.standing);
        const OutputTarget before = seenTargetAt(dir.path(c.name)).kind;
        std::vector<std::string> arguments{"to-ts10", "MELODY.MID"};
        if (c.force) arguments.push_back("--force");
        if (std::string(c.name) != "MELODY.EFT") arguments.push_back("--dos-names");
        const ProcessRun run = runTs10conv(dir.path(), arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.message);
        if (c.status == 0) {
            EXPECT_TRUE(isRegular(dir.path(c.name)));  // the link itself was replaced
            EXPECT_FALSE(dir.exists("NOWHERE"));
        } else {
            EXPECT_EQ(seenTargetAt(dir.path(c.name)).kind, before);
        }
        EXPECT_EQ(dir.list().size(), 2u);  // no temporary file left, nothing beside it
    }
    EXPECT_EQ(seenTargetAt("/dev/null").kind, OutputTarget::Special);

    // Named after the MIDI file's own name, the TS-10 file's name is a Linux name as written:
    // a name in another case is another file.
    TempDir dir;
    sampleMidiFile().save(dir.path("MELODY.MID"));
    putAt(dir, "melody.eft", Standing::Fifo);
    const ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "MELODY.MID"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(isRegular(dir.path("MELODY.EFT")));
    EXPECT_EQ(seenTargetAt(dir.path("melody.eft")).kind, OutputTarget::Special);
}

// A batch conversion names a sequence after the alias of its MIDI file, so the MIDI file
// offered for it is that alias, which stands for the source itself: the message names the
// file the alias stands for, and the source is kept.
TEST(CliOutputNamesTest, AnAliasNamesTheFileItStandsFor) {
    TempDir dir;
    sampleMidiFile().save(dir.path("Mighty giant run.mid"));
    const std::string source = dir.read("Mighty giant run.mid");
    ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "--dos-names", "Mighty giant run.mid"});
    ASSERT_EQ(run.status, 0) << run.err;
    run = runTs10conv(dir.path(), {"to-midi", "MIGHTY~1.EFT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ts10conv: MIGHTY~1.EFT: sequence 1: MIGHTY~1.Mid is the DOS name of Mighty giant run.mid, "
                       "which exists; not replaced (--force replaces it)\n");
    EXPECT_EQ(dir.read("Mighty giant run.mid"), source);
    // --force replaces that file, and says so by its name: a warning, the run succeeds.
    run = runTs10conv(dir.path(), {"to-midi", "MIGHTY~1.EFT", "--force"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "ts10conv: MIGHTY~1.EFT: sequence 1: MIGHTY~1.Mid is the DOS name of Mighty giant run.mid, "
                       "which was replaced\n");
    EXPECT_NE(dir.read("Mighty giant run.mid"), source);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"MIGHTY~1.EFT", "Mighty giant run.mid"}));
}

// A DOS name finds a file in another case too; the messages name it as it is listed.
TEST(CliOutputNamesTest, AFileInAnotherCaseIsNamedAsItIsListed) {
    TempDir dir;
    sampleMidiFile().save(dir.path("SONG.MID"));
    dir.write("song.eft", std::string("old"));
    ProcessRun run = runTs10conv(dir.path(), {"to-ts10", "--dos-names", "SONG.MID"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ts10conv: SONG.MID: SONG.EFT is the DOS name of song.eft, which exists; not replaced "
                       "(--force replaces it)\n");
    run = runTs10conv(dir.path(), {"to-ts10", "--dos-names", "--force", "SONG.MID"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "ts10conv: SONG.MID: SONG.EFT is the DOS name of song.eft, which was replaced\n");
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"SONG.MID", "song.eft"}));
    dir.write("song.svg", std::string("old"));
    run = runTs10conv(dir.path(), {"roll", "--force", "SONG.MID"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "ts10conv: SONG.MID: SONG.svg is the DOS name of song.svg, which was replaced\n");
    EXPECT_NE(dir.read("song.svg"), "old");
}

// A second program puts a file of its own at the name (a new file, renamed into place)
// after the caller looked at the name, before or after the conversion made its temporary file.
void secondProgramWrites(const std::string& destination) {
    const std::string theirs = destination + ".theirs";
    FILE* f = std::fopen(theirs.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("theirs", f);
    std::fclose(f);
    ASSERT_EQ(std::rename(theirs.c_str(), destination.c_str()), 0);
}

// Runs ts10conv in this process; its status, and standard error in `err`.
int runInProcess(std::vector<const char*> arguments, std::string& err) {
    testing::internal::CaptureStderr();
    const int status = runCli(static_cast<int>(arguments.size()), arguments.data());
    err = testing::internal::GetCapturedStderr();
    return status;
}

TEST(CliOutputNamesTest, AFileThatAppearsAfterTheNameWasCheckedStays) {
    // The output is named; --force, given already, is not offered as the way out.
    const auto taken = [](const char* output, bool force) {
        return std::string(output) + " appeared while converting; not replaced" +
               (force ? "\n" : " (--force replaces it)\n");
    };
    struct Case {
        const char* caller;
        const char* output;
        bool existing;  // an old file stood there, and the caller agreed to replace it
        std::function<bool()> convert;  // runs the conversion; true when it said the name was taken
    };
    const Case cases[] = {
        {"to-ts10", "MELODY.EFT", false, [taken] {
             std::string err;
             const int status = runInProcess({"ts10conv", "to-ts10", "MELODY.MID"}, err);
             return status == 1 && err == "ts10conv: MELODY.MID: " + taken("MELODY.EFT", false);
         }},
        {"to-ts10 --force", "MELODY.EFT", true, [taken] {
             std::string err;
             const int status = runInProcess({"ts10conv", "to-ts10", "MELODY.MID", "--force"}, err);
             return status == 1 && err == "ts10conv: MELODY.MID: " + taken("MELODY.EFT", true);
         }},
        {"to-midi", "INTRO.Mid", false, [taken] {
             std::string err;
             const int status = runInProcess({"ts10conv", "to-midi", "SONGS.EFT", "--seq", "1"}, err);
             return status == 1 && err == "ts10conv: SONGS.EFT: sequence 1: " + taken("INTRO.Mid", false);
         }},
        {"to-midi --force", "INTRO.Mid", true, [taken] {
             std::string err;
             const int status = runInProcess({"ts10conv", "to-midi", "SONGS.EFT", "--seq", "1", "--force"}, err);
             return status == 1 && err == "ts10conv: SONGS.EFT: sequence 1: " + taken("INTRO.Mid", true);
         }},
        {"the F4 dialogue", "MELODY.EFT", false, [] {
             // The file, no program map, no drums, the offered name, the key after the report.
             runMenuFunction(kFunctionConvertMidi, "{Enter}NN{Enter}{Enter}{Esc}");
             return seenAtAKey(" Error - MELODY.EFT appeared while converting; it was not replaced.");
         }},
        {"the F4 dialogue, Overwrite Y", "MELODY.EFT", true, [] {
             runMenuFunction(kFunctionConvertMidi, "{Enter}NN{Enter}Y{Enter}{Esc}");
             return seenAtAKey(" Error - MELODY.EFT appeared while converting; it was not replaced.");
         }},
        {"batch mode", "MELODY.EFT", false, [] {
             settings.batchConvert = true;
             beginBatchRun();
             runMenuFunction(kFunctionConvertMidi, "");
             endBatchRun();
             return batchRun.notConverted.size() == 1 &&
                    batchRun.notConverted[0].reason == "Error - MELODY.EFT appeared while converting; it was not replaced.";
         }},
    };
    for (const bool beforeCreating : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.caller) + (beforeCreating ? ", before the temporary file" : ", before placing"));
            TempDir dir;
            ScopedCurrentDir here{dir.path()};
            resetCli();
            settings.midiExtension = ".MID";
            sampleMidiFile().save(dir.path("MELODY.MID"));
            dir.write("SONGS.EFT", sampleSequenceFile().bytes());
            if (c.existing) dir.write(c.output, std::string("old"));
            const std::vector<std::string> files = dir.list();
            if (beforeCreating) setBeforeCreatingHook(secondProgramWrites);
            else setBeforePlacingHook(secondProgramWrites);
            EXPECT_TRUE(c.convert()) << "the name was not reported as taken";
            clearInjectedFaults();
            setBeforePlacingHook(nullptr);
            EXPECT_EQ(dir.read(c.output), "theirs");
            std::vector<std::string> after = files;
            if (!c.existing) after.push_back(c.output);
            std::sort(after.begin(), after.end());
            EXPECT_EQ(dir.list(), after);  // no temporary file
        }
    }
}

}  // namespace
