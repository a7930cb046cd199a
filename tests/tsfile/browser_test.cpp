#include "tsfile/browser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/services/app_state.h"
#include "app/services/file_list.h"
#include "app/services/settings.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/meter.h"
#include "platform/file_io.h"
#include "platform/printer_device.h"
#include "support/console/headless.h"
#include "support/program_builder.h"
#include "support/console/screen_pages.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/track_listing.h"
#include "tsfile/tsfile_reset.h"

namespace {

using namespace ts10;

// The work window's row r (1..23) without the frame column and trailing blanks.
std::string windowRow(int r) {
    // Window row 1 is screen row 2. In the string returned, index 0 is window column 1, while
    // colourAt() counts columns from 1: the digit at index 7 of a row is colourAt(8, row).
    std::string row = screenRow(r + 1).substr(1, 78);
    // On a blank row find_last_not_of() gives npos, and npos + 1 wraps to 0, so the result is an
    // empty string.
    return row.substr(0, row.find_last_not_of(' ') + 1);
}
// The colour of a cell of the work window.
int colourAt(int column, int row) { return cellAttr(column + 1, row + 1) & 0x0F; }

// Counts the calls of recordConversion(), so that a test can tell a conversion that never started
// from one that did.
int conversions = 0;
// A copy made during the call, so the checks see the pick as the conversion received it, whatever
// the browser does to ts10Browser afterwards.
Ts10BrowserState converted;
void recordConversion() {
    ++conversions;
    converted = ts10Browser;
}

// What the browser passes for a picked program. In a file of single programs half and layout are
// both 1; in a file of interleaved pairs layout is 2 and half says which program of the pair is
// meant. fileOffset counts from the start of the file, header included.
struct ProgramPick { int half, layout; uint32_t fileOffset; };
std::vector<ProgramPick> programPicks;
// Takes the place of showProgram in programListing, so that a test can check the arguments without
// going through the program's pages.
void recordProgram(int half, int layout, uint32_t fileOffset) {
    programPicks.push_back({half, layout, fileOffset});
}

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTsfile();
        resetTs10Browser();
        conversions = 0;
        programPicks.clear();
        programListing = showProgram;
    }
    void TearDown() override {
        resetTsfile();
        closePrinterDevice();
        unsetenv("TS10_PRINTER");
    }

    // Must come before visit() or prepare(), which build the file list. Writing a name again
    // replaces the file, so a loop can go on with a single file in the directory.
    void add(const std::string& name, const Ts10FileBuilder& file) { dir.write(name, file.bytes()); }

    // The shell's part: the list of the directory, the first file offered, the function.
    void prepare(uint8_t function) {
        settings.otherDirectory = dir.path();
        shell.mainFunction = function;
        buildFileList(FileKind::Ts10);
        // The first file is offered, so a plain {Enter} picks it when the test has written just
        // one.
        shell.pickNumber = 1;
        setenv("TS10_PRINTER", dir.path("LPT1").c_str(), 1);
    }
    // Visits the browser with the keys; true when it ran out of keys (the screen then shows
    // what it waited on).
    bool visit(std::string_view keys, uint8_t function = kFunctionListTs10,
               SelectionHandler convert = nullptr) {
        // The list is built anew on every visit, so one test can visit several times, and each key
        // string starts again with the {Enter} for the file.
        prepare(function);
        startHeadless(keys);
        setWorkWindow();
        // False means that browseTs10Files() returned by itself: it was left, or it finished
        // without waiting for another key.
        return runUntilKeysRunOut([convert] { browseTs10Files(convert); });
    }

    TempDir dir;
};

// Slot 2 stays empty between two used ones. The directory fills data offsets 0 to 10239, entry 1's
// block of 74 bytes (64 + 10) takes 512, and entry 3's block therefore starts at 10240 + 512.
Ts10FileBuilder demoThirty(uint8_t configuration = 0) {
    Ts10FileBuilder file = Ts10FileBuilder::thirty(configuration);
    file.headerText("TS-10 File:     DEMO       30 Sequences");
    file.entry(1, SequenceEntry().name("INTRO").measures(1),
               EventBlock().track(0, TrackBuilder().longDelay(1).endOfTrack()))
        .entry(3, SequenceEntry().name("THIRD").measures(1),
               EventBlock().track(0, TrackBuilder().longDelay(1).endOfTrack()));
    return file;
}

