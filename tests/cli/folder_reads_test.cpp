// Folders of thousands of files: one ts10conv command, and one batch run, read each folder
// once, however many of its files they convert. The reads are counted by the file layer.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "cli/cli_reset.h"
#include "cli/run_cli.h"
#include "platform/dos_folders.h"
#include "support/cli_samples.h"
#include "support/shell/menu_function.h"
#include "support/temp_dir.h"

namespace {

constexpr int kFolderSize = 2000;

std::string midiName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.MID", n);
    return name;
}

// A folder of 2,000 entries, of which the first `midiFiles` are MIDI files; the others are long
// names of one prefix, which all take aliases.
void fillFolder(const TempDir& dir, const std::string& sub, int midiFiles) {
    std::filesystem::create_directories(dir.path(sub));
    for (int n = 1; n <= midiFiles; ++n) sampleMidiFile().save(dir.path(sub + "/" + midiName(n)));
    for (int n = midiFiles; n < kFolderSize; ++n)
        dir.write(sub + "/Notes for the song number " + std::to_string(n) + ".txt", "");
}

// Folders read by one ts10conv run in the folder that converts its first `files` MIDI files,
// into the folder itself or into another.
int64_t readsOfTs10conv(int files, bool intoOtherFolder) {
    resetCli();
    std::vector<std::string> names;
    for (int n = 1; n <= files; ++n) names.push_back(midiName(n));
    // The second run replaces what the first one wrote.
    std::vector<const char*> arguments{"ts10conv", "to-ts10", "--force"};
    for (const std::string& name : names) arguments.push_back(name.c_str());
    const std::string out = "out" + std::to_string(files);
    if (intoOtherFolder) {
        arguments.push_back("-o");
        arguments.push_back(out.c_str());
    }
    const int64_t before = dosFolders.reads;
    testing::internal::CaptureStderr();
    const int status = runCli(static_cast<int>(arguments.size()), arguments.data());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << err;
    return dosFolders.reads - before;
}

TEST(FolderReadsTest, OneTs10convRunReadsEachFolderOnceHoweverManyFilesItConverts) {
    TempDir dir;
    fillFolder(dir, "midi", 20);
    ScopedCurrentDir here(dir.path("midi"));
    for (const bool intoOtherFolder : {true, false}) {
        SCOPED_TRACE(intoOtherFolder ? "-o DIR" : "beside the MIDI files");
        const int64_t one = readsOfTs10conv(1, intoOtherFolder);
        const int64_t twenty = readsOfTs10conv(20, intoOtherFolder);
        EXPECT_GT(one, 0);
        EXPECT_EQ(twenty, one);
    }
    EXPECT_TRUE(dir.exists("midi/F20.EFT") && dir.exists("midi/out20/F20.EFT"));
}

// Folders read by a batch run over a folder of 2,000 entries that holds `midiFiles` MIDI files.
int64_t readsOfBatchRun(const TempDir& dir, const std::string& sub, int midiFiles) {
    fillFolder(dir, sub, midiFiles);
    resetCli();
    settings.midiDirectory = settings.otherDirectory = dir.path(sub + "/");
    settings.midiExtension = ".MID";
    settings.batchConvert = true;
    const int64_t before = dosFolders.reads;
    runMenuFunction(kFunctionConvertMidi, "");
    return dosFolders.reads - before;
}

TEST(FolderReadsTest, ABatchRunReadsItsFolderOnceHoweverManyFilesItConverts) {
    TempDir dir;
    const int64_t one = readsOfBatchRun(dir, "one", 1);
    const int64_t twenty = readsOfBatchRun(dir, "twenty", 20);
    EXPECT_GT(one, 0);
    EXPECT_EQ(twenty, one);
    EXPECT_TRUE(dir.exists("twenty/F20.EFT"));
}

}  // namespace
