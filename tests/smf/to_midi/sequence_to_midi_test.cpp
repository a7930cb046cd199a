#include "smf/to_midi/sequence_to_midi.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "console/keys.h"
#include "console/listing_sink.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/meter.h"
#include "platform/file_io.h"
#include "smf/to_midi/event_to_midi.h"
#include "smf/to_midi/smf_writer.h"
#include "smf/to_midi/to_midi_reset.h"
#include "support/console/screen_pages.h"
#include "support/midicsv.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/entry_pick.h"
#include "tsfile/ts10_format.h"
#include "to_midi_test.h"

namespace {

using namespace ts10;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// The setup of TS-10 track t: MIDI channel (0..15), program, bank, volume, transposition.
SequenceEntry& trackSetup(SequenceEntry& entry, int t, uint8_t channel, uint8_t program,
                          uint8_t bank = 0, uint8_t volume = 100, int8_t transpose = 0) {
    // Changes the caller's entry in place, so the result may be ignored. The transposition is
    // stored as a two's complement byte: -3 goes in as 0xFD.
    return entry.windowByte(t, 16, channel)
        .windowByte(t, 8, program)
        .windowByte(t, 9, bank)
        .windowByte(t, 2, volume)
        .windowByte(t, 1, static_cast<uint8_t>(transpose));
}

// The key is a TS-10 key number, 21 below the MIDI note: 39 sounds as 60. The Long Delay of 1 puts
// the note at clock 0, and since duration and delay are both 96, the Note Off and the End of Track
// fall on the same clock.
TrackBuilder quarterNote(uint8_t key) {
    return TrackBuilder().longDelay(1).note(key, 100, 96, 96).endOfTrack();
}

// Tests call convert() first and then look at the directory, the returned pages and `lastKey`. A
// test may convert several times; the files of earlier rounds stay in `dir`, which is how the
// overwrite question is reached.
class SequenceConversionTest : public ToMidiTest {
protected:
    // Opens the file, picks entry k as the browser does and converts it with these keys.
    ScreenPages& convert(const Ts10FileBuilder& file, int k, std::string_view keys) {
        dir.write("T.EFT", file.bytes());
        EXPECT_TRUE(openTs10File(dir.path("T.EFT")));
        // convertSelection() takes no argument and works on the entry picked here, so the pick has
        // to come after the file is opened and before the conversion.
        EXPECT_TRUE(pickTs10Entry(k, readyTs10Entries()).inDirectory);
        ScreenPages& pages = startRecordingPages(keys);
        // Set before the conversion so that a test can start from the sink an earlier listing
        // would have left behind.
        listingSink = sinkOfTheLastListing;
        setWorkWindow();
        convertSelection();
        // Not reached when the conversion throws; a test that expects a throw has to reset the
        // reader itself before it converts again.
        closeInputFile();
        return pages;
    }

    Bytes midiFile(const std::string& name) {
        const std::string file = dir.read(name);
        return Bytes(file.begin(), file.end());
    }
    std::string csvOf(const std::string& name) {
        EXPECT_TRUE(wellFormedMidiFile(dir.path(name)));
        return midicsvOf(dir.path(name));
    }

    // Read by convert(), so a test changes it before that call.
    ListingSink sinkOfTheLastListing = ListingSink::Screen;
};

Ts10FileBuilder oneSequenceFile(const SequenceEntry& entry, const EventBlock& block) {
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, entry, block);
    return file;
}

TEST_F(SequenceConversionTest, WholeFileOfASmallSequence) {
    SequenceEntry entry = SequenceEntry().name("INTRO").measures(4).tempo(120);
    trackSetup(entry, 1, 2, 5, 1, 90);
    const EventBlock block = EventBlock()
                                 .track(0, TrackBuilder().longDelay(1).endOfTrack())
                                 .track(1, quarterNote(39));
    ScreenPages& pages = convert(oneSequenceFile(entry, block), 1, "{Enter}{Enter}");
    const Bytes expected = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 0x60,
        // The tempo track ends one tick before the end of the 4 measures.
        'M', 'T', 'r', 'k', 0, 0, 0, 20,
        0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08,
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,
        0x8B, 0x7F, 0xFF, 0x2F, 0x00,
        // Track 1 opens with its bank, program and volume on channel 3.
        'M', 'T', 'r', 'k', 0, 0, 0, 27,
        0x00, 0xB2, 0, 0, 0x00, 0xB2, 32, 1, 0x00, 0xC2, 5,
        0x00, 0xB2, 7, 90,
        0x00, 0x92, 60, 100, 0x60, 0x82, 60, 64,
        0x00, 0xFF, 0x2F, 0x00,
    };
    EXPECT_EQ(midiFile("INTRO.Mid"), expected);
    EXPECT_TRUE(wellFormedMidiFile(dir.path("INTRO.Mid")));
    // The report, as the final pause shows it.
    ASSERT_EQ(pages.pages.size(), 2u);
    EXPECT_EQ(pages.row(1, 3), "  Sequence: INTRO           Effect: LARGE.HALL.REVRB");
    EXPECT_EQ(pages.row(1, 11), "  Enter Midi File Name: INTRO");
    EXPECT_EQ(pages.row(1, 13), "  Transfering Track # 1");
    EXPECT_EQ(pages.row(1, 17).substr(0, 24), "  Vol  90   MidiChan   3");
    EXPECT_EQ(pages.row(1, 22), "  File Transfer Complete.");
    EXPECT_EQ(pages.row(1, 24), "  Press any key to Continue or ESC to Exit");
    EXPECT_EQ(pages.row(1, 25), " Press ESC to Exit  Converting Sequence");
}

