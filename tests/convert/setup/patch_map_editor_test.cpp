/*
 * Plays scripted keys into the patch map editor and checks the grid, patchMap and the bytes of the
 * saved files. A script starts at the map name question, where Enter alone opens the default table
 * and a name loads that file. In the grid, PgDn and PgUp choose whether typed numbers are banks or
 * programs, and Escape leads to the saving question. Saving then asks for name, description, drum
 * channel, drum bank and drum number in that order, so the run of Enters at the end of a script
 * has to match the questions still open. Expected files are put together here byte by byte.
 */
#include "convert/setup/patch_map_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/settings.h"
#include "console/keys.h"
#include "console/screen.h"
#include "convert/map_file.h"
#include "convert/patch_map.h"
#include "platform/speaker.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "support/console/work_window.h"
#include "convert/setup/setup_reset.h"
#include "setup_screen_test.h"

namespace {

// The description record of a ".PAT" or ".DRM" file, built by hand.
std::string descriptionBytes(const std::string& text) {
    std::string record = text + std::string(79 - text.size(), ' ');
    return record + '\x1A';
}

// A ".PAT" file of the default table.
std::string defaultPatchFile(const std::string& description) {
    std::string bytes = descriptionBytes(description);
    for (int p = 0; p < 128; ++p) {
        // Each entry takes two bytes, the program first and then the bank, with 60 programs to a
        // bank. Program 75 becomes 15 and 1, at bytes 230 and 231.
        bytes += static_cast<char>(p % 60);
        bytes += static_cast<char>(p / 60);
    }
    // The drum settings follow at byte 336: channel 10 stored as 9, a zero, drum number 50 and
    // bank 3, which makes 340 bytes. The length is passed because the literal holds a zero byte
    // that would otherwise end it.
    return bytes + std::string("\x09\x00\x32\x03", 4);
}

// Where the program of cell p stands and what it shows: "  0" right-aligned in 3 places.
int programColumn(int p) { return 11 * (p / 19) + 8; }
// A cell is nine places wide: three for the number, the colon, two for the bank label and three
// for the program. Cell 75 is in column 75 / 19 = 3, so it starts at work column 35 and its
// program at 41, in row 3 + 18 = 21.
int cellRow(int p) { return 3 + p % 19; }

class PatchMapEditorTest : public SetupScreenTest {
protected:
    void run(const std::string& keys) {
        start(keys);
        editPatchMap();
        EXPECT_EQ(lastKey, kKeyBlank);
    }
};

TEST_F(PatchMapEditorTest, ANewMapSavedWithoutChangesHoldsTheDefaultTable) {
    // After the description, the last three Enters accept the offered drum channel, bank and
    // number.
    run("{Enter}{Esc}ynew{Enter}rock kit{Enter}{Enter}{Enter}{Enter}");
    const std::string written = dir.read("NEW.PAT");
    ASSERT_EQ(written.size(), 340u);
    EXPECT_EQ(written.substr(80, 4), std::string("\x00\x00\x01\x00", 4));
    EXPECT_EQ(written, defaultPatchFile("ROCK KIT"));   // typed keys come as capitals
    EXPECT_EQ(settings.patchMapName, "NEW");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"NEW.PAT"});
}

