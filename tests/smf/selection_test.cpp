/*
 * Runs the MIDI file selection from start to finish on a headless console, with real files in a
 * temporary directory. A test first writes its files, then builds the list with startVisit, queues
 * the keys, and calls selectSmfFile, which takes its input from that queue. The outcome is read
 * from shared state: the screen rows, the screens kept at each key read, lastKey, shell and the
 * byte reader. A callback stands in for the conversion, so the tests can tell a file that was
 * handed on from one that was listed or refused.
 */
#include "smf/selection.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

#include "app/services/app_state.h"
#include "app/services/file_list.h"
#include "app/services/settings.h"
#include "console/keys.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "smf/midi_listing.h"
#include "platform/file_io.h"
#include "smf/reader.h"
#include "support/console/headless.h"
#include "support/smf/smf_fixture.h"
#include "support/temp_dir.h"
#include "smf/smf_reset.h"

namespace {

// The conversion as the selection hands the open file on; it notes what it got.
std::vector<std::string> converted;
// Notes the track count and the read position at the moment of the call, which shows that the
// header has been parsed and where the reader stands.
void noteConversion() {
    converted.push_back(std::to_string(smfHeader.trackCount) + " tracks at " + std::to_string(byteReader.position));
}

// Files must be added before startVisit, because the list is built there from what the directory
// holds at that time.
class SmfSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSmf();
        // The list is a global and outlives a test, so calls noted earlier would otherwise count
        // here.
        converted.clear();
        startHeadless();
        setWorkWindow();
        settings.midiDirectory = dir.path();
        settings.midiExtension = ".MID";
    }
    void TearDown() override { resetByteReader(); }

    // The extension matches settings.midiExtension from SetUp, so the file list picks the file up.
    void addFile(const std::string& stem, const SmfBuilder& file) { file.save(dir.path(stem + ".MID")); }
    // The main menu's preparation of a visit: the list of the MIDI directory, the first file.
    void startVisit(uint8_t function) {
        shell.mainFunction = function;
        buildFileList(FileKind::Midi);
        // With a file preselected, a bare Enter picks number 1; an empty list or batch conversion
        // starts at 0, which picks nothing.
        shell.pickNumber = shell.fileCount > 0 && !settings.batchConvert ? 1 : 0;
    }
    TempDir dir;
};

// The tracks hold nothing but their end, enough for a listing of one bar, and the resolution of
// 120 is what the header line must show.
SmfBuilder smallFile(uint16_t format, uint16_t tracks = 1) {
    SmfBuilder file;
    file.format(format).division(120);
    for (uint16_t t = 0; t < tracks; ++t) file.track().endOfTrack();
    return file;
}

TEST_F(SmfSelectionTest, ListModeShowsTheHeaderLineAndListsTheFile) {
    addFile("SONG", smallFile(1, 2));
    startVisit(kFunctionListMidi);
    pressKeys("{Enter}{Enter}{wait 10}x");  // the file, the screen listing, the key at the end
    selectSmfFile(noteConversion);
    EXPECT_TRUE(screenShows(" Standard Midi File Type: 1    2 Tracks    Resolution: 120 ppq"));
    EXPECT_TRUE(screenShows(" Track Bars: 1  Out of 1"));
    // One read for each Enter and one for the x; the wait is not a read.
    EXPECT_EQ(headless().seenAtRead.size(), 3u);
    EXPECT_EQ(lastKey, 'X');
    // Listing must not call the conversion.
    EXPECT_TRUE(converted.empty());
    EXPECT_FALSE(isOpen(byteReader.file));
    EXPECT_EQ(shell.selectedFile, "SONG");
}

// The pick page shows the alias; once picked, the status row shows the file under its own name.
TEST_F(SmfSelectionTest, APickedFileShowsItsOwnNameOnTheStatusRow) {
    settings.midiDirectory = "songs/";   // the folder as the settings give it, relative
    // The relative "songs/" resolves against the current directory, so that has to be the
    // temporary one while the test runs.
    ScopedCurrentDir here(dir.path());
    ::mkdir("songs", 0755);
    smallFile(1, 2).save("songs/Chemistry Homework.mid");
    startVisit(kFunctionListMidi);
    pressKeys("{Enter}{Enter}{wait 10}x");
    selectSmfFile(noteConversion);
    EXPECT_EQ(fileList.names[1], "CHEMIS~1");
    // The text is centred in the 42 columns from column 38 on: 13 characters leave 29 blanks, 15
    // on the left and 14 on the right. Read 0 is the pick page, read 1 comes after the file is
    // picked.
    EXPECT_EQ(seenRow(0, 25).substr(38), std::string(15, ' ') + "[songs/*.MID]" + std::string(14, ' '));
    EXPECT_EQ(seenRow(1, 25).substr(38), std::string(6, ' ') + "[songs/Chemistry Homework.mid]" + std::string(6, ' '));
}

