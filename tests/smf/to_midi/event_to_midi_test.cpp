#include "smf/to_midi/event_to_midi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/services/settings.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/meter.h"
#include "smf/to_midi/pending_note_offs.h"
#include "smf/to_midi/smf_writer.h"
#include "support/midicsv.h"
#include "support/temp_dir.h"
#include "support/ts10_builder.h"
#include "smf/to_midi/to_midi_reset.h"

namespace {

using Bytes = std::vector<uint8_t>;
using ts10::TrackBuilder;

class EventTranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSmfToMidi();
    }
    void TearDown() override {
        resetSmfToMidi();
    }

    // The events of the MIDI track made from one TS-10 track (the track alone is the input
    // file), from the first delta up to the end-of-track meta. The file is also read back by
    // midicsv.
    // `setup` runs after the track state is reset, before the first event.
    Bytes converted(const TrackBuilder& track, int16_t transposition = 0,
                    const std::function<void()>& setup = [] {}) {
        resetTrackTransfer();
        transfer.transposition = transposition;
        setup();
        dir.write("T.EFT", track.bytes());
        EXPECT_TRUE(openInputFile(dir.path("T.EFT")));
        std::filesystem::remove(dir.path("T.MID"));  // a fresh file each time
        createOutputFile(dir.path("T.MID"));
        writerStart(0);
        writeSmfHeader(1);
        beginTrackChunk();
        const TrackStart start = findFirstEvent(0, TrackStartVariant::Resynchronising);
        runEventLoop(start.firstEvent);
        flushAllNoteOffs();
        writePendingDelta();
        endTrackChunk();
        writerClose(false);
        closeInputFile();
        EXPECT_TRUE(wellFormedMidiFile(dir.path("T.MID")));
        const std::string file = dir.read("T.MID");
        EXPECT_GE(file.size(), 25u);
        EXPECT_EQ(file.substr(file.size() - 3), std::string("\xFF\x2F\x00", 3));
        return Bytes(file.begin() + 22, file.end() - 3);
    }

    TempDir dir;
};

constexpr uint8_t kEvUnknown = 0xC5;

TEST_F(EventTranslationTest, NoteEndsAfterItsDurationAndTheTrackAfterItsLastDelay) {
    // A quarter note at clock 0, the End of Track 96 clocks later.
    EXPECT_EQ(converted(TrackBuilder().longDelay(1).note(39, 100, 96, 96).endOfTrack()),
              (Bytes{0x00, 0x90, 60, 100, 0x60, 0x80, 60, 64, 0x00}));
    // Still sounding at the End of Track: it ends there, after the End of Track's own delay.
    EXPECT_EQ(converted(TrackBuilder().longDelay(1).note(39, 100, 500, 96).endOfTrack(10)),
              (Bytes{0x00, 0x90, 60, 100, 0x6A, 0x80, 60, 64, 0x00}));
    // A Long Delay before the first note moves it: the count less the 1 clock of every start.
    EXPECT_EQ(converted(TrackBuilder().longDelay(0x7FFF).longDelay(2).note(39, 100, 10, 10).endOfTrack()),
              (Bytes{0x82, 0x80, 0x00, 0x90, 60, 100, 0x0A, 0x80, 60, 64, 0x00}));
}

TEST_F(EventTranslationTest, KeyStruckAgainWhileSounding) {
    const TrackBuilder track =
        TrackBuilder().longDelay(1).note(39, 100, 60, 50).note(39, 100, 100, 120).endOfTrack();
    // The sounding note ends (full status) and the key is struck again at clock 50; one Note
    // Off at the end of the second note, clock 150.
    EXPECT_EQ(converted(track), (Bytes{0x00, 0x90, 60, 100, 0x32, 0x80, 60, 64, 0x00, 0x90, 60, 100,
                                       0x64, 0x80, 60, 64, 0x14}));
    // Merged: the second strike lengthens the first note to clock 150, and its delay reaches
    // the Note Off.
    settings.mergeRepeatedNotes = true;
    EXPECT_EQ(converted(track), (Bytes{0x00, 0x90, 60, 100, 0x81, 0x16, 0x80, 60, 64, 0x14}));
}

