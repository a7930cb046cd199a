#include "app/shell/main_functions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "app/shell/startup.h"
#include "platform/dir_search.h"
#include "support/smf_builder.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "app/shell/shell_reset.h"

namespace {

std::string filterLines() {
    std::string lines;
    for (int n = 1; n <= kFilterCount; ++n) lines += "Allow " + std::to_string(n) + "\r\n";
    return lines;
}

// An 80-column row of the framed screen with texts placed at screen columns.
std::string framedRow(const std::vector<std::pair<int, std::string>>& parts) {
    std::string row = "\xDD" + std::string(78, ' ') + "\xDE";
    for (const auto& [column, text] : parts) row.replace(column - 1, text.size(), text);
    return row;
}

// The status row: its context text, and the framed pattern from a screen column on.
std::string statusRow(const std::string& context, int maskColumn, const std::string& mask) {
    std::string row = " Press ESC to Exit  " + context + std::string(80, ' ');
    row.resize(80);
    row.replace(maskColumn - 1, mask.size() + 2, "[" + mask + "]");
    return row;
}

class ShellFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetShell();
        startHeadless();
        ::mkdir(dir.path("songs").c_str(), 0755);
        ::mkdir(dir.path("ts10").c_str(), 0755);
        for (const char* name : {"SONG.MID", "A.MID", "SONGBOOK.MID"}) dir.write(std::string("songs/") + name, "");
        for (const char* name : {"SEQ.EFT", "ALL.EFT"}) dir.write(std::string("ts10/") + name, "");
        dir.write("TsFilter.Cfg", filterLines() + "songs/\r\nts10/\r\n.Mid\r\nDC[5]\r\nRD+\r\n");
    }
    int run(std::string_view keys, const char* option = nullptr) {
        pressKeys(keys);
        const char* argv[] = {"ts10brisane", option};
        return runProgram(option == nullptr ? 1 : 2, argv);
    }
    TempDir dir;
    ScopedCurrentDir here{dir.path()};
};

TEST_F(ShellFunctionsTest, StartUpReadsTheSettingsFileThenTheCommandLine) {
    EXPECT_EQ(run("{wait 10}x{Esc}y", "dc[9]"), 0);
    EXPECT_EQ(settings.midiDirectory, "songs/");
    EXPECT_EQ(settings.otherDirectory, "ts10/");
    EXPECT_TRUE(settings.mergeRepeatedNotes);  // an option line of the file
    EXPECT_EQ(settings.drumSelector, 9);       // the command line comes after the file
}

TEST_F(ShellFunctionsTest, F2ShowsTheSortedMidiFilesOfTheConfiguredFolder) {
    // Key reads: 0 the title, 1 the menu, 2 the pick prompt, 3 and 4 the exit question.
    EXPECT_EQ(run("{wait 10}x{F2}{Esc}{Esc}y"), 0);
    EXPECT_EQ(seenRow(2, 3), framedRow({{22, "S T A N D A R D   M I D I   F I L E S"}}));
    EXPECT_EQ(seenRow(2, 5), framedRow({{5, "  1 A"}, {20, "  2 SONG"}, {35, "  3 SONGBOOK"}}));
    EXPECT_EQ(seenRow(2, 22), framedRow({{2, " Select A File to List: 1\xF9"}}));
    EXPECT_EQ(seenRow(2, 25), statusRow("List SMF Sequences", 54, "songs/*.Mid"));
    EXPECT_EQ(shell.fileCount, 3);
    EXPECT_EQ(seenRow(3, 19).substr(31, 19), "Select a Function: ");  // back in the menu
}

TEST_F(ShellFunctionsTest, TheTs10FunctionsListTheOtherDirectory) {
    const struct {
        const char* key;
        std::string status;
        const char* prompt;
    } cases[] = {
        {"{F1}", statusRow("List TS-10 Sequences", 54, "ts10/*.EFT"),
         " Select A File to List: 1\xF9"},
        {"3", statusRow("Convert TS-10 Sequences", 54, "ts10/*.EFT"),
         " Select A File to Convert: 1\xF9"},
    };
    for (const auto& c : cases) {
        startHeadless();
        resetShellState();
        EXPECT_EQ(run(std::string("{wait 10}x") + c.key + "{Esc}{Esc}y"), 0);
        EXPECT_EQ(seenRow(2, 3), framedRow({{22, " E N S O N I Q   T S - 1 0   F I L E S"}})) << c.key;
        EXPECT_EQ(seenRow(2, 5), framedRow({{5, "  1 ALL"}, {20, "  2 SEQ"}})) << c.key;
        EXPECT_EQ(seenRow(2, 22), framedRow({{2, c.prompt}})) << c.key;
        EXPECT_EQ(seenRow(2, 25), c.status) << c.key;
        EXPECT_EQ(shell.selectedFile, "ALL") << c.key;  // the number shown when the prompt opened
    }
}