TEST_F(PatchMapEditorTest, TheGridShowsProgramsAndBanksInTheirColours) {
    start("{Enter}");
    runUntilKeysRunOut(editPatchMap);
    EXPECT_EQ(workText(17, 1, 45), "S E T U P   P A T C H   C O N V E R S I O N S");
    EXPECT_EQ(workText(2, 4, 11), "  1:U0  1  ");
    EXPECT_EQ(workText(2 + 11 * 3, cellRow(75), 9), " 75:U1 15");   // 75 = bank 1, program 15
    EXPECT_EQ(workText(2 + 11 * 6, cellRow(127), 9), "127:R2  7");
    EXPECT_EQ(workColour(2, 4), 11);
    EXPECT_EQ(workColour(5, 4), 3);                  // ":"
    EXPECT_EQ(workColour(6, 4), 3);                  // the bank label in the program view
    EXPECT_EQ(workColour(programColumn(75) + 2, cellRow(75)), 10);
    EXPECT_EQ(workText(20, 23, 35), "General Midi Patch:  Acoustic Grand");
    EXPECT_EQ(workText(70, 18, 5), "Drums");
    EXPECT_EQ(workText(69, 19, 8), "Chan: 10");
    EXPECT_EQ(workText(69, 20, 8), "Bank: R3");
    EXPECT_EQ(workText(69, 21, 8), "Prog: 50");
    EXPECT_EQ(textAt(1, 25, 79), " Press ESC to Exit  Enter Patch Values for Conversions   Press PageDn for Banks");

    start("{Enter}{PgDn}");
    runUntilKeysRunOut(editPatchMap);
    // The colours change places with the view: the part that can be typed over is green and the
    // other one is colour 3.
    EXPECT_EQ(workColour(6, 4), 10);                 // the bank label in the bank view
    EXPECT_EQ(workColour(10, 4), 3);
    EXPECT_EQ(textAt(21, 25, 51), "Enter Bank Numbers   Press PageUp for Patch Numbers");
}

TEST_F(PatchMapEditorTest, CursorMovesShowTheGeneralMidiName) {
    struct {
        const char* keys;
        const char* name;
    } cases[] = {
        {"{Enter}{Up}", "Gun Shot SFX"},           // from 0 up to 127
        {"{Enter}{Up}{Down}", "Acoustic Grand"},   // and down again to 0
        {"{Enter}{Tab}{Tab}", "Synth Bass 1"},     // 38
        {"{Enter}{Enter}{Enter}", "Electric Grand"},
    };
    for (auto c : cases) {
        start(c.keys);
        runUntilKeysRunOut(editPatchMap);
        // The name is compared with its padding over 38 cells, so a shorter name must wipe out the
        // rest of a longer one shown before it.
        EXPECT_EQ(workText(41, 23, 38), c.name + std::string(38 - std::string(c.name).size(), ' ')) << c.keys;
    }
}

TEST_F(PatchMapEditorTest, AProgramSetToBankAndProgramIsStoredLowByteFirst) {
    // To 75: three columns right and one up; there 12, then the bank view for bank 4.
    run("{Enter}{Tab}{Tab}{Tab}{Tab}{Up}12{Enter}{PgDn}{Up}4{Enter}{Esc}yband{Enter}{Enter}{Enter}{Enter}{Enter}");
    // Four Tabs lead to 76 and Up to 75. Enter after 12 steps on to 76, so the bank view needs
    // another Up before 4 is typed. Bank 4 is the high byte and program 12 the low one.
    EXPECT_EQ(patchMap.entries[75], 0x040C);
    const std::string written = dir.read("BAND.PAT");
    std::string expected = defaultPatchFile("");
    expected[230] = 0x0C;
    expected[231] = 0x04;
    EXPECT_EQ(written, expected);
}

TEST_F(PatchMapEditorTest, ChangedProgramsShowInYellowAndDefaultOnesInGreen) {
    // Three Tabs reach 57 and four Downs 61, whose default is bank 1, program 1.
    const std::string toCell61 = "{Enter}{Tab}{Tab}{Tab}{Down}{Down}{Down}{Down}";
    struct {
        std::string keys;
        int cell;
        const char* shown;
        int colour;
    } cases[] = {
        {"{Enter}12{Enter}", 0, " 12", 14},
        {"{Enter}12{Enter}{Up}{CtrlBS}0{Enter}", 0, "  0", 10},
        {toCell61 + "5{Enter}", 61, "  5", 14},
        // Programs 60 to 119 are at home as p - 60, in bank 1.
        {toCell61 + "5{Enter}{Up}1{Enter}", 61, "  1", 10},
    };
    for (const auto& c : cases) {
        start(c.keys);
        runUntilKeysRunOut(editPatchMap);
        EXPECT_EQ(workText(programColumn(c.cell), cellRow(c.cell), 3), c.shown) << c.keys;
        EXPECT_EQ(workColour(programColumn(c.cell) + 2, cellRow(c.cell)), c.colour) << c.keys;
    }
}