// The file picked under its alias stays in view on the status row, under its own name, while
// its sequence is converted.
TEST_F(SequenceConversionTest, TheStatusRowNamesThePickedFileByItsOwnName) {
    resetShellState();
    shell.selectedFile = "CHEMIS~1";
    shell.selectedRealName = "Chemistry Homework.eft";
    settings.otherDirectory = "songs/";
    const SequenceEntry entry = SequenceEntry().name("INTRO").measures(1);
    ScreenPages& pages = convert(oneSequenceFile(entry, EventBlock().track(1, quarterNote(39))), 1, "{Enter}{Enter}");
    resetShellState();
    ASSERT_FALSE(pages.pages.empty());
    EXPECT_EQ(pages.row(0, 25), " Press ESC to Exit  Converting Sequence" + std::string(5, ' ') +
                                    "[songs/Chemistry Homework.eft]");
}

// The MIDI file keeps the sequence's one tempo: the Tempo Change events of its tracks, track
// 0 included, are dropped, and said once, before the last line.
TEST_F(SequenceConversionTest, TempoChangesAreDroppedAndSaid) {
    const SequenceEntry entry = SequenceEntry().name("FAST").measures(2).tempo(96);
    const EventBlock block =
        EventBlock()
            .track(0, TrackBuilder().longDelay(1).event(kEvTempoChange, 20, 96).event(kEvTempoChange, 30).endOfTrack())
            .track(1, TrackBuilder().longDelay(1).note(39, 100, 96, 48).event(kEvTempoChange, 10).endOfTrack());
    ScreenPages& pages = convert(oneSequenceFile(entry, block), 1, "{Enter}{Enter}");
    const std::string warning = "  3 Tempo Changes dropped: the MIDI file keeps Tempo 96";
    bool warned = false;
    int warningRow = 0, completeRow = 0;
    for (int row = 1; row <= 25; ++row) {
        if (pages.row(1, row) == warning) warned = true, warningRow = row;
        if (pages.row(1, row) == "  File Transfer Complete.") completeRow = row;
    }
    EXPECT_TRUE(warned);
    EXPECT_LT(warningRow, completeRow);
    // The file holds the one tempo: 625000 microseconds, 96 a minute.
    EXPECT_EQ(midicsvTrack(csvOf("FAST.Mid"), 1).at(2), "1, 0, Tempo, 625000");
    // Without Tempo Change events, no word of them.
    ScreenPages& plain = convert(oneSequenceFile(entry, EventBlock().track(1, quarterNote(39))), 1, "{Enter}y{Enter}");
    ASSERT_FALSE(plain.pages.empty());
    for (size_t page = 0; page < plain.pages.size(); ++page)
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(plain.row(page, row).find("Tempo Change"), std::string::npos) << row;
}