// A file the list shows under an alias is shown under its own name once picked: in the header,
// cut to fit before the header text, and whole on the status row, cut from its left there.
TEST_F(BrowserTest, APickedFileWithAnAliasShowsItsOwnName) {
    add("Chemistry Homework.eft", demoThirty());
    add("Waltz for a rainy Sunday afternoon in the long year of.eft", demoThirty());
    ASSERT_TRUE(visit("1{Enter}"));
    EXPECT_EQ(fileList.names[1], "CHEMIS~1");
    EXPECT_EQ(windowRow(2), "  Dos File: Chemistry Home\x10 TS-10 File:     DEMO       30 Sequences");
    // The status row of the pick page stays, with the file's path in place of the mask.
    const std::string status = " Press ESC to Exit  List TS-10 Sequences [\x11";
    const std::string path = dir.path("Chemistry Homework.eft");
    EXPECT_EQ(screenRow(25), status + path.substr(path.size() - 36) + "]");

    ASSERT_TRUE(visit("2{Enter}"));
    EXPECT_EQ(screenRow(25), status + "ay afternoon in the long year of.eft]");
}

// A file's own name in UTF-8, as Linux folders hold them, shows one cell per character: the
// PC character of "ü" in the header and on the status row, cut between characters.
TEST_F(BrowserTest, APickedFileNamedInUtf8ShowsItsCharacters) {
    add("Blues f\xc3\xbcr Elise.eft", demoThirty());
    ASSERT_TRUE(visit("1{Enter}"));
    EXPECT_EQ(windowRow(2), "  Dos File: Blues f\x81r Elis\x10 TS-10 File:     DEMO       30 Sequences");
    const std::string row = screenRow(25);
    EXPECT_EQ(row.substr(row.size() - 20), "Blues f\x81r Elise.eft]");
}

TEST_F(BrowserTest, ThirtySequencesPage) {
    add("DEMO.EFT", demoThirty());
    ASSERT_TRUE(visit("{Enter}"));
    EXPECT_EQ(windowRow(2), "  Dos File: DEMO            TS-10 File:     DEMO       30 Sequences");
    EXPECT_EQ(windowRow(5), "       1  INTRO               2  Blank               3  THIRD");
    EXPECT_EQ(windowRow(6), "       4  Blank               5  Blank               6  Blank");
    EXPECT_EQ(windowRow(7), "");  // an empty row after every six names
    EXPECT_EQ(windowRow(8), "       7  Blank               8  Blank               9  Blank");
    // Three names stand in a row, with an empty row after every second one: number 28 comes after
    // 9 full rows and 4 empty ones, so it is on row 5 + 9 + 4 = 18.
    EXPECT_EQ(windowRow(18), "      28  Blank              29  Blank              30  Blank");
    // The 33 characters end right behind the number. The rest of the row is cut off because the
    // input field goes on with the character \xF9.
    EXPECT_EQ(windowRow(20).substr(0, 33), " Enter Seq/Song Number to List: 1");
    // Names in colour 10 and numbers in 11; empty slots in low intensity.
    EXPECT_EQ(colourAt(8, 5), 11);
    EXPECT_EQ(colourAt(11, 5), 10);
    // Low intensity is the same colour without bit 3: 11 becomes 3, and 10 becomes 2.
    EXPECT_EQ(colourAt(31, 5), 3);
    EXPECT_EQ(colourAt(34, 5), 2);
    EXPECT_EQ(meterTiming.ticksPerMeasure, 384);
}

TEST_F(BrowserTest, SixtySequencesPageAndItsNumberPrompt) {
    Ts10FileBuilder file = Ts10FileBuilder::sixty(0);
    file.entry(60, SequenceEntry().name("LAST"), EventBlock());
    add("SIXTY.EFT", file);
    // An empty slot, and a number above the page, are not taken: the prompt asks again.
    ASSERT_TRUE(visit("{Enter}2{Enter}{CtrlBS}77{Enter}"));
    EXPECT_EQ(windowRow(4), "   1  Blank           2  Blank           3  Blank           4  Blank");
    // Four names stand in a row and no rows are left empty: 57 comes after 14 full rows, on row 4
    // + 14 = 18.
    EXPECT_EQ(windowRow(18), "  57  Blank          58  Blank          59  Blank          60  LAST");
    EXPECT_EQ(windowRow(20).substr(0, 33), " Enter Seq/Song Number to List: 1");
}