// A name in UTF-8 shows one cell per character, the PC character of "ü", on the status row.
TEST_F(SmfSelectionTest, APickedFileNamedInUtf8ShowsItsCharactersOnTheStatusRow) {
    settings.midiDirectory = "songs/";
    ScopedCurrentDir here(dir.path());
    ::mkdir("songs", 0755);
    smallFile(1, 2).save("songs/Blues f\xc3\xbcr Elise.mid");
    startVisit(kFunctionListMidi);
    pressKeys("{Enter}{Enter}{wait 10}x");
    selectSmfFile(noteConversion);
    // The name takes 27 cells, with the two UTF-8 bytes shown as one, so 15 blanks remain: 8 and
    // 7. Centring by bytes would shift it.
    EXPECT_EQ(seenRow(1, 25).substr(38), std::string(8, ' ') + "[songs/Blues f\x81r Elise.mid]" + std::string(7, ' '));
}

TEST_F(SmfSelectionTest, ConvertModeHandsTheOpenFileOn) {
    addFile("SONG", smallFile(0));
    startVisit(kFunctionConvertMidi);
    pressKeys("{Enter}{wait 10}x");
    selectSmfFile(noteConversion);
    // Position 14 is directly behind the header, where the first track chunk begins.
    EXPECT_EQ(converted, std::vector<std::string>{"1 tracks at 14"});
    EXPECT_TRUE(screenShows(" Select A File to Convert: 1"));
    // The callback does not close the file, so the selection has to do it after the call returns.
    EXPECT_FALSE(isOpen(byteReader.file));
}

TEST_F(SmfSelectionTest, OtherFormatShowsOnlyItsHeaderAndWaits) {
    addFile("F2", smallFile(2, 3));
    startVisit(kFunctionListMidi);
    pressKeys("{Enter}{wait 5000}x");
    const int64_t before = headless().now;
    selectSmfFile(noteConversion);
    EXPECT_TRUE(screenShows(" Standard Midi File Type: 2    3 Tracks    Resolution: 120 ppq"));
    EXPECT_FALSE(screenShows("Send Listing"));
    EXPECT_GE(headless().now - before, 3000);
    // Only the Enter that picks the file and the closing key are read, so no question about a
    // listing came between.
    EXPECT_EQ(headless().seenAtRead.size(), 2u);
}

TEST_F(SmfSelectionTest, AFileThatCannotBeReadOrIsNoMidiFileIsNamedAndThePageComesBack) {
    SmfBuilder longHeader = smallFile(1);
    // The header check accepts a length of 6 only.
    longHeader.headerLength(7);
    addFile("LONG", longHeader);
    dir.write("SHORT.MID", std::string("MThd"));
    dir.write("EMPTY.MID", std::string());
    const auto midi = smallFile(1).bytes();
    dir.write("RIFF.MID", std::string("RIFF\x20\0\0\0RMIDdata") + std::string(midi.begin(), midi.end()));
    addFile("LOCKED", smallFile(1));
    startVisit(kFunctionConvertMidi);
    const std::string noMidiFile = " is not a Standard Midi";
    // Numbers in the sorted list.
    const struct { const char* number; const char* name; std::string says; } cases[] = {
        {"1", "EMPTY", noMidiFile},
        {"2", "LOCKED", ": Permission denied"},
        {"3", "LONG", noMidiFile},
        {"4", "RIFF", noMidiFile},
        {"5", "SHORT", noMidiFile},
    };
    for (const auto& c : cases) {
        const std::string file = std::string(c.name) + ".MID";
        const bool unreadable = c.says == ": Permission denied";
        // The file is locked just before its turn and released after it, so the other cases are
        // not affected.
        if (unreadable) dir.makeUnreadable(file);
        // The record of reads grows through the whole loop, so each case counts from here.
        const size_t before = headless().seenAtRead.size();
        pressKeys(std::string(c.number) + "{Enter}x");
        selectSmfFile(noteConversion);
        clearInjectedFaults();
        // The number, Enter, and the key that ends the message.
        ASSERT_EQ(headless().seenAtRead.size(), before + 3) << c.name;
        // Index before + 2 is the third read of this case, when the message is on the screen
        // waiting for its key.
        const std::string shown = messageAtRead(before + 2);
        const std::string expected = "Error - " + std::string(unreadable ? "Can't read " : "") + file + c.says;
        EXPECT_NE(shown.find(expected), std::string::npos) << c.name << ": " << shown;
        EXPECT_TRUE(converted.empty());
        // The key that ended the message must not remain as the last key: it is blank here, not X.
        EXPECT_EQ(lastKey, kKeyBlank);
        EXPECT_FALSE(isOpen(byteReader.file));
    }
}

