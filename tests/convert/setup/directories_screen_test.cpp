#include "convert/setup/directories_screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "app/services/settings.h"
#include "console/editor.h"
#include "console/keys.h"
#include "console/screen.h"
#include "platform/file_io.h"
#include "platform/speaker.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "support/console/work_window.h"
#include "convert/setup/setup_reset.h"

namespace {

// Work-window rows of the three fields and of the messages.
constexpr int kMidiRow = 6, kOtherRow = 8, kExtensionRow = 10, kErrorRow = 18, kHintRow = 20;

class DirectoriesScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetConvertSetup();
        std::filesystem::create_directories(dir.path("music/live"));
        std::filesystem::create_directory(dir.path("ts10"));
    }
    void start(const std::string& keys) {
        startHeadless(keys);
        setWorkWindow();
    }
    void run(const std::string& keys) {
        start(keys);
        editDirectories();
        EXPECT_EQ(lastKey, kKeyBlank);
        EXPECT_TRUE(editor.upcaseKeys);
    }
    std::string value(int row, size_t length) { return workText(24, row, static_cast<int>(length)); }
    TempDir dir;
    ScopedCurrentDir here{dir.path()};
    const std::string current = std::filesystem::current_path().string();
};

TEST_F(DirectoriesScreenTest, OpensOnTheCheckAndLeavesOnYesWithoutWriting) {
    settings.otherDirectory = "ts10/";
    start("");
    runUntilKeysRunOut(editDirectories);
    EXPECT_EQ(workText(25, 2, 33), "S E T U P   D I R E C T O R I E S");
    EXPECT_EQ(workText(2, 4, 73), " This Function selects where the files are stored on the Hard Disk Drive.");
    EXPECT_EQ(workText(2, kMidiRow, 22 + current.size()), "Store Midi Files in:  " + current);
    EXPECT_EQ(workText(2, kOtherRow, 27), "Store Other Files in: ts10/");
    EXPECT_EQ(workText(2, kExtensionRow, 25), "Midi File Extension:  Mid");
    EXPECT_EQ(workColour(2, kMidiRow), 11);
    EXPECT_EQ(workColour(24, kMidiRow), 10);
    EXPECT_EQ(workText(2, 12, 18), "Is this correct? Y");
    EXPECT_EQ(textAt(21, 25, 37), "Setup Directories and File Extensions");

    for (const char* answer : {"y", "{Enter}"}) {
        run(answer);
        EXPECT_TRUE(dir.list() == (std::vector<std::string>{"music", "ts10"})) << "written after " << answer;
    }
}

TEST_F(DirectoriesScreenTest, EditedDirectoriesEndInASlashAndAreSaved) {
    // "N" opens the MIDI directory field; typed "\" is taken as "/"; the other directory
    // passed unchanged as the current directory stays empty; Enter takes the extension.
    std::filesystem::create_directories(dir.path("Music/Live"));
    run("n{CtrlBS}music\\live{Enter}{Enter}{Enter}y");
    EXPECT_EQ(settings.midiDirectory, "music/live/");   // a path keeps the case it is typed in
    EXPECT_EQ(settings.otherDirectory, "");
    EXPECT_EQ(value(kMidiRow, 12), "music/live/ ");
    EXPECT_EQ(value(kOtherRow, std::min<size_t>(current.size(), 40)), fieldView(current, 40));
    const std::string saved = dir.read("TsFilter.Cfg");
    EXPECT_NE(saved.find("\r\nmusic/live/\r\n\r\n.Mid\r\n"), std::string::npos) << saved;

    // Capitals and small letters as typed, also inside a word.
    resetSettings();
    run("n{CtrlBS}Music\\liVe{Enter}{CtrlBS}music\\Live{Enter}{Enter}y");
    EXPECT_EQ(settings.midiDirectory, "Music/liVe/");
    EXPECT_EQ(settings.otherDirectory, "music/Live/");
}