TEST_F(SequenceConversionTest, TracksWithDataInOrderAndMutedTracksInFull) {
    SequenceEntry entry = SequenceEntry().name("TWO").measures(1).mute(7);
    trackSetup(entry, 3, 3, 0);
    trackSetup(entry, 7, 7, 0);
    const EventBlock block = EventBlock()
                                 .track(0, TrackBuilder().longDelay(1).endOfTrack())
                                 .track(3, quarterNote(39))
                                 .track(7, quarterNote(43));
    // With both filters off, nothing comes between the start of a track and its first note, so the
    // whole track can be compared below.
    settings.filters.allowed[1] = false;  // no bank and program
    settings.filters.allowed[2] = false;  // no volume
    ScreenPages& pages = convert(oneSequenceFile(entry, block), 1, "{Enter}{Enter}");
    const std::string csv = csvOf("TWO.Mid");
    // midicsv numbers the chunks, not the TS-10 tracks: chunk 1 is the tempo track, so TS-10
    // tracks 3 and 7 appear as 2 and 3. The channel column still shows 3 and 7.
    EXPECT_EQ(midicsvTrack(csv, 2), (Lines{"2, 0, Start_track", "2, 0, Note_on_c, 3, 60, 100",
                                           "2, 96, Note_off_c, 3, 60, 64", "2, 96, End_track"}));
    EXPECT_EQ(midicsvTrack(csv, 3), (Lines{"3, 0, Start_track", "3, 0, Note_on_c, 7, 64, 100",
                                           "3, 96, Note_off_c, 7, 64, 64", "3, 96, End_track"}));
    // A fourth chunk would mean that a track without notes had been written too.
    EXPECT_EQ(midicsvTrack(csv, 4), Lines{});
    bool mutedShown = false;
    for (int row = 1; row <= 25; ++row)
        mutedShown |= pages.row(pages.pages.size() - 1, row) == "  Transfering Track # 7  TRACK MUTED";
    EXPECT_TRUE(mutedShown);
}

TEST_F(SequenceConversionTest, TrackDescriptionsNameTheTracks) {
    settings.askTrackDescription = true;
    SequenceEntry entry = SequenceEntry().name("DESC").measures(1);
    const EventBlock block = EventBlock().track(1, quarterNote(39)).track(2, quarterNote(40));
    // The name, then "bass" for track 1 and an empty answer for track 2.
    convert(oneSequenceFile(entry, block), 1, "{Enter}bass{Enter}{Enter}{Enter}");
    const std::string csv = csvOf("DESC.Mid");
    // The title is the first event after Start_track, ahead of the bank and program, and the typed
    // "bass" arrives in capitals.
    EXPECT_EQ(midicsvTrack(csv, 2).at(1), "2, 0, Title_t, \"BASS\"");
    for (const std::string& line : midicsvTrack(csv, 3))
        EXPECT_EQ(line.find("Title_t"), std::string::npos) << line;
}

TEST_F(SequenceConversionTest, NoFileWithoutMeasuresOrWhenTheUserGivesUp) {
    const EventBlock block = EventBlock().track(1, quarterNote(39));
    // A sequence of no measures: no name is asked, the screen says why and waits to be read.
    ScreenPages& pages = convert(oneSequenceFile(SequenceEntry().name("EMPTY"), block), 1, "{Enter}");
    EXPECT_FALSE(dir.exists("EMPTY.Mid"));
    // One page is recorded for each key read, so a single page shows that the only key went to the
    // wait after the error message and not to a name field.
    ASSERT_EQ(pages.pages.size(), 1u);
    const std::vector<std::string> rows = pages.workRows(0);
    EXPECT_NE(std::find(rows.begin(), rows.end(), " Error - EMPTY has no measures to convert."), rows.end());
    EXPECT_EQ(lastKey, kKeyBlank);

    // This sequence has a measure, so the name is asked and Esc has a prompt to leave.
    const Ts10FileBuilder file = oneSequenceFile(SequenceEntry().name("KEEP").measures(1), block);
    convert(file, 1, "{Esc}");
    EXPECT_FALSE(dir.exists("KEEP.Mid"));
    EXPECT_EQ(lastKey, kKeyBlank);

    dir.write("KEEP.Mid", std::string("old"));
    convert(file, 1, "{Enter}n");
    EXPECT_EQ(dir.read("KEEP.Mid"), "old");
    // Three keys because the file exists: Enter takes the offered name, "y" answers the overwrite
    // question, and the last Enter ends the final pause.
    convert(file, 1, "{Enter}y{Enter}");
    EXPECT_TRUE(wellFormedMidiFile(dir.path("KEEP.Mid")));
    EXPECT_EQ(dir.list(), (Lines{"KEEP.Mid", "T.EFT"}));  // no temporary file left behind
}

TEST_F(SequenceConversionTest, SequenceNameKeepsALeadingDollar) {
    // Only a song has its "$" taken off; this entry is a sequence (it has no song steps).
    const Ts10FileBuilder file =
        oneSequenceFile(SequenceEntry().name("$TAKE").measures(1), EventBlock().track(1, quarterNote(39)));
    ScreenPages& pages = convert(file, 1, "{Enter}{Enter}");
    EXPECT_EQ(pages.row(1, 11), "  Enter Midi File Name: $TAKE");
    EXPECT_EQ(dir.list(), (Lines{"$TAKE.Mid", "T.EFT"}));
}