TEST_F(SmfSelectionTest, ResolutionZeroIsRefusedWithAMessage) {
    SmfBuilder file = smallFile(1);
    // Replaces the 120 set by smallFile.
    file.division(0);
    addFile("ZERO", file);
    startVisit(kFunctionListMidi);
    pressKeys("{Enter}{wait 10}x");
    selectSmfFile(noteConversion);
    EXPECT_TRUE(screenShows(" Standard Midi File Type: 1    1 Tracks    Resolution: 0 ppq"));
    EXPECT_TRUE(screenShows(" A Resolution of 0 cannot be read: the File is not listed or converted."));
    EXPECT_FALSE(screenShows("Send Listing"));
    EXPECT_EQ(headless().seenAtRead.size(), 2u);
}

TEST_F(SmfSelectionTest, RealTimeDivisionIsShownAsItIs) {
    struct Case {
        uint16_t division;
        const char* header;
        const char* refusal;  // empty when the file is listed
    };
    // The high byte is the negative frame rate and the low byte the ticks per frame: 0xE7 is -25
    // and 0x28 is 40. A rate byte of -29 stands for 29.97.
    const Case cases[] = {
        {0xE728, " Standard Midi File Type: 1    1 Tracks    Resolution: 25 fps x 40", ""},
        {0xE350, " Standard Midi File Type: 1    1 Tracks    Resolution: 29.97 fps x 80", ""},
        {0xEC0A, " Standard Midi File Type: 1    1 Tracks    Resolution: 20 fps x 10",
         " A Frame Rate of 20 fps cannot be read: the File is not listed or converted."},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh console and settings, but the directory stays the same, so
        // SMPTE.MID is written again under its one name and remains file 1.
        SetUp();
        SmfBuilder file = smallFile(1);
        file.division(c.division);
        addFile("SMPTE", file);
        startVisit(kFunctionListMidi);
        const bool listed = *c.refusal == 0;
        // A refused file never reaches the question of where to list, so it needs one Enter less.
        pressKeys(listed ? "{Enter}{Enter}{wait 10}x" : "{Enter}{wait 10}x");
        selectSmfFile(noteConversion);
        EXPECT_TRUE(screenShows(c.header)) << c.header;
        if (listed) EXPECT_TRUE(screenShows(" Track Bars: 1  Out of 1")) << c.header;
        else EXPECT_TRUE(screenShows(c.refusal)) << c.header;
        EXPECT_EQ(lastKey, 'X') << c.header;
        TearDown();
    }
}

TEST_F(SmfSelectionTest, NumberAboveTheListIsAskedAgain) {
    addFile("SONG", smallFile(1, 2));
    startVisit(kFunctionListMidi);
    // The list has one file, so 5 is not accepted and the field stays open; 0 then leaves without
    // a choice.
    pressKeys("5{Enter}{CtrlBS}0{Enter}");
    selectSmfFile(noteConversion);
    EXPECT_EQ(headless().seenAtRead.size(), 5u);   // 5, Enter, the field cleared, 0, Enter
    EXPECT_EQ(lastKey, kKeyEnter);
    EXPECT_EQ(shell.pickNumber, 0);
    EXPECT_EQ(shell.selectedFile, "");
}

TEST_F(SmfSelectionTest, ThePageOfTheChosenFileIsRemembered) {
    for (int n = 1; n <= 91; ++n) {
        char stem[8];
        // The zero padding makes the sorted order equal the numeric order, so number 91 is F091.
        std::snprintf(stem, sizeof stem, "F%03d", n);
        // Format 2 stops after the header line, so one key ends the visit.
        addFile(stem, smallFile(2));
    }
    startVisit(kFunctionListMidi);
    pressKeys("{CtrlBS}91{Enter}{wait 5000}x");
    selectSmfFile(noteConversion);
    EXPECT_TRUE(screenShows(" Standard Midi File Type: 2"));
    EXPECT_EQ(shell.midiListPage, 2);
    EXPECT_EQ(shell.selectedFile, "F091");
}

}  // namespace