TEST_F(DirectoriesScreenTest, VisitingTheFieldsWithoutAChangeWritesNothing) {
    // A folder that cannot be written: any write would end the program.
    injectFault(FaultPoint::Write, 1, EROFS);
    // Each field visited and left as it was; then one typed over with the same text.
    run("n{Enter}{Enter}{Enter}y");
    run("n{CtrlBS}{Enter}{Enter}{CtrlBS}Mid{Enter}y");
    clearInjectedFaults();
    EXPECT_EQ(settings.midiDirectory, "");
    EXPECT_EQ(settings.midiExtension, ".Mid");
    EXPECT_FALSE(dir.exists("TsFilter.Cfg"));
}

TEST_F(DirectoriesScreenTest, AMissingDirectoryIsReportedAndItsFieldOpensAgain) {
    start("n{CtrlBS}nowhere{Enter}{Enter}{Enter}");
    runUntilKeysRunOut(editDirectories);
    EXPECT_EQ(workText(22, kErrorRow, 28), "Error - can't find nowhere/ ");
    EXPECT_EQ(workText(22, kHintRow, 37), "Control-BackSpace erases entire line.");
    EXPECT_EQ(speaker.tonesRequested, 1);
    // The cursor stands in the MIDI directory field again.
    EXPECT_EQ(console.screen.cursorColumn, 24 + kWorkWindow.left - 1);
    EXPECT_EQ(console.screen.cursorRow, kMidiRow + kWorkWindow.top - 1);

    // The other directory is checked too, and a good one clears the message.
    resetSettings();
    start("n{Enter}{CtrlBS}gone{Enter}{Enter}");
    runUntilKeysRunOut(editDirectories);
    EXPECT_EQ(console.screen.cursorRow, kOtherRow + kWorkWindow.top - 1);
    resetSettings();
    run("n{Enter}{CtrlBS}gone{Enter}{Enter}{CtrlBS}ts10{Enter}{Enter}y");
    EXPECT_EQ(settings.otherDirectory, "ts10/");
    EXPECT_EQ(workText(22, kErrorRow, 20), std::string(20, ' '));
}

TEST_F(DirectoriesScreenTest, EscapeAsTheLastKeySkipsTheCheck) {
    run("n{CtrlBS}nowhere{Esc}{Esc}{Esc}y");
    EXPECT_EQ(settings.midiDirectory, "nowhere/");
    EXPECT_EQ(speaker.tonesRequested, 0);
}

TEST_F(DirectoriesScreenTest, TheExtensionIsTheDotAndTheTypedCharacters) {
    struct {
        const char* keys;
        const char* extension;
    } cases[] = {
        {"n{Enter}{Enter}{CtrlBS}MID{Enter}y", ".MID"},
        {"n{Enter}{Enter}{CtrlBS}{Enter}y", "."},
        // Tab from the MIDI directory skips the other directory: the editor's step and the
        // screen's add up.
        {"n{Tab}{CtrlBS}kar{Enter}y", ".Kar"},
        // Up from the extension goes back to the other directory.
        {"n{Enter}{Enter}{Up}{Enter}{CtrlBS}mid{Enter}y", ".Mid"},
    };
    for (auto c : cases) {
        resetSettings();
        run(c.keys);
        EXPECT_EQ(settings.midiExtension, c.extension) << c.keys;
        EXPECT_EQ(settings.otherDirectory, "") << c.keys;
    }
}

TEST_F(DirectoriesScreenTest, ASettingLongerThanTheFieldIsKeptWhenPassed) {
    const std::string deep = "music/live/" + std::string(30, 'a') + "/" + std::string(30, 'b') + "/";
    std::filesystem::create_directories(dir.path(deep));
    settings.midiDirectory = deep;
    run("n{Enter}{Enter}{Enter}y");
    EXPECT_EQ(settings.midiDirectory, deep);
}

