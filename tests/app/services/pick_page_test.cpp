#include "app/services/pick_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/screen.h"
#include "support/console/headless.h"
#include "support/temp_dir.h"
#include "app/services/services_reset.h"

namespace {

constexpr char kDot = '\xF9';  // the editor's empty field cell

// An 80-column screen row with texts placed at screen columns.
std::string rowOf(const std::vector<std::pair<int, std::string>>& parts) {
    // Columns count from 1, string positions from 0. Replacing as many characters as the text has
    // keeps the row at 80; a text running past column 80 would lengthen it and make the comparison
    // fail.
    std::string row(80, ' ');
    for (const auto& [column, text] : parts) row.replace(column - 1, text.size(), text);
    return row;
}

// A row as painted while the program waited for its last key.
std::string presentedRow(int row) {
    // The dots of an entry field are gone once the prompt has ended, so a test of the waiting
    // field must read the last presented frame instead of the final screen.
    std::string text;
    for (const ScreenCell& cell : headless().lastPresented.cells[row - 1])
        text += static_cast<char>(cell.character);
    return text;
}

// Names start at index 1, matching the numbers on the page. The 3 in the format is a minimum
// width: 7 gives "F007", 1000 gives "F1000". The file count is held apart from the names and must
// be set with them.
void fillList(int count) {
    resetFileList();
    for (int n = 1; n <= count; ++n) {
        char name[16];   // room for any int the format could be given
        std::snprintf(name, sizeof name, "F%03d", n);
        fileList.names[n] = name;
    }
    shell.fileCount = count;
}

// Five entries of a row of the page, from entry `first` on, as the page places them: the
// numbers in `places` columns.
std::string entryRow(int first, int count, int places = 3) {
    std::vector<std::pair<int, std::string>> parts;
    for (int i = 0; i < count; ++i) {
        char entry[24];
        // The star takes its width from `places`: with 3, entry 1 becomes "  1 F001"; with 4,
        // entry 991 becomes " 991 F991". Entries begin 15 columns apart, at columns 5, 20, 35, 50
        // and 65.
        std::snprintf(entry, sizeof entry, "%*d %s", places, first + i, fileList.names[first + i].c_str());
        parts.push_back({5 + 15 * i, entry});
    }
    return rowOf(parts);
}

// The leading space belongs to the title, so with the text placed at column 22 the first letter
// stands at 23.
const std::string kTs10Title = " E N S O N I Q   T S - 1 0   F I L E S";

class PickPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppServices();
        startHeadless();
        setWorkWindow();
        // Background 1 is the high digit of the attributes expected on the page, as in 0x1B.
        textBackground(1);
    }
    // The dialogue as the browsers run it, with the given keys.
    void pick(FileKind kind, std::string_view keys) {
        // The keys must be queued before the prompt runs, since it reads them from the script.
        pressKeys(keys);
        openPickPage(kind);
        runPickPrompt(kind);
    }
};

TEST_F(PickPageTest, SortedFilesOfADirectoryOnOnePageWithTheirPattern) {
    TempDir dir;
    for (const char* name : {"SONG.EFT", "a.eft", "SONGBOOK.EFT", "Caf\xC3\xA9 Song.EFT", "X.MID"})
        dir.write(name, "");
    ::mkdir(dir.path("songs").c_str(), 0755);
    for (const char* name : {"SONG.EFT", "a.eft", "SONGBOOK.EFT", "Caf\xC3\xA9 Song.EFT"})
        dir.write(std::string("songs/") + name, "");
    // The relative "songs/" set below resolves inside the temporary directory only while this
    // object lives.
    ScopedCurrentDir here(dir.path());
    settings.otherDirectory = "songs/";
    shell.mainFunction = kFunctionListTs10;
    buildFileList(FileKind::Ts10);
    // The field opens with this number in it. The first digit typed replaces it, so "3" gives 3
    // and not 13.
    shell.pickNumber = 1;

    pick(FileKind::Ts10, "3{Enter}");

    EXPECT_EQ(screenRow(3), rowOf({{22, kTs10Title}}));
    EXPECT_EQ(screenRow(4), std::string(80, ' '));
    // "SONGBOOK" has exactly eight characters and stays whole; the longer name with the accented
    // letter is shortened to eight, ending in "~1".
    EXPECT_EQ(screenRow(5), rowOf({{5, "  1 A"}, {20, "  2 CAF__S~1"}, {35, "  3 SONG"}, {50, "  4 SONGBOOK"}}));
    for (int row = 6; row <= 21; ++row) EXPECT_EQ(screenRow(row), std::string(80, ' ')) << row;
    EXPECT_EQ(screenRow(22), rowOf({{2, " Select A File to List: 3"}}));
    // The framed pattern is 13 characters long and fills columns 54 to 66, with its middle at
    // column 60.
    EXPECT_EQ(screenRow(25), rowOf({{1, " Press ESC to Exit  List TS-10 Sequences"},
                                    {54, "[songs/*.EFT]"}}));
    EXPECT_EQ(cellAttr(7, 5), 0x1B);    // numbers light cyan
    EXPECT_EQ(cellAttr(9, 5), 0x1A);    // names light green
    EXPECT_EQ(cellAttr(54, 25), 0x78);  // brackets dark grey on light grey
    EXPECT_EQ(cellAttr(55, 25), 0x70);  // the pattern black on light grey
    EXPECT_EQ(cellAttr(66, 25), 0x78);

    EXPECT_EQ(lastKey, kKeyEnter);
    EXPECT_EQ(shell.pickNumber, 3);
    EXPECT_EQ(shell.selectedFile, "SONG");
}