TEST_F(EventTranslationTest, EventsThatWriteNothingKeepTheDistanceBetweenNotes) {
    const TrackBuilder track = TrackBuilder()
                                   .longDelay(1)
                                   .note(39, 100, 10, 20)
                                   .event(ts10::kEvTempoChange, 5, 30)
                                   .overdub(15)
                                   .event(kEvUnknown, 1, 25)
                                   .note(43, 100, 10, 10)
                                   .endOfTrack();
    // The second note is 90 clocks after the first: 10 to the Note Off, 80 after it.
    EXPECT_EQ(converted(track), (Bytes{0x00, 0x90, 60, 100, 0x0A, 0x80, 60, 64, 0x50, 0x90, 64, 100,
                                       0x0A, 0x80, 64, 64, 0x00}));
}

TEST_F(EventTranslationTest, PatchChangeSendsBankAndProgramAtItsClock) {
    // A Mod Wheel at clock 40, the Patch Change (bank 2, program 5) at clock 100.
    const TrackBuilder track = TrackBuilder()
                                   .longDelay(41)
                                   .event(ts10::kEvModWheel, 9, 60)
                                   .event(ts10::kEvPatchChange, 5, 7, 2)
                                   .endOfTrack();
    EXPECT_EQ(converted(track), (Bytes{0x28, 0xB0, 1, 9, 0x3C, 0xB0, 0, 0, 0x00, 0xB0, 32, 2, 0x00,
                                       0xC0, 5, 0x07}));
}

TEST_F(EventTranslationTest, NotesEndingTogetherEndInTheOrderStruck) {
    const TrackBuilder track =
        TrackBuilder().longDelay(1).note(39, 100, 100, 10).note(43, 100, 90, 90).endOfTrack();
    EXPECT_EQ(converted(track), (Bytes{0x00, 0x90, 60, 100, 0x0A, 64, 100, 0x5A, 0x80, 60, 64, 0x00,
                                       64, 64, 0x00}));
}

TEST_F(EventTranslationTest, ControllersAndOtherChannelEvents) {
    struct Case { uint8_t type; Bytes midi; };
    const Case cases[] = {
        {88 + 39, {0xA0, 60, 33}},  // key pressure on C4
        {0xB0, {0xE0, 0, 33}},      // pitch bend, fine part 0
        {0xB1, {0xB0, 1, 33}},   {0xB2, {0xB0, 70, 33}}, {0xB3, {0xB0, 4, 33}},
        {0xB4, {0xB0, 7, 33}},   {0xB5, {0xB0, 64, 33}}, {0xB6, {0xB0, 66, 33}},
        {0xB7, {0xB0, 12, 33}},  {0xB8, {0xB0, 2, 33}},  {0xB9, {0xB0, 71, 33}},
        {0xBA, {0xB0, 74, 33}},  {0xBB, {0xB0, 72, 33}}, {0xBC, {0xB0, 73, 33}},
        {0xBD, {0xB0, 75, 33}},  {0xBE, {0xD0, 33}},     {0xC0, {0xB0, 10, 33}},
        {0xDA, {0xB0, 7, 33}},   {0xDB, {0xB0, 10, 33}},
    };
    for (const Case& c : cases) {
        Bytes expected = {0x00};
        expected.insert(expected.end(), c.midi.begin(), c.midi.end());
        expected.push_back(0x05);
        EXPECT_EQ(converted(TrackBuilder().longDelay(1).event(c.type, 33, 5).endOfTrack()), expected)
            << "type " << +c.type;
    }
    converted(TrackBuilder().longDelay(1).event(0xDA, 90, 0).endOfTrack());
    EXPECT_EQ(transfer.lastVolume, 90);
    converted(TrackBuilder().longDelay(1).event(ts10::kEvPatchChange, 17, 0, 1).endOfTrack());
    EXPECT_EQ(transfer.lastProgram, 17);
}