TEST_F(SequenceConversionTest, ClearedFileNameWritesNothing) {
    const Ts10FileBuilder file =
        oneSequenceFile(SequenceEntry().name("KEEP").measures(1), EventBlock().track(1, quarterNote(39)));
    ScreenPages& pages = convert(file, 1, "{CtrlBS}{Enter}");
    EXPECT_EQ(dir.list(), Lines{"T.EFT"});
    EXPECT_EQ(pages.pages.size(), 2u);  // the name field's two keys; no final pause
    EXPECT_EQ(lastKey, kKeyBlank);
}

TEST_F(SequenceConversionTest, TrackTranspositionAndAnUnsoundStart) {
    SequenceEntry entry = SequenceEntry().name("ODD").measures(1);
    trackSetup(entry, 1, 0, 0, 0, 100, -3);
    // The track lacks its first Long Delay: it is reported and read from its first event.
    const EventBlock block = EventBlock().track(1, TrackBuilder().note(39, 100, 10, 20).endOfTrack());
    settings.filters.allowed[1] = false;
    settings.filters.allowed[2] = false;
    ScreenPages& pages = convert(oneSequenceFile(entry, block), 1, "{Enter}{Enter}");
    // Key 39 is MIDI note 60, and 3 down is 57. Without the Long Delay the note would lie one
    // clock before the start; its delta is held at 0, and the following distances of 10 and 10 are
    // kept, giving ticks 0, 10 and 20.
    EXPECT_EQ(midicsvTrack(csvOf("ODD.Mid"), 2),
              (Lines{"2, 0, Start_track", "2, 0, Note_on_c, 0, 57, 100", "2, 10, Note_off_c, 0, 57, 64",
                     "2, 20, End_track"}));
    bool errorShown = false;
    for (int row = 1; row <= 25; ++row)
        errorShown |= pages.row(pages.pages.size() - 1, row) == "  ERROR IN TRACK DATA";
    EXPECT_TRUE(errorShown);
}

