/*
 * Checks how directory listings are built, sorted and cut at their limit, mostly with real files
 * in a temporary directory. A typical test points a directory in `settings` at that folder, calls
 * buildFileList and reads the outcome from the globals `fileList` and `shell`, which SetUp resets
 * before each test. Names start at index 1 and index 0 stays empty. The two sorting tests fill
 * `fileList` by hand and call sortFileList directly.
 */
#include "app/services/file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "platform/dos_folders.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "app/services/services_reset.h"

namespace {

// Takes the length from shell.fileCount, so it suits only tests that ran buildFileList; the
// sorting tests cut out their own range.
std::vector<std::string> listedNames() {
    return std::vector<std::string>(fileList.names.begin() + 1,
                                    fileList.names.begin() + 1 + shell.fileCount);
}

class FileListTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppServices();
    }
    TempDir dir;
};

TEST_F(FileListTest, ListsSortedStemsOfTheKindInItsDirectory) {
    // Six files give five entries: song.mid has the wrong extension, and the long name is listed
    // under its short form, LONGNA~1.
    for (const char* name : {"SONG.EFT", "A.EFT", "SONGBOOK.EFT", "song.mid", "b.eft", "Long Name.eft"})
        dir.write(name, "");
    settings.otherDirectory = dir.path();
    EXPECT_EQ(buildFileList(FileKind::Ts10), 5);
    EXPECT_EQ(shell.fileCount, 5);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"A", "B", "LONGNA~1", "SONG", "SONGBOOK"}));
    EXPECT_EQ(fileList.names[0], "");
    EXPECT_EQ(fileList.names[6], "");
}

TEST_F(FileListTest, ListBuiltAgainHoldsNoNameOfTheListBefore) {
    for (const char* name : {"A.EFT", "B.EFT", "C.EFT", "D.EFT"}) dir.write(name, "");
    std::filesystem::create_directory(dir.path("SMALL"));
    dir.write("SMALL/Z.EFT", "");
    settings.otherDirectory = dir.path();
    EXPECT_EQ(buildFileList(FileKind::Ts10), 4);
    settings.otherDirectory = dir.path("SMALL/");
    EXPECT_EQ(buildFileList(FileKind::Ts10), 1);
    EXPECT_EQ(listedNames(), std::vector<std::string>{"Z"});
    // `names` holds the stem, `realNames` the name on disk with its extension.
    EXPECT_EQ(fileList.realNames[1], "Z.EFT");
    // Slots 2 to 4 held B, C and D from the longer list; slot 5 was beyond its end.
    for (int n = 2; n <= 5; ++n) {
        EXPECT_EQ(fileList.names[n], "") << n;
        EXPECT_EQ(fileList.realNames[n], "") << n;
    }
}

TEST_F(FileListTest, MidiListUsesTheMidiDirectoryAndExtensionInAnyCase) {
    dir.write("x.MID", "");
    dir.write("y.kar", "");
    settings.midiDirectory = dir.path();
    // Neither setting matches the case on disk: ".Mid" must find x.MID and, below, ".KAR" must
    // find y.kar.
    settings.midiExtension = ".Mid";
    buildFileList(FileKind::Midi);
    EXPECT_EQ(listedNames(), std::vector<std::string>{"X"});
    settings.midiExtension = ".KAR";
    buildFileList(FileKind::Midi);
    EXPECT_EQ(listedNames(), std::vector<std::string>{"Y"});
}

TEST_F(FileListTest, EmptyOtherDirectorySearchesTheCurrentDirectory) {
    dir.write("HERE.EFT", "");
    ScopedCurrentDir here(dir.path());
    // Relies on the reset leaving otherDirectory empty, so the pattern has no directory part.
    EXPECT_EQ(filePattern(FileKind::Ts10), "*.EFT");
    EXPECT_EQ(buildFileList(FileKind::Ts10), 1);
    EXPECT_EQ(fileList.names[1], "HERE");
}

TEST_F(FileListTest, MissingDirectoryGivesTheEmptyList) {
    // An old name is planted so that the test proves a failed search clears the list, besides
    // returning 0.
    fileList.names[1] = "OLD";
    settings.midiDirectory = dir.path("NOWHERE/");
    EXPECT_EQ(buildFileList(FileKind::Midi), 0);
    EXPECT_EQ(fileList.names[1], "");
}