TEST_F(BrowserTest, PickedSequenceIsListedAndThePageComesBack) {
    add("DEMO.EFT", demoThirty());
    prepare(kFunctionListTs10);
    // The keys pick the file, enter 3, answer the listing question, end the pause and leave the
    // page. visit() is not used because this test needs the pages recorded on the way, not just
    // the last screen.
    ScreenPages& pages = startRecordingPages("{Enter}3{Enter}{Enter}{wait 1}{Enter}{wait 1}{Esc}");
    setWorkWindow();
    // Nothing here stops the browser when the keys run out, so the key string has to end with the
    // one that leaves it.
    browseTs10Files(nullptr);
    EXPECT_EQ(lastKey, kKeyBlank);
    // Entries are 338 bytes and numbered from 1, so entry 3 is at data offset 2 * 338 = 676. The
    // empty slot 2 has its place in the directory but takes none among the blocks.
    EXPECT_EQ(ts10Browser.selectedEntryOffset, 2 * 338u);
    EXPECT_EQ(ts10Browser.selectedBlockOffset, 10240u + 512);
    // The listing ended in a pause; Esc at the page prompt then ended the page.
    const size_t pause = pages.pages.size() - 2;
    // Recorded rows are rows of the whole screen: window row 3 is row 4 here, and the frame column
    // adds one blank in front.
    EXPECT_EQ(pages.row(pause, 4), "  Sequence: THIRD           Effect: LARGE.HALL.REVRB");
    EXPECT_EQ(pages.row(pause, 13), "  Listing for Track # 0");
    EXPECT_EQ(pages.row(pause, 18), "  Press any key to Continue or ESC to Exit");
    EXPECT_EQ(pages.row(pause + 1, 21), "  Enter Seq/Song Number to List: 3\xF9");
    EXPECT_FALSE(isOpen(byteReader.file));
    EXPECT_EQ(shell.ts10ListPage, 1);
}

TEST_F(BrowserTest, EscAtTheListingQuestionListsNothing) {
    add("DEMO.EFT", demoThirty());
    prepare(kFunctionListTs10);
    ScreenPages& pages = startRecordingPages("{Enter}1{Enter}{Esc}{Esc}");
    setWorkWindow();
    browseTs10Files(nullptr);
    // The question's Esc brought the page back; the second Esc left it.
    EXPECT_EQ(pages.row(pages.pages.size() - 1, 6), "        1  INTRO               2  Blank               3  THIRD");
    EXPECT_EQ(lastKey, kKeyBlank);
}

TEST_F(BrowserTest, ConvertingHandsThePickToTheConversion) {
    add("DEMO.EFT", demoThirty());
    // True although the conversion has run: the page comes back afterwards and waits at its
    // prompt, with the picked number still in it.
    ASSERT_TRUE(visit("{Enter}3{Enter}", kFunctionConvertTs10, recordConversion));
    EXPECT_EQ(conversions, 1);
    EXPECT_EQ(converted.selectedEntryOffset, 2 * 338u);
    EXPECT_EQ(converted.selectedBlockOffset, 10240u + 512);
    EXPECT_EQ(windowRow(20).substr(0, 36), " Enter Seq/Song Number to Convert: 3");
    // Without a conversion the pick returns to the page.
    conversions = 0;
    ASSERT_TRUE(visit("{Enter}3{Enter}", kFunctionConvertTs10, nullptr));
    EXPECT_EQ(conversions, 0);
    EXPECT_EQ(windowRow(20).substr(0, 36), " Enter Seq/Song Number to Convert: 3");
}

