#include "smf/to_midi/song_to_midi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/settings.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/meter.h"
#include "smf/to_midi/event_to_midi.h"
#include "smf/to_midi/sequence_to_midi.h"
#include "smf/to_midi/smf_writer.h"
#include "support/midicsv.h"
#include "support/console/screen_pages.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "smf/to_midi/to_midi_reset.h"
#include "to_midi_test.h"

namespace {

using namespace ts10;
using Lines = std::vector<std::string>;

constexpr int kSongEntry = 3;

// A track of one 4/4 measure: a quarter note at clock 0, and the End of Track at clock 384.
TrackBuilder measureTrack(uint8_t key, uint16_t duration = 96) {
    return TrackBuilder().longDelay(1).note(key, 100, duration, 96).longDelay(288).endOfTrack();
}
// A conductor track of one 4/4 measure.
TrackBuilder conductor() { return TrackBuilder().longDelay(1).longDelay(384).endOfTrack(); }

SequenceEntry sequence(const std::string& name, uint8_t tempo = 120) {
    return SequenceEntry().name(name).measures(1).tempo(tempo);
}

SequenceEntry& trackSetup(SequenceEntry& entry, int t, uint8_t channel, uint8_t program,
                          int8_t transpose = 0) {
    return entry.windowByte(t, 16, channel).windowByte(t, 8, program).windowByte(t, 2, 100)
        .windowByte(t, 1, static_cast<uint8_t>(transpose));
}

SequenceEntry songEntry(uint8_t steps, uint16_t measures = 0) {
    return SequenceEntry().name("$SONG").songSteps(steps).measures(measures);
}

// Sequence 1 "VERSE": conductor and track 1 (channel 1, program 5). Sequence 2 "CHORUS", at
// tempo 100: conductor, track 1 as in sequence 1, and track 5 (channel 5, program 0).
Ts10FileBuilder twoSequences() {
    SequenceEntry verse = sequence("VERSE");
    trackSetup(verse, 1, 0, 5);
    SequenceEntry chorus = sequence("CHORUS", 100);
    trackSetup(chorus, 1, 0, 5);
    trackSetup(chorus, 5, 4, 0);
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, verse, EventBlock().track(0, conductor()).track(1, measureTrack(39)));
    file.entry(2, chorus,
               EventBlock().track(0, conductor()).track(1, measureTrack(39)).track(5, measureTrack(43)));
    return file;
}

class SongConversionTest : public ToMidiTest {
protected:
    // Converts the song in entry 3 of the file, as the browser hands it on, and gives what
    // midicsv reads of the file written.
    std::string convertSong(Ts10FileBuilder file, const SequenceEntry& song, const EventBlock& block,
                            std::string_view keys = "{Enter}{Enter}") {
        file.entry(kSongEntry, song, block);
        dir.write("T.EFT", file.bytes());
        EXPECT_TRUE(openTs10File(dir.path("T.EFT")));
        readSequenceNames(30);
        ts10Browser.selectedEntryOffset = (kSongEntry - 1) * kEntrySize;
        ts10Browser.selectedBlockOffset = eventBlockOffset(kSongEntry);
        startRecordingPages(keys);
        setWorkWindow();
        convertSelection();
        closeInputFile();
        EXPECT_TRUE(wellFormedMidiFile(dir.path("SONG.Mid")));
        return midicsvOf(dir.path("SONG.Mid"));
    }
};