TEST_F(PatchMapEditorTest, ProgramsOfSixtyAndMoreAreAskedAgainAndEscapeKeepsTheEntry) {
    // 60 is refused and the same cell asks again: 7 lands in cell 0, not cell 1.
    start("{Enter}60{Enter}7{Enter}");
    runUntilKeysRunOut(editPatchMap);
    // The whole entry is 7, so the bank byte is still 0.
    EXPECT_EQ(patchMap.entries[0], 7);
    EXPECT_EQ(patchMap.entries[1], 1);
    // What was typed before Escape is neither kept nor shown.
    run("{Enter}45{Esc}n");
    EXPECT_EQ(patchMap.entries[0], 0);
    EXPECT_EQ(workText(programColumn(0), cellRow(0), 3), "  0");
    EXPECT_EQ(workColour(programColumn(0) + 2, cellRow(0)), 10);
    EXPECT_TRUE(dir.list().empty());
}

TEST_F(PatchMapEditorTest, AShortFileLoadsWithTheDefaultDrumSettings) {
    // 336 bytes hold the description and the full table but no drum settings. Such a file is
    // accepted, and the drum values come from the defaults.
    std::string file = defaultPatchFile("Short one").substr(0, 336);
    file[80 + 2 * 5] = 7;   // program 5: bank 8 program 7
    file[81 + 2 * 5] = 8;
    dir.write("SHORT.PAT", file);
    start("short{Enter}");
    runUntilKeysRunOut(editPatchMap);
    EXPECT_EQ(workText(2, cellRow(5), 9), "  5:S8  7");
    EXPECT_EQ(workColour(programColumn(5) + 2, cellRow(5)), 14);
    EXPECT_EQ(workText(69, 19, 8), "Chan: 10");
    EXPECT_EQ(workText(69, 20, 8), "Bank: R3");
    EXPECT_EQ(workText(69, 21, 8), "Prog: 50");
    EXPECT_EQ(mapDescriptionText(), "Short one");
}

TEST_F(PatchMapEditorTest, ADamagedFileIsRefusedWithAMessage) {
    dir.write("CUT.PAT", std::string(100, 'x'));
    start("cut{Enter}");
    runUntilKeysRunOut(editPatchMap);
    EXPECT_EQ(textAt(20, 11, 27), " Error - Can't Read CUT.PAT");
    // The blank closes the message, after which the grid opens on the default table and none of
    // the damaged file is taken over.
    start("cut{Enter} ");
    runUntilKeysRunOut(editPatchMap);
    EXPECT_EQ(patchMap.entries, defaultPatchTable());
    EXPECT_EQ(workText(2, 4, 9), "  1:U0  1");
}

TEST_F(PatchMapEditorTest, DrumChannelNoneIsStoredAsSeventeenAndHidesTheDrums) {
    // Channel 0 means no drums. The script ends right after it and the editor still returns, so
    // bank and number are not asked for, and the file keeps their defaults of 3 and 50.
    run("{Enter}{Esc}ynodrums{Enter}{Enter}0{Enter}");
    const std::string written = dir.read("NODRUMS.PAT");
    ASSERT_EQ(written.size(), 340u);
    EXPECT_EQ(written.substr(336, 4), std::string("\x11\x00\x32\x03", 4));
    start("nodrums{Enter}");
    runUntilKeysRunOut(editPatchMap);
    EXPECT_EQ(workText(69, 18, 8), std::string(8, ' '));
    EXPECT_EQ(workText(69, 19, 8), std::string(8, ' '));
}