TEST_F(PickPageTest, NinetyOneFilesTakeTwoPages) {
    // A page holds 18 rows of 5, on screen rows 5 to 22, so 90 names fill the first page and the
    // 91st stands alone on the second.
    fillList(91);
    shell.pickNumber = 1;
    pick(FileKind::Ts10, "{Esc}");
    EXPECT_EQ(screenRow(3), rowOf({{22, kTs10Title}, {69, "Page # 1"}}));
    EXPECT_EQ(cellAttr(69, 3), 0x13);  // in low intensity
    EXPECT_EQ(screenRow(5), entryRow(1, 5));
    EXPECT_EQ(screenRow(22), entryRow(86, 5));
    // The prompt stands on the last row of the work window, with a field 2 wide.
    EXPECT_EQ(presentedRow(24), rowOf({{2, " Select A File to List: 1" + std::string(1, kDot)}}));

    pick(FileKind::Ts10, "{PgDn}{Esc}");
    EXPECT_EQ(editor.pageNumber, 2);
    EXPECT_EQ(screenRow(3), rowOf({{22, kTs10Title}, {69, "Page # 2"}}));
    EXPECT_EQ(screenRow(5), rowOf({{5, " 91 F091"}}));
    for (int row = 6; row <= 23; ++row) EXPECT_EQ(screenRow(row), std::string(80, ' ')) << row;
    // The prompt stays on row 24 though this page has a single entry: its row depends on the whole
    // list, not on the page shown.
    EXPECT_EQ(screenRow(24), rowOf({{2, " Select A File to List: 1"}}));
}

TEST_F(PickPageTest, PagingStopsAtTheFirstAndTheLastPage) {
    fillList(200);  // three pages
    shell.ts10ListPage = 1;
    pick(FileKind::Ts10, "{PgUp}{PgUp}{Esc}");
    EXPECT_EQ(editor.pageNumber, 1);
    EXPECT_EQ(screenRow(5), entryRow(1, 5));

    // Four steps down from page 1 would reach page 5; the third page, with entries 181 to 200, is
    // where they stop.
    pick(FileKind::Ts10, "{PgDn}{PgDn}{PgDn}{PgDn}{Esc}");
    EXPECT_EQ(editor.pageNumber, 3);
    EXPECT_EQ(screenRow(5), entryRow(181, 5));
    EXPECT_EQ(screenRow(8), rowOf({{5, "196 F196"}, {20, "197 F197"}, {35, "198 F198"}, {50, "199 F199"},
                                   {65, "200 F200"}}));
    // With false, the page on screen is remembered. The next pick therefore opens on page 3, and a
    // single PgUp shows page 2, from entry 91.
    rememberPickPage(FileKind::Ts10, false);

    pick(FileKind::Ts10, "{PgUp}{Esc}");
    EXPECT_EQ(screenRow(5), entryRow(91, 5));
}