TEST_F(SequenceConversionTest, TempoTrackOfOtherMetersAndTempos) {
    struct Case { uint8_t numerator, code, tempo; const char* shown; Lines lines; };
    // The code is the power of two of the denominator, so 3 means eighths of 48 clocks. Each
    // End_track is the length of four measures less 1: 6/8 gives 4 * 6 * 48 - 1 = 1151, 5/4 gives
    // 4 * 5 * 96 - 1 = 1919. Tempo 100 is 60000000 / 100 = 600000 microseconds, and 16777215 is
    // the largest value the three tempo bytes can hold.
    const Case cases[] = {
        {6, 3, 100, "TimeSig: 6/8", {"1, 0, Start_track", "1, 0, Time_signature, 6, 3, 24, 8", "1, 0, Tempo, 600000",
                     "1, 1151, End_track"}},
        // A tempo of 0 cannot be divided by: the slowest tempo the file can hold.
        {3, 2, 0, "TimeSig: 3/4", {"1, 0, Start_track", "1, 0, Time_signature, 3, 2, 24, 8", "1, 0, Tempo, 16777215",
                   "1, 1151, End_track"}},
        // A damaged entry's code above 5 is a quarter note, on the screen and in the file.
        {4, 31, 100, "TimeSig: 4/4", {"1, 0, Start_track", "1, 0, Time_signature, 4, 2, 24, 8", "1, 0, Tempo, 600000",
                     "1, 1535, End_track"}},
        {5, 6, 100, "TimeSig: 5/4", {"1, 0, Start_track", "1, 0, Time_signature, 5, 2, 24, 8", "1, 0, Tempo, 600000",
                     "1, 1919, End_track"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const SequenceEntry entry = SequenceEntry().name("METER").measures(4).meter(c.numerator, c.code).tempo(c.tempo);
        // Each case writes the same METER.Mid. In the first round no file exists yet, so "y"
        // merely ends the final pause; in the later rounds it answers the overwrite question.
        ScreenPages& pages = convert(oneSequenceFile(entry, EventBlock().track(1, quarterNote(39))), 1, "{Enter}y{Enter}");
        EXPECT_EQ(midicsvTrack(csvOf("METER.Mid"), 1), c.lines);
        bool shown = false;
        // Page 0 is taken at the name field, so the meter must already be on the screen when the
        // name is asked.
        for (int row = 1; row <= 25; ++row) shown |= pages.row(0, row).find(c.shown) != std::string::npos;
        EXPECT_TRUE(shown);
    }
}

TEST_F(SequenceConversionTest, SongInAOneSequenceFileIsListed) {
    Ts10FileBuilder file = Ts10FileBuilder::oneSequence();
    // The song steps make this entry a song; the "$" in the name alone would not, as the sequence
    // named $TAKE shows.
    file.entry(1, SequenceEntry().name("$MYSONG").songSteps(1).measures(1),
               EventBlock().step({}).endOfSong());
    ScreenPages& pages = convert(file, 1, "{Enter}");
    EXPECT_EQ(pages.row(0, 4).substr(0, 15), "  Song: $MYSONG");
    EXPECT_EQ(pages.row(0, 13), "  Step  2   End of Song");
    // A song here is only listed: no MIDI file joins the input file.
    EXPECT_EQ(dir.list(), Lines{"T.EFT"});
}

TEST_F(SequenceConversionTest, SongInAOneSequenceFileIsListedOnTheScreenAfterAPrinterListing) {
    // The last listing went to the printer; the song's listing still comes to the screen.
    const std::string printer = dir.path("LPT1");
    // The printer is directed to a path inside the test directory, so anything printed would turn
    // up as a file in the directory listing checked at the end.
    ASSERT_EQ(::setenv("TS10_PRINTER", printer.c_str(), 1), 0);
    sinkOfTheLastListing = ListingSink::Printer;
    Ts10FileBuilder file = Ts10FileBuilder::oneSequence();
    file.entry(1, SequenceEntry().name("$MYSONG").songSteps(1).measures(1),
               EventBlock().step({}).endOfSong());
    ScreenPages& pages = convert(file, 1, "{Enter}");
    ::unsetenv("TS10_PRINTER");
    EXPECT_EQ(pages.row(0, 4).substr(0, 15), "  Song: $MYSONG");
    EXPECT_EQ(pages.row(0, 12), "  Step  1   Sequence  1    ------ ------   ------ ------  +0 +00   1x");
    EXPECT_EQ(dir.list(), Lines{"T.EFT"});  // nothing printed
}

TEST_F(SequenceConversionTest, DamagedTracksStillGiveAReadableFile) {
    // Huge measures in 255/1 give a tempo track longer than a delta time holds; track 1
    // points past the end of the file; track 2 has no End of Track and a velocity beyond MIDI.
    const SequenceEntry entry = SequenceEntry().name("BAD").measures(65535).meter(255, 0);
    const EventBlock block = EventBlock()
                                 .track(1, quarterNote(40))
                                 .pointer(1, 0x7FFFFFF0)
                                 .track(2, TrackBuilder().longDelay(1).note(39, 0xFC, 10, 20));
    convert(oneSequenceFile(entry, block), 1, "{Enter}{Enter}");
    const std::string csv = csvOf("BAD.Mid");
    EXPECT_EQ(midicsvTrackEnd(csv, 1), "1, 268435455, End_track");
    EXPECT_EQ(midicsvTrack(csv, 2).size(), 6u);  // start, bank, program, volume, end
    EXPECT_EQ(midicsvTrack(csv, 3).at(5), "3, 0, Note_on_c, 0, 60, 127");
    EXPECT_EQ(midicsvTrackEnd(csv, 3), "3, 20, End_track");
}

TEST_F(SequenceConversionTest, FailedWriteIsNamedAndLeavesTheOldFile) {
    const Ts10FileBuilder file =
        oneSequenceFile(SequenceEntry().name("KEEP").measures(1), EventBlock().track(1, quarterNote(39)));
    for (FaultPoint point : {FaultPoint::Create, FaultPoint::Write, FaultPoint::Close, FaultPoint::Rename}) {
        dir.write("KEEP.Mid", std::string("old"));
        injectFault(point, 1, ENOSPC);
        // The name, "y" to replace it, the key that closes the message, the report's last key.
        const ScreenPages& pages = convert(file, 1, "{Enter}y{Enter}{Enter}");
        clearInjectedFaults();
        resetByteReader();
        ASSERT_EQ(pages.pages.size(), 4u);
        // The message popup at the third key, as wide as its text.
        const std::vector<std::string>& message = pages.pages[2];
        EXPECT_EQ(message[10].substr(12, 55), " Error - Can't write KEEP.Mid: No space left on device ");
        for (const std::vector<std::string>& page : pages.pages)
            for (const std::string& row : page) EXPECT_EQ(row.find("File Transfer Complete."), std::string::npos);
        EXPECT_EQ(lastKey, kKeyBlank);  // back to the sequences page
        EXPECT_EQ(dir.read("KEEP.Mid"), "old");
        EXPECT_EQ(dir.list(), (Lines{"KEEP.Mid", "T.EFT"}));
    }
}

}  // namespace