TEST_F(BrowserTest, DamagedSixtyEntryDataIsNotListed) {
    // Entry 1 claims a block of 16 MB: entry 2's block would lie beyond 2000000.
    Ts10FileBuilder file = Ts10FileBuilder::sixty(0);
    // The length word says 16776960, more than eight times the limit, while the block in the file
    // stays small. A block's place follows from the lengths before it, so the damage in entry 1
    // shows when entry 2 is picked.
    file.entry(1, SequenceEntry().name("HUGE"), EventBlock().lengthWord(0x00FFFF00))
        .entry(2, SequenceEntry().name("AFTER"), EventBlock());
    add("BAD.EFT", file);
    ASSERT_TRUE(visit("{Enter}2{Enter}{Enter}"));
    EXPECT_EQ(windowRow(9), " 2: AFTER        Error in Sequencer Data");
    // Screen column 21 is window column 20, inside the word "Error". The mask keeps the blink bit
    // and the foreground colour and leaves the background out.
    EXPECT_EQ(cellAttr(21, 10) & 0x8F, 0x80 | 14);  // blinking yellow
    EXPECT_EQ(windowRow(11), " Press any key to Continue or ESC to Exit");
}

TEST_F(BrowserTest, ABlockBeyondTheEndOfTheFileIsDamagedData) {
    // A thirty-entry file cut behind its directory: the first block is not in the file.
    Ts10FileBuilder file = demoThirty();
    // The cut falls exactly where entry 1's block would begin, so the directory is whole and the
    // name can still be shown.
    file.truncate(512 + 10240);
    add("CUT.EFT", file);
    ASSERT_TRUE(visit("{Enter}1{Enter}{Enter}"));
    EXPECT_EQ(windowRow(9), " 1: INTRO        Error in Sequencer Data");
}

TEST_F(BrowserTest, WithoutProgramsPgDnOnlyEndsTheNumberEntry) {
    add("DEMO.EFT", demoThirty(0));
    ASSERT_TRUE(visit("{Enter}{PgDn}"));
    EXPECT_EQ(windowRow(2).substr(28), "TS-10 File:     DEMO       30 Sequences");
    EXPECT_EQ(windowRow(20).substr(0, 33), " Enter Seq/Song Number to List: 1");
}

TEST_F(BrowserTest, ProgramViewOfAThirtyEntryFileWithSixtyPrograms) {
    Ts10FileBuilder file = demoThirty(17);
    file.programName(1, "GRAND PIANO").programName(31, "STRINGS");
    add("PROGS.EFT", file);
    ASSERT_TRUE(visit("{Enter}"));
    // The header copy names the layout; the page shows the programs' half dimmed.
    EXPECT_EQ(std::string(seqFile.header.begin() + 31, seqFile.header.begin() + 47), "30 Seqs 30 Progs");
    EXPECT_EQ(windowRow(2).substr(57), "30 Seqs 60 Progs");
    EXPECT_EQ(colourAt(58, 2), 11);
    EXPECT_EQ(colourAt(66, 2), 3);
    EXPECT_EQ(screenRow(25).substr(20, 29), "Press PageDn to View Programs");
    // The picked file follows the hint, its path cut from the left.
    EXPECT_EQ(screenRow(25).substr(49, 3), " [\x11");
    EXPECT_EQ(screenRow(25).substr(69), "/PROGS.EFT]");

    ASSERT_TRUE(visit("{Enter}{PgDn}"));
    EXPECT_EQ(windowRow(4).substr(0, 19), "   1  GRAND PIANO  ");
    EXPECT_EQ(windowRow(11).substr(38, 19), "  31  STRINGS      ");
    EXPECT_EQ(colourAt(58, 2), 3);
    EXPECT_EQ(colourAt(66, 2), 11);
    EXPECT_EQ(windowRow(20), " User Bank Programs");
    EXPECT_EQ(screenRow(25).substr(20, 33), "Press ESC to return to Sequences ");

    // Esc returns to the sequences, whose page and prompt come back.
    ASSERT_TRUE(visit("{Enter}{PgDn}{Esc}"));
    EXPECT_EQ(windowRow(5).substr(0, 16), "       1  INTRO ");
    EXPECT_EQ(screenRow(25).substr(20, 29), "Press PageDn to View Programs");
    EXPECT_EQ(windowRow(20).substr(0, 33), " Enter Seq/Song Number to List: 1");
}

