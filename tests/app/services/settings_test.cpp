#include "app/services/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/services/file_list.h"
#include "platform/file_io.h"
#include "support/temp_dir.h"
#include "app/services/services_reset.h"

namespace {

// The filters as a row of letters, "A" allowed and "F" filtered, numbers 1 to 20.
std::string filterRow() {
    std::string row;
    for (int n = 1; n <= kFilterCount; ++n) row += settings.filters.allowed[n] ? 'A' : 'F';
    return row;
}

std::string filterLines(const std::string& row, const char* end = "\r\n") {
    std::string lines;
    for (int n = 1; n <= static_cast<int>(row.size()); ++n)
        lines += (row[n - 1] == 'A' ? "Allow " : "Filter ") + std::to_string(n) + end;
    return lines;
}

// The values read from a file given as "TsFilter.Cfg": the filters, the two folders, the
// extension.
using Values = std::vector<std::string>;
Values valuesReadFrom(const TempDir& dir, const std::string& file) {
    resetSettings();
    dir.write("TsFilter.Cfg", file);
    loadSettings();
    return {filterRow(), settings.midiDirectory, settings.otherDirectory, settings.midiExtension};
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearInjectedFaults();
        resetAppServices();
    }
    void TearDown() override { clearInjectedFaults(); }
    TempDir dir;
    ScopedCurrentDir here{dir.path()};
};

TEST_F(SettingsTest, NoFileKeepsTheStartValues) {
    loadSettings();
    EXPECT_EQ(filterRow(), "AAAAAAFAAAAAAAAAAAAA");
    EXPECT_EQ(settings.midiExtension, ".Mid");
    EXPECT_EQ(settings.ts10Extension, ".EFT");
    EXPECT_EQ(settings.drumSelector, kNoDrumSelector);
    EXPECT_TRUE(dir.list().empty());
}

TEST_F(SettingsTest, ReadsFiltersDirectoriesExtensionAndOptionLines) {
    dir.write("TsFilter.Cfg", "Allow 1\r\nFilter 2\r\nallow 3\r\nA\r\n\r\nAllow 6\r\n" +
                                  filterLines("AAAAAAAAAAAAAA") +
                                  "music/\r\nts10/\r\n.MID\r\nrd+\r\nwhatever\r\ndc[10]\r\n");
    loadSettings();
    // "allow 3" in small letters and the empty line 5 filter; "A" alone allows.
    EXPECT_EQ(filterRow(), "AFFAFAAAAAAAAAAAAAAA");
    EXPECT_EQ(settings.midiDirectory, "music/");
    EXPECT_EQ(settings.otherDirectory, "ts10/");
    EXPECT_EQ(settings.midiExtension, ".MID");
    EXPECT_TRUE(settings.mergeRepeatedNotes);
    EXPECT_EQ(settings.drumSelector, 10);
    EXPECT_TRUE(settings.drumSelectorIsChannel);
}