TEST_F(SongConversionTest, StepsThatGiveNoTrackWriteNoFile) {
    // A sequence of one track and no track 0.
    Ts10FileBuilder withoutConductor = Ts10FileBuilder::thirty(0);
    withoutConductor.entry(1, sequence("VERSE"), EventBlock().track(1, measureTrack(39)));
    const struct {
        const char* what;
        Ts10FileBuilder file;
        EventBlock steps;
    } cases[] = {
        {"steps that name only songs", twoSequences(), EventBlock().step({.sequence = 3, .repeats = 2}).endOfSong()},
        {"a sequence without track 0", withoutConductor, EventBlock().step({.sequence = 1, .repeats = 1}).endOfSong()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ts10FileBuilder file = c.file;
        file.entry(kSongEntry, songEntry(1), c.steps);
        dir.write("T.EFT", file.bytes());
        ASSERT_TRUE(openTs10File(dir.path("T.EFT")));
        readSequenceNames(30);
        ts10Browser.selectedEntryOffset = (kSongEntry - 1) * kEntrySize;
        ts10Browser.selectedBlockOffset = eventBlockOffset(kSongEntry);
        ScreenPages& pages = startRecordingPages("{Enter}{Enter}");
        setWorkWindow();
        convertSelection();
        closeInputFile();
        EXPECT_EQ(dir.list(), Lines{"T.EFT"});  // no MIDI file, and no temporary one
        EXPECT_TRUE(songConversion.nothingToConvert);
        bool told = false;
        for (const std::string& row : pages.workRows(pages.pages.size() - 1))
            told |= row == " Error - $SONG holds no sequences to convert.";
        EXPECT_TRUE(told);
    }
}

TEST_F(SongConversionTest, StepsUnrolledWithRepeatsRestsAndTranspositions) {
    // Sequence 1 twice, then sequence 2 once with track 1 raised by 2 semitones.
    const std::string csv = convertSong(
        twoSequences(), songEntry(2),
        EventBlock().step({.sequence = 1, .repeats = 2})
            .step({.sequence = 2, .transposeMask = 0x0001, .transpose = 2, .repeats = 1})
            .endOfSong());
    EXPECT_EQ(csv.substr(0, 23), "0, 0, Header, 1, 3, 96\n");
    // The conductor: the meter and tempo at the start, the new tempo of sequence 2 at its step.
    EXPECT_EQ(midicsvTrack(csv, 1), (Lines{"1, 0, Start_track", "1, 0, Time_signature, 4, 2, 24, 8",
                                           "1, 0, Tempo, 500000", "1, 768, Tempo, 600000",
                                           "1, 1152, End_track"}));
    EXPECT_EQ(midicsvTrack(csv, 2),
              (Lines{"2, 0, Start_track", "2, 0, Program_c, 0, 5", "2, 0, Control_c, 0, 7, 100",
                     "2, 0, Note_on_c, 0, 60, 100", "2, 96, Note_off_c, 0, 60, 64",
                     "2, 384, Note_on_c, 0, 60, 100", "2, 480, Note_off_c, 0, 60, 64",
                     "2, 768, Note_on_c, 0, 62, 100", "2, 864, Note_off_c, 0, 62, 64",
                     "2, 1152, End_track"}));
    // Track 5 only in sequence 2: it rests through the two passes of sequence 1 and is not
    // transposed.
    EXPECT_EQ(midicsvTrack(csv, 3),
              (Lines{"3, 0, Start_track", "3, 0, Program_c, 4, 0", "3, 0, Control_c, 4, 7, 100",
                     "3, 768, Note_on_c, 4, 64, 100", "3, 864, Note_off_c, 4, 64, 64",
                     "3, 1152, End_track"}));
}

// A song keeps the tempo of each step; the Tempo Change events of the steps' sequences are
// dropped each time a step plays, and said once.
TEST_F(SongConversionTest, TempoChangesOfTheStepsAreDroppedAndSaid) {
    SequenceEntry verse = sequence("VERSE");
    trackSetup(verse, 1, 0, 5);
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, verse,
               EventBlock()
                   .track(0, TrackBuilder().longDelay(1).event(kEvTempoChange, 20).longDelay(384).endOfTrack())
                   .track(1, measureTrack(39)));
    convertSong(file, songEntry(1), EventBlock().step({.sequence = 1, .repeats = 2}).endOfSong(), "{Enter}{Enter}");
    const ScreenPages& pages = static_cast<const ScreenPages&>(terminal());
    bool said = false;
    for (size_t page = 0; page < pages.pages.size(); ++page)
        for (int row = 1; row <= 25; ++row)
            said = said || pages.row(page, row) == "  2 Tempo Changes dropped: the MIDI file keeps the tempo of each step";
    EXPECT_TRUE(said);
}

TEST_F(SongConversionTest, MutedStepRestsAndEndsSoundingNotesAtTheirOwnTime) {
    SequenceEntry verse = sequence("VERSE");
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, verse, EventBlock().track(0, conductor()).track(1, measureTrack(39, 500)));
    settings.filters.allowed[1] = false;
    settings.filters.allowed[2] = false;
    const std::string csv = convertSong(
        file, songEntry(2),
        EventBlock().step({.sequence = 1}).step({.sequence = 1, .muteMask = 0x0001}).endOfSong());
    EXPECT_EQ(midicsvTrack(csv, 2), (Lines{"2, 0, Start_track", "2, 0, Note_on_c, 0, 60, 100",
                                           "2, 500, Note_off_c, 0, 60, 64", "2, 768, End_track"}));
}

TEST_F(SongConversionTest, NoteOffKeepsItsKeyAcrossAStepWithAnotherTransposition) {
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, sequence("VERSE"), EventBlock().track(0, conductor()).track(1, measureTrack(39, 500)));
    settings.filters.allowed[1] = false;
    settings.filters.allowed[2] = false;
    const std::string csv = convertSong(
        file, songEntry(2),
        EventBlock().step({.sequence = 1, .transposeMask = 0x0001, .transpose = 2})
            .step({.sequence = 1}).endOfSong());
    EXPECT_EQ(midicsvTrack(csv, 2),
              (Lines{"2, 0, Start_track", "2, 0, Note_on_c, 0, 62, 100", "2, 384, Note_on_c, 0, 60, 100",
                     "2, 500, Note_off_c, 0, 62, 64", "2, 768, Note_off_c, 0, 60, 64",
                     "2, 768, End_track"}));
}