TEST_F(BrowserTest, ProgramViewOfTwoBanks) {
    Ts10FileBuilder file = demoThirty(32);
    file.programName(1, "BANK ZERO").programName(61, "BANK ONE");
    add("BANKS.EFT", file);
    ASSERT_TRUE(visit("{Enter}{PgDn}{PgDn}"));
    EXPECT_EQ(windowRow(2).substr(57), "30 Seqs 120 Progs");
    EXPECT_EQ(windowRow(4).substr(0, 19), "   1  BANK ONE     ");
    EXPECT_EQ(windowRow(20), " User Bank 1 Programs");
    EXPECT_EQ(screenRow(25).substr(20), "Press ESC to return to Sequences  Page Up/Dn - Programs     ");  // no room for the file
    ASSERT_TRUE(visit("{Enter}{PgDn}{PgDn}{PgUp}"));
    EXPECT_EQ(windowRow(4).substr(0, 19), "   1  BANK ZERO    ");
    EXPECT_EQ(windowRow(20), " User Bank 0 Programs");
    // Leaving from bank 1 reads bank 0 again.
    ASSERT_TRUE(visit("{Enter}{PgDn}{PgDn}{Esc}"));
    EXPECT_EQ(seqFile.programNames[1], "BANK ZERO  ");
}

TEST_F(BrowserTest, OneSequenceFile) {
    Ts10FileBuilder file = Ts10FileBuilder::oneSequence();
    file.entry(1, SequenceEntry().name("SOLO").measures(1),
               EventBlock().track(0, TrackBuilder().longDelay(1).endOfTrack()));
    add("SOLO.EFT", file);
    // Listing: the question, then the listing; Esc at the question lists nothing.
    ASSERT_TRUE(visit("{Enter}{Enter}"));
    EXPECT_EQ(windowRow(3), " Sequence: SOLO            Effect: LARGE.HALL.REVRB");
    EXPECT_FALSE(visit("{Enter}{Esc}"));
    EXPECT_EQ(lastKey, kKeyBlank);
    // Converting starts after 0.8 seconds without a question.
    EXPECT_FALSE(visit("{Enter}", kFunctionConvertTs10, recordConversion));
    EXPECT_EQ(conversions, 1);
    // The one 338-byte entry takes up 512 bytes, and its block follows directly.
    EXPECT_EQ(converted.selectedBlockOffset, 512u);
    // The headless clock counts milliseconds and starts again with each visit, so the two visits
    // before this one add nothing.
    EXPECT_EQ(headless().now, 800);
}

TEST_F(BrowserTest, UnknownTypesShowTheirHeaderForThreeSeconds) {
    for (uint8_t type : {0, 20, 33, 99}) {
        add("ODD.EFT", Ts10FileBuilder(type, 0).headerText("TS-10 File:     ODD"));
        // False, since the browser goes on when the time is up, without a key.
        EXPECT_FALSE(visit("{Enter}")) << int(type);
        EXPECT_EQ(headless().now, 3000) << int(type);
        EXPECT_NE(windowRow(21).find("TS-10 File:     ODD"), std::string::npos) << windowRow(21);
        // Still the {Enter} that picked the file, because no other key was read while the header
        // was shown.
        EXPECT_EQ(lastKey, kKeyEnter);
        EXPECT_FALSE(isOpen(byteReader.file));
    }
}

TEST_F(BrowserTest, ThirtyProgramsPagePrintsItsNamesWith31) {
    Ts10FileBuilder file = Ts10FileBuilder::programs(kTypeThirtyPrograms);
    file.headerText("TS-10 File:     MYPROGS    30 Programs");
    for (int n = 1; n <= 30; ++n) file.programName(n, "PROG " + std::to_string(n));
    file.programName(1, "PIANO").programName(4, "ORGAN");
    add("PROGS.EFT", file);
    programListing = recordProgram;
    // 31 is one more than the last program and prints the names. 0 leads to no pick, so 4 is the
    // number that reaches recordProgram().
    ASSERT_TRUE(visit("{Enter}{CtrlBS}31{Enter}{CtrlBS}0{Enter}4{Enter}{Enter}"));
    EXPECT_EQ(windowRow(5), "       1  PIANO               2  PROG 2              3  PROG 3");
    EXPECT_EQ(windowRow(20).substr(0, 24), " Enter Program Number: 4");
    ASSERT_EQ(programPicks.size(), 1u);
    EXPECT_EQ(programPicks[0].half, 1);
    EXPECT_EQ(programPicks[0].layout, 1);
    // Program 4 has three records of 616 bytes before it: 512 + 1848 = 2360.
    EXPECT_EQ(programPicks[0].fileOffset, 512u + 3 * 616);
    const std::string printed = dir.read("LPT1");
    // The heading has 67 characters, 22 for the file name part and the 45 of the header text, and
    // two line ends make it 71.
    EXPECT_EQ(printed.substr(0, 71),
              "  Dos File: PROGS     TS-10 File:     MYPROGS    30 Programs       \r\n\r\n");
    EXPECT_EQ(printed.substr(71, 80),
              "   1 PIANO        O L R B    2 PROG 2       O L R B    3 PROG 3       O L R B \r\n");
    // 30 names of 26 characters, line ends after every third and every sixth, one more.
    EXPECT_EQ(printed.size(), 71u + 30 * 26 + (10 + 5) * 2 + 2);
}