TEST_F(PickPageTest, FieldIsThreeWideFromOneHundredFiles) {
    const struct {
        int files;
        const char* keys;
        int32_t picked;
    } cases[] = {
        {99, "123{Enter}", 13},  // a full 2-wide field: the third digit overwrites the last cell
        {100, "100{Enter}", 100},
        {500, "499{Enter}", 499},
    };
    for (const auto& c : cases) {
        startHeadless();
        setWorkWindow();
        fillList(c.files);
        shell.pickNumber = 1;
        pick(FileKind::Ts10, c.keys);
        EXPECT_EQ(shell.pickNumber, c.picked) << c.files;
        EXPECT_EQ(shell.selectedFile, fileList.names[c.picked]) << c.files;
    }
    // While it waits, the 3-wide field shows the number and two empty cells.
    startHeadless("{Esc}");
    setWorkWindow();
    fillList(100);
    shell.pickNumber = 1;
    openPickPage(FileKind::Ts10);
    runPickPrompt(FileKind::Ts10);
    // The prompt text takes 24 columns from column 2, so the field starts at column 26, which is
    // position 25 in the string.
    EXPECT_EQ(presentedRow(24).substr(25, 3), "1" + std::string(2, kDot));
}

TEST_F(PickPageTest, PromptRowFollowsTheLengthOfTheList) {
    const struct {
        int files;
        int screenRow;  // the line break after (2, r) puts the prompt one row below r
    } cases[] = {{1, 22}, {80, 22}, {81, 23}, {85, 23}, {86, 24}, {90, 24}, {300, 24}};
    // The prompt stands two rows below the last row of entries, but never above row 22. 80 files
    // end on row 20 and give 22; 81 end on row 21 and give 23; 86 end on row 22 and give 24.
    // Longer lists fill the first page and stay at 24.
    for (const auto& c : cases) {
        startHeadless();
        setWorkWindow();
        fillList(c.files);
        shell.mainFunction = kFunctionConvertTs10;
        pick(FileKind::Ts10, "{Esc}");
        EXPECT_EQ(textAt(2, c.screenRow, 27), " Select A File to Convert: ") << c.files;
    }
}

TEST_F(PickPageTest, ZeroEmptiesTheSelectionAndEndsThePrompt) {
    fillList(3);
    // A name set beforehand tells a selection that was emptied from one that was never touched.
    shell.selectedFile = "OLD";
    shell.pickNumber = 2;
    pick(FileKind::Midi, "0{Enter}");
    EXPECT_EQ(lastKey, kKeyEnter);
    EXPECT_EQ(shell.pickNumber, 0);
    EXPECT_EQ(shell.selectedFile, "");
}

TEST_F(PickPageTest, NumberAboveTheListIsAskedAgainOnBothPages) {
    for (const FileKind kind : {FileKind::Ts10, FileKind::Midi}) {
        fillList(11);
        shell.selectedFile = "OLD";
        shell.pickNumber = 1;
        pick(kind, "12{Enter}{CtrlBS}2{Enter}");
        EXPECT_EQ(lastKey, kKeyEnter);
        EXPECT_EQ(shell.pickNumber, 2);
        EXPECT_EQ(shell.selectedFile, "F002");
        EXPECT_TRUE(headless().script.empty());
        // Esc still leaves after a number past the list.
        pick(kind, "{CtrlBS}99{Enter}{Esc}");
        EXPECT_EQ(lastKey, kKeyEsc);
        EXPECT_EQ(shell.selectedFile, "F002");
    }
    // An empty MIDI list too: 0 or Esc leave it.
    fillList(0);
    pick(FileKind::Midi, "3{Enter}{CtrlBS}0{Enter}");
    EXPECT_EQ(lastKey, kKeyEnter);
    EXPECT_EQ(shell.pickNumber, 0);
    EXPECT_EQ(shell.selectedFile, "");
}