TEST_F(PatchMapEditorTest, TheDrumChannelAndSoundAreAskedBeforeSaving) {
    run("{Enter}{Esc}ydrums{Enter}{Enter}{CtrlBS}2{Enter}4{Enter}{CtrlBS}77{Enter}");
    const std::string written = dir.read("DRUMS.PAT");
    // The bank is asked for before the number but stored behind it: channel 2 as 1, a zero, number
    // 77 as 0x4D, then bank 4. The limit of 59 for programs in the grid does not apply to the drum
    // number.
    EXPECT_EQ(written.substr(336, 4), std::string("\x01\x00\x4D\x04", 4));
}

TEST_F(PatchMapEditorTest, NothingIsWrittenWhenTheSavingIsDeclined) {
    dir.write("OLD.PAT", defaultPatchFile("Old"));
    struct {
        const char* keys;
        const char* why;
    } cases[] = {
        {"{Enter}{Esc}n", "no saving"},
        {"{Enter}{Esc}{Esc}", "Escape at the saving question"},
        {"{Enter}{Esc}yx{Esc}", "Escape at the name"},
        {"{Enter}{Esc}y{Enter}", "no name"},
        {"{Enter}{Esc}yold{Enter}n", "an existing file not overwritten"},
        {"{Enter}{Esc}ynew{Enter}{Esc}", "Escape at the description"},
        {"{Enter}{Esc}ynew{Enter}{Enter}{Esc}", "Escape at the drum channel"},
        {"{Enter}{Esc}ynew{Enter}{Enter}{Enter}{Esc}", "Escape at the drum bank"},
        {"{Enter}{Esc}ynew{Enter}{Enter}{Enter}{Enter}{Esc}", "Escape at the drum number"},
    };
    for (auto c : cases) {
        // The script without a name needs an empty offer at the name question; a name left in the
        // settings could turn its Enter into an answer.
        settings.patchMapName.clear();
        run(c.keys);
        // Escape at the very last question still leaves no NEW.PAT behind, so the file must not be
        // created before all the answers are in.
        EXPECT_EQ(dir.list(), std::vector<std::string>{"OLD.PAT"}) << c.why;
        EXPECT_EQ(dir.read("OLD.PAT"), defaultPatchFile("Old")) << c.why;
    }
}

TEST_F(PatchMapEditorTest, AnExistingFileIsOverwrittenAfterTheQuestion) {
    dir.write("OLD.PAT", std::string(340, '\0'));
    // Enter takes the loaded name again, y allows the overwriting, and Ctrl-Backspace clears the
    // old description before the new one is typed.
    run("old{Enter}{Esc}y{Enter}y{CtrlBS}new text{Enter}{Enter}{Enter}{Enter}");
    EXPECT_EQ(speaker.tonesRequested, 1);   // the bell before "Overwrite Existing File? "
    // The table of the old file, drum channel 1 and drum patch U0 0 included, under the new text.
    EXPECT_EQ(dir.read("OLD.PAT"), descriptionBytes("NEW TEXT") + std::string(260, '\0'));
    EXPECT_EQ(workText(1, 22, 20), std::string(20, ' '));  // the file bears the name given
}

// A map name that is the alias of a file with a long name: the row above the question names
// that file, and "Y" replaces it.
TEST_F(PatchMapEditorTest, TheOverwriteQuestionNamesTheFileItIsAbout) {
    dir.write("My favourite patches.pat", std::string(340, '\0'));
    start("{Enter}{Esc}ymyfavo~1{Enter}");
    runUntilKeysRunOut(editPatchMap);
    EXPECT_EQ(workText(1, 22, 78), " MYFAVO~1.PAT is My favourite patches.pat" + std::string(37, ' '));
    EXPECT_EQ(workText(2, 23, 25), "Overwrite Existing File? ");
    run("{Enter}{Esc}ymyfavo~1{Enter}y{CtrlBS}new text{Enter}{Enter}{Enter}{Enter}");
    // The long name stays the only one in the directory: saving under the alias must not create a
    // second file called MYFAVO~1.PAT.
    EXPECT_EQ(dir.list(), std::vector<std::string>{"My favourite patches.pat"});
    EXPECT_EQ(dir.read("My favourite patches.pat").substr(0, 80), descriptionBytes("NEW TEXT"));
}

}  // namespace