TEST_F(BrowserTest, SixtyProgramsPageListsTheSecondHalfOfAPair) {
    Ts10FileBuilder file = Ts10FileBuilder::programs(kTypeSixtyPrograms);
    file.programName(31, "PAIRED");
    add("PAIRS.EFT", file);
    programListing = recordProgram;
    // PgDn on the prompt leaves the page as Esc does.
    EXPECT_FALSE(visit("{Enter}{CtrlBS}31{Enter}{Enter}{PgDn}"));
    ASSERT_EQ(programPicks.size(), 1u);
    // Program 31 shares a pair with program 1 and is its second half.
    EXPECT_EQ(programPicks[0].half, 2);
    EXPECT_EQ(programPicks[0].layout, 2);
    // This is the offset of the pair, the same as for program 1, so half alone tells the two
    // apart. Program 32 would give 512 + 1232 = 1744.
    EXPECT_EQ(programPicks[0].fileOffset, 512u);
    EXPECT_EQ(lastKey, kKeyBlank);
}

TEST_F(BrowserTest, HundredTwentyProgramsPageShowsBothBanks) {
    Ts10FileBuilder file = Ts10FileBuilder::programs(kTypeHundredTwentyPrograms);
    file.programName(2, "ZERO TWO").programName(62, "ONE TWO");
    add("ALL.EFT", file);
    // With two banks {PgDn} turns to bank 1, where on the page of sixty programs it leaves.
    ASSERT_TRUE(visit("{Enter}{PgDn}"));
    EXPECT_EQ(windowRow(4).substr(19, 19), "   2  ONE TWO      ");
    // 61 prints here as 31 does on the page of thirty. Bank 0 is on the screen at that moment, yet
    // the names of both banks are printed.
    ASSERT_TRUE(visit("{Enter}{PgDn}{PgUp}{CtrlBS}61{Enter}"));
    EXPECT_EQ(windowRow(4).substr(19, 19), "   2  ZERO TWO     ");
    const std::string printed = dir.read("LPT1");
    EXPECT_NE(printed.find("   2 ZERO TWO     O L R B "), std::string::npos);
    EXPECT_NE(printed.find("   2 ONE TWO      O L R B "), std::string::npos);
    // A program with a name in bank 0 ends the page; the visit returns to the pick page.
    EXPECT_FALSE(visit("{Enter}{CtrlBS}2{Enter}"));
    EXPECT_EQ(lastKey, kKeyBlank);
}

TEST_F(BrowserTest, AFileGoneSinceTheListIsNotOpened) {
    add("GONE.EFT", demoThirty());
    prepare(kFunctionListTs10);
    // The file has to go after prepare() has listed it. visit() would build the list again and not
    // offer it, so the steps are written out here.
    std::remove(dir.path("GONE.EFT").c_str());
    startHeadless("{Enter}");
    setWorkWindow();
    browseTs10Files(nullptr);
    EXPECT_EQ(lastKey, kKeyEnter);
    EXPECT_FALSE(isOpen(byteReader.file));
}

TEST_F(BrowserTest, OneProgramFilesShowTheirProgram) {
    // The braces around 34 give both elements the type uint8_t; a plain 34 would be an int, and
    // the list's type could not be deduced.
    for (uint8_t type : {kTypeOneProgram, uint8_t{34}}) {
        Ts10FileBuilder file(type, 0);
        file.program(1, ProgramRecordBuilder().name("SOLO VOICE").effect(3).wave(1, 0, 0).bytes());
        add("ONE.EFT", file);
        ASSERT_TRUE(visit("{Enter}")) << int(type);
        EXPECT_EQ(windowRow(2), " Program Name: SOLO VOICE       Effect: HALL REVERB 1") << int(type);
        EXPECT_EQ(windowRow(6).substr(0, 10), " GND-PIANO");
        // Two voice pages and the summary; then the file is closed.
        EXPECT_FALSE(visit("{Enter}abc")) << int(type);
        EXPECT_EQ(windowRow(2), " Program Name: SOLO VOICE     Effect: HALL REVERB 1");
        EXPECT_EQ(windowRow(17), " Press any key to Exit");
        EXPECT_FALSE(isOpen(byteReader.file));
    }
}