TEST_F(PickPageTest, EmptyListsNameTheirDirectory) {
    shell.mainFunction = kFunctionListMidi;
    pick(FileKind::Ts10, "{Esc}");
    EXPECT_EQ(screenRow(4), rowOf({{3, "No Ensoniq Files Found in the Current Directory."}}));
    EXPECT_EQ(screenRow(6), rowOf({{3, "Select another Directory or Read Files from Ensoniq Diskettes."}}));
    EXPECT_EQ(lastKey, kKeyEsc);

    settings.midiDirectory = "music/";
    pick(FileKind::Midi, "{Enter}");  // 0 and Enter leave it
    EXPECT_EQ(screenRow(4), rowOf({{3, "No Midi Files Found in music/"}}));
    EXPECT_EQ(screenRow(6), rowOf({{3, "Select another Directory or Copy Midi Files using MS-DOS."}}));
    EXPECT_EQ(textAt(2, 22, 24), " Select A File to List: ");
    EXPECT_EQ(lastKey, kKeyEnter);
    EXPECT_EQ(shell.selectedFile, "");

    // A folder named in UTF-8 shows its characters: "å" as the PC's one.
    settings.midiDirectory = "S\xc3\xa5nger/";
    pick(FileKind::Midi, "{Enter}");
    EXPECT_EQ(screenRow(4), rowOf({{3, "No Midi Files Found in S\x86nger/"}}));

    // A folder too long for the row shows its end behind the mark, and the next line stays.
    settings.midiDirectory = "/home/me/" + std::string(60, 'd') + "/last folder/";
    pick(FileKind::Midi, "{Enter}");
    EXPECT_EQ(screenRow(4), rowOf({{3, "No Midi Files Found in \x11" + std::string(40, 'd') + "/last folder/"}}));
    EXPECT_EQ(screenRow(5), rowOf({}));
    EXPECT_EQ(screenRow(6), rowOf({{3, "Select another Directory or Copy Midi Files using MS-DOS."}}));
}