// A folder that takes long to read says what is going on, on the status row, and the screen
// shows it at once; a quick one says nothing.
TEST_F(FileListTest, AFolderSlowToReadIsNamedOnTheStatusRowWhileItIsRead) {
    startHeadless();
    dir.write("SONG.MID", "");
    settings.midiDirectory = dir.path();
    buildFileList(FileKind::Midi);
    // The first read stays under the default time limit, so nothing is presented.
    EXPECT_EQ(headless().presents, 0);
    dosFolders.slowReadMs = 0;  // every read is slow
    buildFileList(FileKind::Midi);
    // The 32 is the fixed text around the path: 28 characters before it and 4 for " ..."; the rest
    // of the row is not compared.
    EXPECT_EQ(rowOf(headless().lastPresented, 25).substr(0, 32 + dir.path().size()),
              " Press ESC to Exit  Reading " + dir.path() + " ...");
    EXPECT_EQ(shell.fileCount, 1);
    EXPECT_EQ(dosFolders.slowReadNotice, nullptr);  // only while the list is read
}

TEST_F(FileListTest, TenThousandOneNamesKeepTheFirstTenThousandInOrder) {
    // The search finds "a.mid" last (by its real name, after the capitals), but its stem "A"
    // comes first in the list's order: it is listed and the last F name is left out.
    for (int i = 0; i < kMaxFiles; ++i) {
        char name[16];
        // Zero padding makes the order of the names the order of the numbers, which the expected
        // last name depends on.
        std::snprintf(name, sizeof name, "F%05d.MID", i);
        dir.write(name, "");
    }
    dir.write("a.mid", "");
    settings.midiDirectory = dir.path();
    EXPECT_EQ(buildFileList(FileKind::Midi), kMaxFiles);
    const std::vector<std::string> names = listedNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // A set drops duplicates, so an equal size proves that no name is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), size_t{kMaxFiles});
    EXPECT_EQ(names.front(), "A");
    // "A" takes one of the 10000 places, F00000 to F09998 fill the other 9999, and F09999 is left
    // out.
    EXPECT_EQ(names.back(), "F09998");
    EXPECT_EQ(fileList.leftOut, 1);
    EXPECT_EQ(filesLeftOutText(), "1 more file not listed; a list holds 10000 names");

    // Now exactly 10000 files remain: a full list with nothing left out must give no message.
    std::filesystem::remove(dir.path("F09999.MID"));
    EXPECT_EQ(buildFileList(FileKind::Midi), kMaxFiles);
    EXPECT_EQ(fileList.leftOut, 0);
    EXPECT_EQ(filesLeftOutText(), "");
}

TEST_F(FileListTest, SortGivesCharacterCodeOrderForAnyContents) {
    // The fixed seed gives the same names on every run, so a failing count and round can be
    // repeated.
    std::mt19937 random(7);
    // Characters from below, between and above the capitals, all under 128, so the order does not
    // depend on whether char is signed.
    const std::string letters = "AB_~0\x7F";
    for (int count : {0, 1, 2, 3, 10, 91, 500}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::string> names;
            for (int i = 0; i < count; ++i) {
                std::string name(1 + random() % 4, 'A');  // short names: many equal and prefixes
                for (char& c : name) c = letters[random() % letters.size()];
                names.push_back(name);
            }
            if (round == 0) std::sort(names.begin(), names.end());  // sorted input too
            if (round == 1) std::sort(names.rbegin(), names.rend());  // and reversed
            // Empties the slots filled by the round before.
            resetFileList();
            std::copy(names.begin(), names.end(), fileList.names.begin() + 1);
            sortFileList(count);
            // std::sort serves as the reference; it compares strings by character code, with a
            // prefix first.
            std::sort(names.begin(), names.end());
            ASSERT_EQ(std::vector<std::string>(fileList.names.begin() + 1,
                                               fileList.names.begin() + 1 + count),
                      names)
                << count << " names, round " << round;
            // The sort must stay within 1 to count and leave index 0 alone.
            ASSERT_EQ(fileList.names[0], "");
        }
    }
}

TEST_F(FileListTest, PrefixComesBeforeItsContinuation) {
    // SONG ends where SONGA goes on, so it comes first; SONGA precedes SONGBOOK by its fifth
    // letter, A before B.
    const std::vector<std::string> names = {"SONGBOOK", "SONG", "SONGA", "S", "A"};
    std::copy(names.begin(), names.end(), fileList.names.begin() + 1);
    sortFileList(5);
    EXPECT_EQ(std::vector<std::string>(fileList.names.begin() + 1, fileList.names.begin() + 6),
              (std::vector<std::string>{"A", "S", "SONG", "SONGA", "SONGBOOK"}));
}

}  // namespace