TEST_F(SongConversionTest, EachStepSequenceBringsItsOwnProgram) {
    SequenceEntry verse = sequence("VERSE");
    trackSetup(verse, 1, 0, 5);
    SequenceEntry bridge = sequence("BRIDGE");
    trackSetup(bridge, 1, 0, 9);
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, verse, EventBlock().track(0, conductor()).track(1, measureTrack(39)));
    file.entry(2, bridge, EventBlock().track(0, conductor()).track(1, measureTrack(39)));
    settings.filters.allowed[2] = false;
    const std::string csv = convertSong(
        file, songEntry(3),
        EventBlock().step({.sequence = 1}).step({.sequence = 2}).step({.sequence = 2}).endOfSong());
    Lines programs;
    for (const std::string& line : midicsvTrack(csv, 2))
        if (line.find("Program_c") != std::string::npos) programs.push_back(line);
    // Sent at the start of a step, right behind the last event of the step before.
    EXPECT_EQ(programs, (Lines{"2, 0, Program_c, 0, 5", "2, 96, Program_c, 0, 9"}));
}

TEST_F(SongConversionTest, SongTracksFollowTheStepTracks) {
    SequenceEntry song = songEntry(1, 1);
    trackSetup(song, 1, 9, 33, -12);
    trackSetup(song, 2, 1, 4);
    const std::string csv = convertSong(
        twoSequences(), song,
        EventBlock().step({.sequence = 1}).endOfSong().track(1, measureTrack(51)).track(2, measureTrack(52)));
    EXPECT_EQ(csv.substr(0, 23), "0, 0, Header, 1, 4, 96\n");
    // Converted as a sequence's tracks: bank, program and volume, the track's transposition.
    EXPECT_EQ(midicsvTrack(csv, 3),
              (Lines{"3, 0, Start_track", "3, 0, Control_c, 9, 0, 0", "3, 0, Control_c, 9, 32, 0",
                     "3, 0, Program_c, 9, 33", "3, 0, Control_c, 9, 7, 100",
                     "3, 0, Note_on_c, 9, 60, 100", "3, 96, Note_off_c, 9, 60, 64", "3, 384, End_track"}));
    EXPECT_EQ(midicsvTrack(csv, 4).at(5), "4, 0, Note_on_c, 1, 73, 100");
}

TEST_F(SongConversionTest, WithoutConductorDataOnlyTheSongTracksAreWritten) {
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.entry(1, sequence("VERSE"), EventBlock().track(1, measureTrack(39)));
    const std::string csv = convertSong(
        file, songEntry(1, 1), EventBlock().step({.sequence = 1}).endOfSong().track(1, measureTrack(40)));
    EXPECT_EQ(csv.substr(0, 23), "0, 0, Header, 1, 1, 96\n");
    EXPECT_EQ(midicsvTrack(csv, 1).at(5), "1, 0, Note_on_c, 0, 61, 100");
}

TEST_F(SongConversionTest, StepsPlayedNoTimesAndAStepCountBelowTheSteps) {
    // The song says it has 1 step but holds 3. The first plays sequence 2 no times: track 5
    // is marked but never played, so it gets no chunk at all.
    const std::string csv = convertSong(
        twoSequences(), songEntry(1),
        EventBlock().step({.sequence = 2, .repeats = 0}).step({.sequence = 1}).step({.sequence = 1})
            .endOfSong());
    EXPECT_EQ(csv.substr(0, 23), "0, 0, Header, 1, 2, 96\n");
    EXPECT_EQ(midicsvTrackEnd(csv, 1), "1, 768, End_track");
    Lines notes;
    for (const std::string& line : midicsvTrack(csv, 2))
        if (line.find("Note_on_c") != std::string::npos) notes.push_back(line);
    EXPECT_EQ(notes, (Lines{"2, 0, Note_on_c, 0, 60, 100", "2, 384, Note_on_c, 0, 60, 100"}));
}

TEST_F(SongConversionTest, StepsNamingASongOrNoSequenceArePassedOver) {
    // Step 1 names the song itself, step 2 sequence 200, far beyond the 30 of the file.
    const std::string csv = convertSong(
        twoSequences(), songEntry(3),
        EventBlock().step({.sequence = kSongEntry}).step({.sequence = 200}).step({.sequence = 1})
            .endOfSong());
    EXPECT_EQ(midicsvTrackEnd(csv, 1), "1, 384, End_track");
    EXPECT_EQ(midicsvTrack(csv, 2).at(3), "2, 0, Note_on_c, 0, 60, 100");
}

TEST_F(SongConversionTest, DamagedStepListsEndWithTheFileOrAfterTheLastStep) {
    // No end record: the steps run into the zeros that fill the block and then the end of
    // the file; each zero step plays sequence 1 no times.
    const std::string csv = convertSong(twoSequences(), songEntry(1), EventBlock().step({.sequence = 1}));
    EXPECT_EQ(midicsvTrackEnd(csv, 1), "1, 384, End_track");
    // More steps than a song can hold: the conversion stops after the last one it can.
    EventBlock many;
    for (int i = 0; i < kMaxSongSteps + 5; ++i) many.step({.sequence = 1});
    const std::string csvMany =
        convertSong(twoSequences(), songEntry(99), many.endOfSong(), "{Enter}y{Enter}");
    EXPECT_EQ(midicsvTrackEnd(csvMany, 1), "1, " + std::to_string(99 * 384) + ", End_track");
}

}  // namespace