// The mask stands centred around column 60, framed when short, unless it would run into the
// screen's name: then it stands one blank behind the name, framed, its end in view.
TEST_F(PickPageTest, FileMaskKeepsABlankAfterTheScreenNameAndShowsTheEndOfALongPath) {
    const std::string cut = "\x11";
    const std::string list = " Press ESC to Exit  List TS-10 Sequences";        // to column 40
    const std::string convert = " Press ESC to Exit  Convert SMF Files to TS-10";  // to column 46
    const struct {
        uint8_t function;
        FileKind kind;
        std::string directory;
        std::string row;  // row 25, all 80 columns
    } cases[] = {
        {kFunctionListTs10, FileKind::Ts10, "", rowOf({{1, list}, {57, "[*.EFT]"}})},
        {kFunctionListTs10, FileKind::Ts10, std::string(28, 'd'), rowOf({{1, list}, {43, "[" + std::string(28, 'd') + "*.EFT]"}})},
        {kFunctionListTs10, FileKind::Ts10, std::string(30, 'd'), rowOf({{1, list}, {42, "[" + std::string(30, 'd') + "*.EFT]"}})},
        // From here the centred place would touch the name.
        {kFunctionListTs10, FileKind::Ts10, std::string(31, 'd'), rowOf({{1, list}, {42, "[" + std::string(31, 'd') + "*.EFT]"}})},
        {kFunctionListTs10, FileKind::Ts10, std::string(32, 'd'), rowOf({{1, list}, {42, "[" + std::string(32, 'd') + "*.EFT]"}})},
        {kFunctionListTs10, FileKind::Ts10, "/a/" + std::string(60, 'd') + "/end/",
         rowOf({{1, list}, {42, "[" + cut + std::string(26, 'd') + "/end/*.EFT]"}})},
        {kFunctionConvertMidi, FileKind::Midi, "/home/me/music/midi/", rowOf({{1, convert}, {48, "[/home/me/music/midi/*.Mid]"}})},
        {kFunctionConvertMidi, FileKind::Midi, "/home/me/music/all my midi files/",
         rowOf({{1, convert}, {48, "[" + cut + "/music/all my midi files/*.Mid]"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory);
        startHeadless();
        setWorkWindow();
        gotoXY(7, 9);
        shell.mainFunction = c.function;
        settings.otherDirectory = settings.midiDirectory = c.directory;
        showStatusLine(pickStatusText(c.kind));
        showFileMask(c.kind);
        EXPECT_EQ(screenRow(25), c.row);
        const int open = static_cast<int>(c.row.find('[')) + 1;
        EXPECT_EQ(cellAttr(open, 25), 0x78);       // the frame in dark grey
        EXPECT_EQ(cellAttr(open + 1, 25), 0x70);   // the path in black
        EXPECT_EQ(cellAttr(static_cast<int>(c.row.find(']')) + 1, 25), 0x78);
        EXPECT_EQ(whereX(), 7);
        EXPECT_EQ(whereY(), 9);
    }
    // A pattern of 38 characters or more that fits beside the name stands unframed, as ever.
    startHeadless();
    shell.mainFunction = kFunctionListMidi;
    settings.midiDirectory = std::string(34, 'd');
    showStatusLine(pickStatusText(FileKind::Midi));
    showFileMask(FileKind::Midi);
    EXPECT_EQ(screenRow(25), rowOf({{1, " Press ESC to Exit  List SMF Sequences"}, {41, std::string(34, 'd') + "*.Mid"}}));
    EXPECT_EQ(cellAttr(41, 25), 0x70);
}

TEST_F(PickPageTest, StatusTextFollowsTheMainFunction) {
    const struct {
        uint8_t function;
        FileKind kind;
        const char* status;
    } cases[] = {
        {kFunctionListTs10, FileKind::Ts10, "List TS-10 Sequences"},
        {kFunctionConvertTs10, FileKind::Ts10, "Convert TS-10 Sequences"},
        {kFunctionListMidi, FileKind::Midi, "List SMF Sequences"},
        {kFunctionConvertMidi, FileKind::Midi, "Convert SMF Files to TS-10"},
    };
    for (const auto& c : cases) {
        shell.mainFunction = c.function;
        EXPECT_STREQ(pickStatusText(c.kind), c.status);
    }
}

TEST_F(PickPageTest, RememberedPageOfAShrunkenListIsBroughtBackIntoRange) {
    fillList(50);
    // Fifty files fill only one page, so the remembered page 4 has to become 1 before anything is
    // painted.
    shell.midiListPage = 4;
    pick(FileKind::Midi, "{Esc}");
    EXPECT_EQ(screenRow(5), entryRow(1, 5));
    EXPECT_EQ(editor.pageNumber, 1);

    // After a pick, the page that holds the picked file is remembered.
    fillList(300);
    shell.pickNumber = 1;
    pick(FileKind::Midi, "{CtrlBS}250{Enter}");
    rememberPickPage(FileKind::Midi, true);
    // The page follows from the number picked: (250 - 1) / 90 is 2 in whole numbers, plus 1 gives
    // 3.
    EXPECT_EQ(shell.midiListPage, 3);
}

TEST_F(PickPageTest, NumbersGrowForThousandsOfNames) {
    const struct {
        int files;
        const char* keys;
        int32_t picked;
        int places;       // of the numbers on the page
    } cases[] = {
        {999, "999{Enter}", 999, 3},
        {1000, "1000{Enter}", 1000, 4},
        {9999, "9999{Enter}", 9999, 4},
        {10000, "10000{Enter}", 10000, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files);
        startHeadless();
        setWorkWindow();
        fillList(c.files);
        shell.pickNumber = 1;
        // Opens the list on its last page: for 1000 files, 999 / 90 is 11, so page 12, which
        // begins with entry 991.
        shell.ts10ListPage = (c.files - 1) / kFilesPerPage + 1;
        pick(FileKind::Ts10, c.keys);
        EXPECT_EQ(shell.pickNumber, c.picked);
        EXPECT_EQ(shell.selectedFile, fileList.names[c.picked]);
        const int firstOnLastPage = (c.files - 1) / kFilesPerPage * kFilesPerPage + 1;
        const int onFirstRow = std::min(5, c.files - firstOnLastPage + 1);
        // The first row of the last page, where the list shows its biggest numbers.
        EXPECT_EQ(screenRow(5), entryRow(firstOnLastPage, onFirstRow, c.places));
    }
}

TEST_F(PickPageTest, NamesLeftOutAreCountedOnThePage) {
    fillList(kMaxFiles);
    // Set after fillList, which resets the list first.
    fileList.leftOut = 3;
    pick(FileKind::Ts10, "{Esc}");
    EXPECT_EQ(screenRow(4), rowOf({{22, "3 more files not listed; a list holds 10000 names"}}));
    fileList.leftOut = 0;
    pick(FileKind::Ts10, "{Esc}");
    // Opening the page again must also clear the notice left on this row by the pick before.
    EXPECT_EQ(screenRow(4), std::string(80, ' '));
}

}  // namespace
