#include "view/view_pages.h"

#include <gtest/gtest.h>

#include "app/services/app_state.h"
#include "app/services/file_list.h"
#include "app/services/settings.h"
#include "console/keys.h"
#include "smf/selection.h"
#include "tsfile/browser.h"
#include "view_test.h"

namespace {

using namespace ts10;

// F5 on a thirty-sequence file: the number picks a sequence without the question of the
// printer, its overview comes, and Esc brings the sequences page back.
TEST_F(ViewTest, F5ShowsThePickedSequenceAndTheSequencesPageComesBack) {
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    const EventBlock block = EventBlock().track(2, TrackBuilder().longDelay(1).note(39, 100, 96, 96).endOfTrack());
    file.entry(1, SequenceEntry().name("INTRO").measures(1), block)
        .entry(3, SequenceEntry().name("THIRD").measures(1), block);
    dir.write("DEMO.EFT", file.bytes());
    settings.otherDirectory = dir.path();
    shell.mainFunction = kFunctionViewTs10;
    buildFileList(FileKind::Ts10);
    shell.pickNumber = 1;
    startHeadless("{Enter}3{Enter}{Esc}{Esc}");
    setWorkWindow();
    browseTs10Files(viewTs10Selection);
    // Key reads: 0 the file, 1 and 2 the number, 3 the overview, 4 the sequences page again,
    // with the status row it had.
    EXPECT_EQ(seenRow(2, 21).substr(1, 32), " Enter Seq/Song Number to View: ");
    EXPECT_EQ(seenRow(3, 2).substr(1, 30), " DEMO.EFT  Sequence 3: THIRD  ");
    EXPECT_EQ(seenRow(3, 4).substr(1, 8), "  2 U0 0");
    EXPECT_EQ(seenRow(4, 6).find("       1  INTRO               2  Blank               3  THIRD"), 1u);
    EXPECT_EQ(seenRow(4, 25), seenRow(2, 25));
    EXPECT_EQ(seenRow(4, 25).substr(0, 40), " Press ESC to Exit  View TS-10 Sequences");
    EXPECT_EQ(lastKey, kKeyBlank);
    EXPECT_TRUE(headless().script.empty());
}

// The pick pages show DOS aliases; once a file is picked, the view's heading names it by its
// own name, as the listings' headings do, whether it is a MIDI or a TS-10 file.
TEST_F(ViewTest, TheViewOfAFileWithALongNameNamesItByItsOwnName) {
    settings.midiDirectory = dir.path();
    settings.otherDirectory = dir.path();
    settings.midiExtension = ".MID";
    SmfBuilder().format(0).division(96).track().noteOn(0, 0, 60, 100).noteOff(96, 0, 60).endOfTrack()
        .save(dir.path("Chemistry Homework.mid"));
    shell.mainFunction = kFunctionViewMidi;
    buildFileList(FileKind::Midi);
    shell.pickNumber = 1;
    startHeadless("{Enter}{Esc}{Esc}");
    setWorkWindow();
    selectSmfFile(viewMidiFile);
    EXPECT_EQ(fileList.names[1], "CHEMIS~1");
    EXPECT_EQ(seenRow(1, 2).substr(1, 24), " Chemistry Homework.mid ");

    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, SequenceEntry().name("INTRO").measures(1),
               EventBlock().track(2, TrackBuilder().longDelay(1).note(39, 100, 96, 96).endOfTrack()));
    dir.write("songs of the summer.eft", file.bytes());
    shell.mainFunction = kFunctionViewTs10;
    buildFileList(FileKind::Ts10);
    shell.pickNumber = 1;
    startHeadless("{Enter}1{Enter}{Esc}{Esc}");
    setWorkWindow();
    browseTs10Files(viewTs10Selection);
    EXPECT_EQ(seenRow(3, 2).substr(1, 46), " songs of the summer.eft  Sequence 1: INTRO   ");
}

// A TS-10 file's name too long for the title is cut with the mark, so that its sequence still
// shows behind it, in the characters of its UTF-8 name.
TEST_F(ViewTest, ALongTs10FileNameIsCutSoThatItsSequenceShows) {
    Ts10FileBuilder one = Ts10FileBuilder::oneSequence();
    one.entry(1, SequenceEntry().name("ONLY").measures(1),
              EventBlock().track(1, TrackBuilder().longDelay(1).note(39, 100, 96, 96).endOfTrack()));
    dir.write("Caf\xC3\xA9 M\xC3\xBCller Sunday Afternoon Session.eft", one.bytes());
    settings.otherDirectory = dir.path();
    shell.mainFunction = kFunctionViewTs10;
    buildFileList(FileKind::Ts10);
    shell.pickNumber = 1;
    startHeadless("{Enter}{Esc}{Esc}");
    setWorkWindow();
    browseTs10Files(viewTs10Selection);
    // Key reads: 0 the file, 1 the overview.
    EXPECT_EQ(seenRow(1, 2).substr(1, 50), " Caf\x82 M\x81ller Sunday Afternoon \x10  Sequence 1: ONLY ");
}

}  // namespace