TEST_F(ShellFunctionsTest, F4GoesBackToThePickPageOnTheKeyAfterItsLastWord) {
    // Key reads: 0 the title, 1 the menu, 2 the pick prompt, then the conversion's own; the
    // key after the last one is read by the pick page again, with no wait of its own between.
    const struct {
        const char* what;
        bool programs;
        const char* dialogue;  // the keys the conversion reads
        size_t reads;          // and how many key reads they are
        bool written;
    } cases[] = {
        // A format 0 file is asked about drums first.
        {"written", false, "{Enter}{Enter}x", 3, true},  // no drums, the name, then "Press any key to Exit"
        {"Esc at the program question", true, "{Esc}", 1, false},
        {"an emptied name", false, "{Enter}{CtrlBS}{Enter}", 3, false},
    };
    for (const auto& c : cases) {
        startHeadless();
        resetShellState();
        ::unlink(dir.path("ts10/A.EFT").c_str());
        SmfBuilder smf;
        smf.format(0).track();
        if (c.programs) smf.program(0, 0, 5);
        smf.noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288);
        smf.save(dir.path("songs/A.MID"));
        const size_t reads = 3 + c.reads;
        EXPECT_EQ(run(std::string("{wait 10}x{F4}{Enter}") + c.dialogue + "{Esc}{Esc}y"), 0) << c.what;
        EXPECT_EQ(seenRow(reads, 22).substr(0, 28), "\xDD Select A File to Convert: ") << c.what;
        EXPECT_EQ(seenRow(reads + 1, 19).substr(31, 19), "Select a Function: ") << c.what;
        EXPECT_EQ(fileExists(dir.path("ts10/A.EFT")), c.written) << c.what;
    }
}

TEST_F(ShellFunctionsTest, F5AndF6ShowThePickedFileAndComeBackToThePickPage) {
    SmfBuilder().format(0).track().trackName(0, "Tune").noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288)
        .save(dir.path("songs/A.MID"));
    ts10::Ts10FileBuilder one = ts10::Ts10FileBuilder::oneSequence();
    one.entry(1, ts10::SequenceEntry().name("ONLY").measures(1),
              ts10::EventBlock().track(1, ts10::TrackBuilder().longDelay(1).note(39, 100, 96, 96).endOfTrack()));
    dir.write("ts10/ALL.EFT", one.bytes());
    const struct {
        const char* key;
        const char* title;
        const char* firstRow;
        const char* prompt;
    } cases[] = {
        {"{F6}", " A.Mid", "  1 Tune          1   -  \xB3\xB0", " Select A File to View: 1"},
        {"5", " ALL.EFT  Sequence 1: ONLY", "  1 U0 0          1   0  \xB3\xB0", " Select A File to View: 1"},
    };
    for (const auto& c : cases) {
        startHeadless();
        resetShellState();
        // Key reads: 0 the title, 1 the menu, 2 the pick prompt, 3 the overview, 4 the pick
        // prompt again, 5 the menu, 6 the exit question.
        EXPECT_EQ(run(std::string("{wait 10}x") + c.key + "{Enter}{Esc}{Esc}{Esc}y"), 0) << c.key;
        EXPECT_EQ(seenRow(3, 2).substr(1, std::string(c.title).size()), c.title) << c.key;
        EXPECT_EQ(seenRow(3, 4).substr(1, 27), c.firstRow) << c.key;
        EXPECT_EQ(seenRow(3, 25).substr(20, 5), "\x1b\x1a Pg") << c.key;
        EXPECT_EQ(seenRow(4, 22).substr(1, 25), c.prompt) << c.key;
        EXPECT_EQ(seenRow(5, 19).substr(31, 19), "Select a Function: ") << c.key;
    }
}

}  // namespace