TEST_F(BrowserTest, SixtyProgramsPageShowsThePickedHalfOfAPair) {
    Ts10FileBuilder file = Ts10FileBuilder::programs(kTypeSixtyPrograms);
    // The two halves get different names and waves, so reading the wrong half of the pair would
    // show in both checks below.
    file.program(1, ProgramRecordBuilder().name("FIRST").wave(1, 0, 1).bytes())
        .program(31, ProgramRecordBuilder().name("PAIRED").wave(1, 7, 10).bytes());
    add("PAIRS.EFT", file);
    ASSERT_TRUE(visit("{Enter}{CtrlBS}31{Enter}{Enter}"));
    EXPECT_EQ(windowRow(2), " Program Name: PAIRED           Effect: SMALL ROOM REVERB");
    EXPECT_EQ(windowRow(6).substr(0, 10), " SYNHAT-OP");
}

TEST_F(BrowserTest, PresetFilesShowTheirPages) {
    add("ONE.EFT", Ts10FileBuilder::presets(kTypeOnePreset));
    ASSERT_TRUE(visit("{Enter}"));
    EXPECT_EQ(windowRow(23), " Press any key to Exit");
    EXPECT_FALSE(visit("{Enter}x"));
    EXPECT_FALSE(isOpen(byteReader.file));

    // The same name is used again, so the directory still holds one file and {Enter} picks it.
    add("ONE.EFT", Ts10FileBuilder::presets(kTypeTenPresets));
    // With more than one preset a number is asked for first. Presets count from 0, so ten of them
    // give the range 0 to 9.
    ASSERT_TRUE(visit("{Enter}"));
    EXPECT_EQ(windowRow(4), " Select a Preset (0..9): 0");
    EXPECT_FALSE(visit("{Enter}{Esc}"));
    EXPECT_EQ(lastKey, kKeyBlank);

    add("ONE.EFT", Ts10FileBuilder::presets(kTypeTwentyPresets));
    ASSERT_TRUE(visit("{Enter}19{Enter}"));
    EXPECT_EQ(windowRow(4).substr(0, 28), " Select a Preset (0..19): 19");
    EXPECT_EQ(windowRow(23).substr(0, 15), " Track Status: ");   // the last row of the window
}

TEST_F(BrowserTest, AFileThatCannotBeReadOrHoldsNoSequencesIsNamedAndThePageComesBack) {
    const std::string unreadable = "Error - Can't read DEMO.EFT: Permission denied";
    const struct { const char* file; Ts10FileBuilder bytes; uint8_t function; std::string says; } cases[] = {
        {"DEMO.EFT", demoThirty(), kFunctionListTs10, unreadable},
        {"DEMO.EFT", demoThirty(), kFunctionConvertTs10, unreadable},
        {"VOICE.EFT", Ts10FileBuilder::programs(kTypeSixtyPrograms), kFunctionConvertTs10,
         "Error - VOICE.EFT holds no sequences"},
        {"KIT.EFT", Ts10FileBuilder::presets(kTypeTenPresets), kFunctionConvertTs10, "Error - KIT.EFT holds no sequences"},
    };
    for (const auto& c : cases) {
        add(c.file, c.bytes);
        if (c.says == unreadable) dir.makeUnreadable(c.file);
        // The file, and the key that ends the message; then the pick page is due again.
        EXPECT_FALSE(visit("{Enter}x", c.function, recordConversion)) << c.file;
        clearInjectedFaults();
        ASSERT_EQ(headless().seenAtRead.size(), 2u) << c.file;
        const std::string shown = messageAtRead(1);
        EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
        EXPECT_EQ(conversions, 0);
        EXPECT_EQ(lastKey, kKeyBlank);
        EXPECT_FALSE(isOpen(byteReader.file));
        std::remove(dir.path(c.file).c_str());
    }
}

}  // namespace