TEST_F(SettingsTest, ShortFilesKeepOrEmptyTheLaterValues) {
    const struct {
        std::string file;
        std::string filters, midiDirectory, otherDirectory, extension;
    } cases[] = {
        // Exactly 20 lines: the end comes before line 21, the start values stay.
        {filterLines("FAAAAAAAAAAAAAAAAAAF"), "FAAAAAAAAAAAAAAAAAAF", "", "", ".Mid"},
        // 21 lines: the missing lines 22 and 23 read as empty.
        {filterLines("AAAAAAAAAAAAAAAAAAAA") + "songs/\r\n", "AAAAAAAAAAAAAAAAAAAA", "songs/", "", ""},
        // A line 21 without its line end still counts.
        {filterLines("AAAAAAAAAAAAAAAAAAAA") + "songs/", "AAAAAAAAAAAAAAAAAAAA", "songs/", "", ""},
        // Missing filter lines filter.
        {"Allow 1\r\nAllow 2\r\n", "AAFFFFFFFFFFFFFFFFFF", "", "", ".Mid"},
        {"Allow 1", "AFFFFFFFFFFFFFFFFFFF", "", "", ".Mid"},
        {"", "FFFFFFFFFFFFFFFFFFFF", "", "", ".Mid"},
        // LF alone and CR alone end lines as well.
        {filterLines("AAAAAAAAAAFFFFFFFFFF", "\n") + "a/\nb/\n.X\n", "AAAAAAAAAAFFFFFFFFFF", "a/", "b/", ".X"},
        {filterLines("FFFFFFFFFFAAAAAAAAAA", "\r") + "a/\rb/\r.X\r", "FFFFFFFFFFAAAAAAAAAA", "a/", "b/", ".X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(valuesReadFrom(dir, c.file), (Values{c.filters, c.midiDirectory, c.otherDirectory, c.extension}));
    }
}

// Files written by hand are read as ever; what may not be meant is named once, and a folder
// that cannot be read is named by the file list.
TEST_F(SettingsTest, HandWrittenFilesAreReadAsEverAndNamedWhereTheyMayNotBeMeant) {
    ::mkdir(dir.path("m").c_str(), 0755);
    const std::string all = "AAAAAAAAAAAAAAAAAAAA";
    const std::string options = "; option lines begin at line 24";
    const std::string gone = dir.path("gone");
    const auto withLines56 = [&](const std::string& lines) {
        std::string file = filterLines(all);
        return file.replace(file.find("Allow 5\r\n"), std::string("Allow 5\r\nAllow 6\r\n").size(), lines);
    };
    const struct {
        std::string file;
        std::string filters, midiDirectory, otherDirectory, extension, note, folder;
    } cases[] = {
        {"", "FFFFFFFFFFFFFFFFFFFF", "", "", ".Mid",
         "TsFilter.Cfg has no lines: lines 1 to 20 are missing and read as \"Filter\"" + options, ""},
        // An option on the first line is read as filter 1, as ever, and not applied.
        {"SC-\r\n", "FFFFFFFFFFFFFFFFFFFF", "", "", ".Mid",
         "TsFilter.Cfg has 1 line: line 1 \"SC-\" is read as \"Filter 1\"" + options, ""},
        {filterLines(all), all, "", "", ".Mid",
         "TsFilter.Cfg has 20 lines: lines 21 to 23 are missing: both folders are the current folder and the "
         "MIDI extension \".Mid\"" + options, ""},
        {filterLines(all) + "m/\r\n\r\n", all, "m/", "", "",
         "TsFilter.Cfg has 22 lines: line 23 is missing and read as empty: there is no MIDI extension" + options, ""},
        // Only the first odd line is named; "allow" in small letters filters, "A" allows.
        {withLines56("allow 5\r\nA\r\n") + "m/\r\n\r\n.MID\r\n",
         "AAAAFAAAAAAAAAAAAAAA", "m/", "", ".MID", "TsFilter.Cfg: line 5 \"allow 5\" is read as \"Filter 5\"" + options, ""},
        {filterLines(all) + "m\r\nm\\\r\n.MID\r\n", all, "m/", "m\\", ".MID", "", ""},
        {filterLines(all) + gone + "\r\n\r\n.MID\r\n", all, gone + "/", "", ".MID", "",
         "Can't read the folder " + gone + "/: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(valuesReadFrom(dir, c.file), (Values{c.filters, c.midiDirectory, c.otherDirectory, c.extension}));
        EXPECT_TRUE(settings.splitChannels);
        EXPECT_EQ(settings.fileNote, c.note);
        EXPECT_EQ(folderTrouble(settings.midiDirectory), c.folder);
    }
}

TEST_F(SettingsTest, TwentyOneLinesMakeTheMidiPatternAStarAlone) {
    dir.write("TsFilter.Cfg", filterLines("AAAAAAAAAAAAAAAAAAAA") + "songs/\r\n");
    loadSettings();
    EXPECT_EQ(filePattern(FileKind::Midi), "songs/*");
}

TEST_F(SettingsTest, LongLinesAndBinaryBytesNeverOverrunAField) {
    const std::string longDirectory = std::string(81, 'D') + std::string(5000, 'x') + "CM";
    std::string binary = std::string("\0\xFF\x1A\x7F", 4);
    dir.write("TsFilter.Cfg", "A" + std::string(100000, 'z') + "\r\n" + binary + "\r\n" +
                                  filterLines("AAAAAAAAAAAAAAAAAA") + longDirectory + "\r\n" +
                                  binary + "/\r\n" + ".MIDIFILE\r\n" +
                                  std::string(80, 'Q') + "CM\r\n" + binary + "TD+");
    loadSettings();
    EXPECT_EQ(filterRow(), "AFAAAAAAAAAAAAAAAAAA");
    // A directory line is cut where a path may end, at 255 characters.
    EXPECT_EQ(settings.midiDirectory, std::string(81, 'D') + std::string(255 - 81, 'x'));
    EXPECT_EQ(settings.otherDirectory, binary + "/");
    EXPECT_EQ(settings.midiExtension, ".MID");
    // "CM" past the 80th character of its option line is not seen; a last line without its
    // line end is applied.
    EXPECT_FALSE(settings.batchConvert);
    EXPECT_TRUE(settings.askTrackDescription);
    // The option lines are kept as they were, to be written back.
    EXPECT_EQ(settings.optionLines, (std::vector<std::string>{std::string(80, 'Q') + "CM", binary + "TD+"}));
}

TEST_F(SettingsTest, DirectoriesLongerThanEightyCharactersAreReadAndWrittenWhole) {
    const std::string midi = "/home/someone/" + std::string(100, 'm') + "/midi files/";
    const std::string other = "/srv/" + std::string(245, 'o') + "/";   // 251 characters
    dir.write("TsFilter.Cfg", filterLines("AAAAAAAAAAAAAAAAAAAA") + midi + "\r\n" + other + "\r\n.MID\r\nTD+\r\n");
    loadSettings();
    EXPECT_EQ(settings.midiDirectory, midi);
    EXPECT_EQ(settings.otherDirectory, other);
    EXPECT_EQ(settings.midiExtension, ".MID");
    EXPECT_TRUE(settings.askTrackDescription);   // the option line after them is still a line of its own
    saveSettings();
    EXPECT_EQ(dir.read("TsFilter.Cfg"),
              filterLines("AAAAAAAAAAAAAAAAAAAA") + midi + "\r\n" + other + "\r\n.MID\r\nTD+\r\n");
}

TEST_F(SettingsTest, FileIsFoundUnderAnotherCaseAndRewrittenInPlace) {
    dir.write("TSFILTER.CFG", filterLines("FFFFFFFFFFFFFFFFFFFF") + "m/\r\no/\r\n.MID\r\n");
    loadSettings();
    EXPECT_EQ(settings.midiDirectory, "m/");
    saveSettings();
    EXPECT_EQ(dir.list(), std::vector<std::string>{"TSFILTER.CFG"});
}

TEST_F(SettingsTest, SaveKeepsTheOptionLinesTheUserAdded) {
    dir.write("TsFilter.Cfg", filterLines("AAAAAAAAAAAAAAAAAAAA") + "m/\r\no/\r\n.MID\r\nRD+\r\n\r\nDT[7]\r\n");
    loadSettings();
    settings.filters.allowed[3] = false;
    settings.filters.allowed[20] = false;
    settings.mergeRepeatedNotes = false;  // options are not written back: the lines are
    saveSettings();
    const std::string expected =
        filterLines("AAFAAAAAAAAAAAAAAAAF") + "m/\r\no/\r\n.MID\r\nRD+\r\n\r\nDT[7]\r\n";
    EXPECT_EQ(dir.read("TsFilter.Cfg"), expected);
    EXPECT_EQ(dir.list(), std::vector<std::string>{"TsFilter.Cfg"});

    resetSettings();
    loadSettings();
    EXPECT_EQ(filterRow(), "AAFAAAAAAAAAAAAAAAAF");
    EXPECT_TRUE(settings.mergeRepeatedNotes);
    EXPECT_EQ(settings.drumSelector, 7);
    saveSettings();
    EXPECT_EQ(dir.read("TsFilter.Cfg"), expected);  // not doubled by a second save
}

TEST_F(SettingsTest, FailedSaveLeavesTheOldFileWholeAndTheSettingsInForce) {
    const std::string old = filterLines("AAAAAAAAAAAAAAAAAAAA") + "old/\r\n\r\n.Mid\r\nRD+\r\n";
    for (FaultPoint point : {FaultPoint::Create, FaultPoint::Write, FaultPoint::Close, FaultPoint::Rename}) {
        dir.write("TsFilter.Cfg", old);
        settings.midiDirectory = "new/";
        injectFault(point, 1, ENOSPC);
        const FileFailure failure = saveSettings();
        clearInjectedFaults();
        EXPECT_EQ(fileFailureText(failure), "Can't " + std::string(fileOperationName(failure.operation)) +
                                                " TsFilter.Cfg: No space left on device");
        EXPECT_EQ(dir.read("TsFilter.Cfg"), old);
        EXPECT_EQ(dir.list(), std::vector<std::string>{"TsFilter.Cfg"});  // no temporary file left
        EXPECT_EQ(settings.midiDirectory, "new/");
    }
    // A directory that has taken the name is never replaced.
    std::filesystem::remove(dir.path("TsFilter.Cfg"));
    std::filesystem::create_directory(dir.path("TsFilter.Cfg"));
    EXPECT_EQ(saveSettings().errorNumber, EEXIST);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path("TsFilter.Cfg")));
    EXPECT_EQ(dir.list(), std::vector<std::string>{"TsFilter.Cfg"});
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsNamedAndNeverWrittenOver) {
    const std::string old = filterLines("AAAAAAAAAAAAAAAAAAAA") + "old/\r\n\r\n.Mid\r\n";
    dir.write("TsFilter.Cfg", old);
    // A file that cannot be opened leaves the start values; one whose first read fails reads
    // as if it ended there, with every filter line missing. The file is made unreadable last,
    // so that the read fails where the file can be opened.
    const struct { const char* how; int error; const char* filters; } cases[] = {
        {"read", EIO, "FFFFFFFFFFFFFFFFFFFF"}, {"open", EACCES, "AAAAAAFAAAAAAAAAAAAA"}};
    for (const auto& c : cases) {
        resetAppServices();
        if (c.error == EACCES) dir.makeUnreadable("TsFilter.Cfg");
        else injectFault(FaultPoint::Read, 1, EIO);
        const FileFailure failure = loadSettings();
        clearInjectedFaults();
        // The name as the program found it, in the current directory.
        EXPECT_EQ(fileFailureText(failure), std::string("Can't read TsFilter.Cfg: ") + std::strerror(c.error)) << c.how;
        EXPECT_EQ(filterRow(), c.filters) << c.how;
        EXPECT_EQ(settings.midiDirectory, "") << c.how;
        // What could not be read stays: a change is not written over it.
        settings.filters.allowed[1] = false;
        EXPECT_EQ(saveSettings().errorNumber, c.error) << c.how;
        ::chmod(dir.path("TsFilter.Cfg").c_str(), 0644);
        EXPECT_EQ(dir.read("TsFilter.Cfg"), old) << c.how;
    }
}

}  // namespace
