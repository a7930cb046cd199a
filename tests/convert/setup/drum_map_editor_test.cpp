/*
 * Plays scripted keys into the drum map editor and checks the screen, drumMap, the tones and the
 * files in a temporary directory. A script starts at the map name question, where Enter alone
 * opens the identity map and a name loads that file. run() is for scripts that leave the editor;
 * start() with runUntilKeysRunOut() stops where the keys end, so that the open grid or question
 * can be read.
 */
#include "convert/setup/drum_map_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/settings.h"
#include "console/keys.h"
#include "console/screen.h"
#include "convert/drum_map.h"
#include "convert/map_file.h"
#include "platform/speaker.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "support/console/work_window.h"
#include "convert/setup/setup_reset.h"
#include "setup_screen_test.h"

namespace {

// Blanks fill the record to 79 bytes and 0x1A ends it, so the table starts at byte 80. The text
// must not exceed 79 characters, or the unsigned subtraction wraps round.
std::string descriptionBytes(const std::string& text) { return text + std::string(79 - text.size(), ' ') + '\x1A'; }

// A ".DRM" file of the identity: 0, 1, 2, ... 127 behind the description.
std::string identityDrumFile(const std::string& description) {
    std::string bytes = descriptionBytes(description);
    for (int n = 0; n < 128; ++n) bytes += static_cast<char>(n);
    return bytes;
}

// Where the entry of note n stands: right-aligned in 3 places behind "nnn:".
int entryColumn(int n) { return 11 * (n / 19) + 7; }
// Notes run down 19 rows to a column, the columns 11 cells apart. For note 112, 112 / 19 = 5 and
// 112 % 19 = 17, so its entry starts at work column 62, row 20.
int cellRow(int n) { return 3 + n % 19; }

class DrumMapEditorTest : public SetupScreenTest {
protected:
    // The script must end the editor itself. The key that closed it must not stay in lastKey for
    // the caller.
    void run(const std::string& keys) {
        start(keys);
        editDrumMap();
        EXPECT_EQ(lastKey, kKeyBlank);
    }
};

TEST_F(DrumMapEditorTest, ANewMapSavedWithoutChangesIsTheIdentity) {
    run("{Enter}{Esc}ygm kit{Enter}standard{Enter}");
    EXPECT_EQ(dir.read("GM_KIT.DRM"), identityDrumFile("STANDARD"));
    EXPECT_EQ(settings.drumMapName, "GM_KIT");
}

TEST_F(DrumMapEditorTest, TheGridShowsEveryNoteAndItsEntry) {
    start("{Enter}");
    runUntilKeysRunOut(editDrumMap);
    EXPECT_EQ(workText(27, 1, 27), "S E T   D R U M   N O T E S");
    EXPECT_EQ(workText(1, 4, 78), "    1:  1     20: 20     39: 39     58: 58     77: 77     96: 96    115:115   ");
    EXPECT_EQ(workText(1, 3, 2), "  ");   // the name question is gone
    EXPECT_EQ(workText(58, 20, 7), "112:112");
    EXPECT_EQ(workColour(3, 4), 11);
    EXPECT_EQ(workColour(9, 4), 10);
    EXPECT_EQ(workText(30, 23, 15), "Midi Note: C-1 ");
    EXPECT_EQ(textAt(21, 25, 38), "Enter Midi Note Values for Conversions");
}

TEST_F(DrumMapEditorTest, AMovedNoteShowsInYellowUntilItIsSetBack) {
    // Tab goes on by 19 notes, so two lead from note 0 to 38. Enter stores the value and steps to
    // 39, hence the Up before 38 is typed again.
    const std::string toNote38 = "{Enter}{Tab}{Tab}";
    struct {
        std::string keys;
        const char* shown;
        int colour;
    } cases[] = {
        {toNote38 + "40{Enter}", " 40", 14},
        {toNote38 + "40{Enter}{Up}{CtrlBS}38{Enter}", " 38", 10},
    };
    for (const auto& c : cases) {
        start(c.keys);
        runUntilKeysRunOut(editDrumMap);
        EXPECT_EQ(workText(entryColumn(38), cellRow(38), 3), c.shown) << c.keys;
        EXPECT_EQ(workColour(entryColumn(38) + 2, cellRow(38)), c.colour) << c.keys;
    }
    EXPECT_EQ(drumMap.entries[38], 38);
}

TEST_F(DrumMapEditorTest, ValuesAbove127AreAskedAgainAndEscapeKeepsTheEntry) {
    start("{Enter}200{Enter}{CtrlBS}5{Enter}");
    runUntilKeysRunOut(editDrumMap);
    EXPECT_EQ(drumMap.entries[0], 5);   // asked again in the same cell
    EXPECT_EQ(drumMap.entries[1], 1);
    run("{Enter}{CtrlBS}99{Esc}n");
    EXPECT_EQ(drumMap.entries[0], 0);
    EXPECT_EQ(workText(entryColumn(0), cellRow(0), 3), "  0");
    EXPECT_EQ(workColour(entryColumn(0) + 2, cellRow(0)), 10);
    EXPECT_TRUE(dir.list().empty());
}

TEST_F(DrumMapEditorTest, TheNoteNameSoundsAToneOutsideThePianoKeys) {
    struct {
        std::string keys;
        const char* name;
        int tones;
    } cases[] = {
        {"{Enter}", "C-1 ", 1},
        // On the way to 60 (0, 19, 38, 57, 58, 59) only 0 and 19 lie below the piano keys.
        {"{Enter}{Tab}{Tab}{Tab}{Down}{Down}{Down}", "C4  ", 2},
        {"{Enter}{Up}", "G9  ", 2},
    };
    for (const auto& c : cases) {
        start(c.keys);
        runUntilKeysRunOut(editDrumMap);
        EXPECT_EQ(workText(41, 23, 4), c.name) << c.keys;
        EXPECT_EQ(speaker.tonesRequested, c.tones) << c.keys;
    }
}

TEST_F(DrumMapEditorTest, EscapeAtTheDescriptionStillWritesTheMap) {
    // Escape ends the description but keeps what was typed, and the saving goes on. In the patch
    // map editor Escape at this question drops the saving.
    run("{Enter}{CtrlBS}36{Enter}{Esc}ykit{Enter}half{Esc}");
    std::string expected = identityDrumFile("HALF");
    expected[80] = 36;
    EXPECT_EQ(dir.read("KIT.DRM"), expected);
}

TEST_F(DrumMapEditorTest, ALoadedMapIsEditedAndSavedUnderItsName) {
    std::string old = identityDrumFile("Old kit");
    old[80 + 38] = 40;
    dir.write("KIT.DRM", old);
    // Enter at the name takes the loaded one, and Enter at the description keeps the old text with
    // its small letters, so the file comes out byte for byte the same.
    run("kit{Enter}{Esc}y{Enter}y{Enter}");
    EXPECT_EQ(speaker.tonesRequested, 2);   // note 0, then the bell of "Overwrite Existing File? "
    EXPECT_EQ(dir.read("KIT.DRM"), old);
    start("kit{Enter}");
    runUntilKeysRunOut(editDrumMap);
    // Yellow marks an entry that differs from its note, here 40 for 38, even when it was loaded
    // and not typed.
    EXPECT_EQ(workColour(entryColumn(38) + 2, cellRow(38)), 14);
}

// A map name that finds a file in another case: the row above the question names it.
TEST_F(DrumMapEditorTest, TheOverwriteQuestionNamesTheFileItIsAbout) {
    dir.write("kit.drm", identityDrumFile("Old kit"));
    start("{Enter}{Esc}ykit{Enter}");
    runUntilKeysRunOut(editDrumMap);
    EXPECT_EQ(workText(1, 22, 78), " KIT.DRM is kit.drm" + std::string(59, ' '));
    EXPECT_EQ(workText(2, 23, 25), "Overwrite Existing File? ");
}

TEST_F(DrumMapEditorTest, NothingIsWrittenWhenTheSavingIsDeclined) {
    dir.write("OLD.DRM", identityDrumFile("Old"));
    for (const char* keys : {"{Enter}{Esc}n", "{Enter}{Esc}yx{Esc}", "{Enter}{Esc}y{Enter}", "{Enter}{Esc}yold{Enter}n"}) {
        // The third script answers the name question with Enter alone and counts on no name being
        // offered there.
        settings.drumMapName.clear();
        run(keys);
        EXPECT_EQ(dir.list(), std::vector<std::string>{"OLD.DRM"}) << keys;
        EXPECT_EQ(dir.read("OLD.DRM"), identityDrumFile("Old")) << keys;
    }
}

TEST_F(DrumMapEditorTest, AShortFileIsRefusedWithAMessage) {
    // A whole file has 80 + 128 = 208 bytes, so a single missing byte is enough for the refusal.
    dir.write("CUT.DRM", identityDrumFile("Cut").substr(0, 207));
    start("cut{Enter}");
    runUntilKeysRunOut(editDrumMap);
    EXPECT_EQ(textAt(20, 11, 27), " Error - Can't Read CUT.DRM");
}

}  // namespace