TEST_F(DirectoriesScreenTest, ALongPathShowsItsEndAndTypingGoesOnThere) {
    // A current directory of more than 40 characters, as the field of 40 cells shows it: its
    // end behind the mark that it is cut.
    const std::string deep = dir.path("very_long_directory_name");
    std::filesystem::create_directories(deep + "/next");
    ScopedCurrentDir inDeep{deep};
    ASSERT_GT(deep.size(), 41u);
    const std::string shown = "\x11" + deep.substr(deep.size() - 39);
    run("n/next{Enter}{Enter}{Enter}y");
    EXPECT_EQ(seenRow(0, kMidiRow + 1).substr(24, 41), shown + " ");   // screen column 25 is work column 24
    // In the field the cursor stands behind the path, on the cell after its last character.
    EXPECT_EQ(seenRow(1, kMidiRow + 1).substr(24, 40), "\x11" + deep.substr(deep.size() - 38) + "\xF9");
    EXPECT_EQ(headless().seenAtRead[1].cursorColumn, 24 + 40);
    EXPECT_EQ(settings.midiDirectory, deep + "/next/");
    EXPECT_EQ(settings.otherDirectory, "");
    // Afterwards the setting shows in its 40 cells, and nothing of it lies on the row below.
    EXPECT_EQ(value(kMidiRow, 41), "\x11" + settings.midiDirectory.substr(settings.midiDirectory.size() - 39) + " ");
    EXPECT_EQ(value(kOtherRow, 41), shown + " ");
    EXPECT_EQ(workText(1, kMidiRow + 1, 78), std::string(78, ' '));
}

TEST_F(DirectoriesScreenTest, AnErrorAboutALongPathWrapsInsideTheFrame) {
    const std::string missing = "no/" + std::string(120, 'q');
    start("n{CtrlBS}" + missing + "{Enter}{Enter}{Enter}");
    runUntilKeysRunOut(editDirectories);
    // From column 22 to the right edge of the work window, broken at the blank before the path,
    // which takes three rows of its own; the hint moves below.
    const std::string path = missing + "/";
    const std::string indent(21, ' ');
    EXPECT_EQ(workText(1, kErrorRow, 78), indent + "Error - can't find" + std::string(39, ' '));
    EXPECT_EQ(workText(1, kErrorRow + 1, 78), indent + path.substr(0, 57));
    EXPECT_EQ(workText(1, kErrorRow + 2, 78), indent + path.substr(57, 57));
    EXPECT_EQ(workText(1, kErrorRow + 3, 78), indent + path.substr(114) + std::string(57 - (path.size() - 114), ' '));
    EXPECT_EQ(workText(1, kErrorRow + 4, 78), indent + "Control-BackSpace erases entire line." + std::string(20, ' '));
    EXPECT_EQ(speaker.tonesRequested, 1);

    // A directory that is found clears the message and the hint it moved.
    resetSettings();
    run("n{CtrlBS}" + missing + "{Enter}{Enter}{Enter}{CtrlBS}music{Enter}{Enter}{Enter}y");
    EXPECT_EQ(settings.midiDirectory, "music/");
    for (int row = kErrorRow; row <= kErrorRow + 4; ++row) EXPECT_EQ(workText(1, row, 78), std::string(78, ' ')) << row;
}

TEST_F(DirectoriesScreenTest, CheckDirectory) {
    struct {
        std::string text;
        bool found;
    } cases[] = {
        {"", true},           {"/", true},          {"music/", true},    {"MUSIC\\LIVE\\", true},
        {"music/live", true}, {dir.path(), true},   {"nowhere/", false}, {"C:", false},
        {"C:\\", false},      {"D:MUSIC\\", false}, {"ts10/x/", false},
    };
    dir.write("ts10/x", "a file, not a directory");
    for (const auto& c : cases) EXPECT_EQ(checkDirectory(c.text), c.found) << c.text;
}

}  // namespace