TEST_F(EventTranslationTest, TranspositionMovesNotesAndKeyPressureAndTheNoteOffKeepsTheKey) {
    const TrackBuilder track =
        TrackBuilder().longDelay(1).note(39, 100, 10, 0).event(88 + 39, 20, 20).note(87, 100, 5, 5).endOfTrack();
    // Down 3: C4 becomes A3; up 30: C8 lands above the MIDI range and comes down an octave.
    EXPECT_EQ(converted(track, -3), (Bytes{0x00, 0x90, 57, 100, 0x00, 0xA0, 57, 20, 0x0A, 0x80, 57, 64,
                                           0x0A, 0x90, 108 - 3, 100, 0x05, 0x80, 105, 64, 0x00}));
    EXPECT_EQ(converted(TrackBuilder().longDelay(1).note(87, 100, 5, 5).endOfTrack(), 30),
              (Bytes{0x00, 0x90, 126, 100, 0x05, 0x80, 126, 64, 0x00}));
}

TEST_F(EventTranslationTest, TrackThatEndsWithTheFileWritesNoStrayEvent) {
    // No End of Track: the file ends behind the note. The zero bytes read past the end must
    // not become a note on A0.
    EXPECT_EQ(converted(TrackBuilder().longDelay(1).note(39, 100, 50, 20)),
              (Bytes{0x00, 0x90, 60, 100, 0x14, 0x80, 60, 64, 0x00}));
}

TEST_F(EventTranslationTest, FullNoteOffQueueEndsTheEarliestNoteAtOnce) {
    // 127 notes of another channel sounding (as from an earlier song step), all ending later.
    const Bytes bytes = converted(TrackBuilder().longDelay(1).note(39, 100, 10, 0).endOfTrack(3), 0, [] {
        for (int k = 0; k < kMaxPendingNoteOffs; ++k)
            addPendingNote(1, static_cast<uint8_t>(k), 5000 - k);
    });
    // Key 126 ends earliest (at 4874): it is ended at the strike, then the new note sounds.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ((Bytes(bytes.begin(), bytes.begin() + 8)), (Bytes{0x00, 0x81, 126, 64, 0x00, 0x90, 60, 100}));
    EXPECT_FALSE(isNotePending(1, 126));
    EXPECT_EQ(pendingNoteOffs.count, 0);  // all ended by the end of the track
}

TEST_F(EventTranslationTest, NoteOffLongBeforeTheClockLeavesTheLongestDeltaAfterIt) {
    // A song step of damaged length moves a note still sounding at its end almost the whole
    // 32-bit range back; a rest that follows ends it at the rest's clock 384.
    createOutputFile(dir.path("T.MID"));
    writerStart(0);
    transfer.lastWritten = INT32_MIN + 5;
    addPendingNote(0, 60, INT32_MIN + 10);
    transfer.clock = 384;
    flushDueNoteOffs();
    writePendingDelta();
    writerClose(false);
    const std::string file = dir.read("T.MID");
    EXPECT_EQ(Bytes(file.begin(), file.end()),
              (Bytes{0x05, 0x80, 60, 64, 0xFF, 0xFF, 0xFF, 0x7F}));
}

TEST_F(EventTranslationTest, DamagedStartNeverWritesANegativeDelta) {
    // The track starts with a note instead of its Long Delay: the note is at clock -1.
    EXPECT_EQ(converted(TrackBuilder().note(39, 100, 10, 20).endOfTrack()),
              (Bytes{0x00, 0x90, 60, 100, 0x0A, 0x80, 60, 64, 0x0A}));
}

}  // namespace
