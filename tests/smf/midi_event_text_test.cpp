/*
 * Builds small one-track MIDI files in memory, reads them back event by event and compares the
 * text made for each event with a fixed list, then checks what the same calls left behind. The
 * results live in shared globals: the event read last in smfRead, the totals in eventStats, the
 * meter in measureState, meterMap and meterTiming, the requested tones in speaker. Reading an
 * event moves the reader on and updates these totals, so the expected texts stand in file order
 * and a total is checked right after the events that should have changed it. Tests of a single
 * function skip the file and call it directly, resetting the global they look at before each case.
 */
#include "smf/midi_event_text.h"

#include <gtest/gtest.h>

#include "app/services/settings.h"
#include "core/byte_reader.h"
#include "core/meter.h"
#include "platform/speaker.h"
#include "smf/controllers.h"
#include "smf/drum_hints.h"
#include "smf/event_statistics.h"
#include "smf/reader.h"
#include "support/smf/smf_fixture.h"

namespace {

using Bytes = SmfBuilder::Bytes;

// The modules are reset before each test because the reader, the settings and the statistics are
// globals that would otherwise carry over from the test before.
class SmfEventTextTest : public ::testing::Test {
protected:
    void SetUp() override { resetSmfModules(); }
    void TearDown() override { resetByteReader(); }

    // Writes the built file to the temporary directory, opens it and goes to its first track,
    // which has to happen before nextEvent. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    void openTrack(SmfBuilder& file) {
        ASSERT_TRUE(openSmf(dir, file));
        ASSERT_GE(enterTrack(1), 0);
    }
    // The two calls belong together in this order: readEventStart puts the status into smfRead,
    // and describeEvent depends on it to read the data bytes and build the text. One call of
    // nextEvent uses up one event.
    std::string nextEvent() {
        readEventStart();
        return describeEvent();
    }
    TempDir dir;
};

// The octave is the note number divided by 12, less one: 60 / 12 - 1 gives C4 and 0 gives C-1.
// Names are padded to three characters, except that C#-1 needs four. Notes outside 21 to 108, the
// range of an 88-key piano, request a tone; numbers from 128 up are no notes and show in
// hexadecimal, so 128 becomes 80h.
TEST(SmfNoteNameTest, NamesOctavesAndTones) {
    struct Case {
        uint8_t note;
        const char* name;
        bool tone;
    };
    const Case cases[] = {
        {60, "C4 ", false}, {61, "C#4", false}, {0, "C-1", true},   {1, "C#-1", true},
        {21, "A0 ", false}, {20, "G#0", true},  {108, "C8 ", false}, {109, "C#8", true},
        {127, "G9 ", true}, {128, "80h", true}, {255, "FFh", true},
    };
    for (const Case& c : cases) {
        // Without the reset the count would add up over the cases, and a note inside the range
        // would seem to have asked for a tone.
        resetSpeaker();
        EXPECT_EQ(noteName(c.note), c.name) << int(c.note);
        EXPECT_EQ(speaker.tonesRequested, c.tone ? 1 : 0) << int(c.note);
    }
}

// The byte is a signed count of sharps or flats: 255 is -1, one flat, so F, and 251 is -5, so Db.
// The tested counts beyond five in either direction, among them 7, 250 (-6) and 128 (-128), give
// F#.
TEST(SmfNoteNameTest, KeyNames) {
    const std::pair<uint8_t, const char*> cases[] = {
        {0, "C"}, {1, "G"}, {5, "B"}, {6, "F#"}, {7, "F#"}, {255, "F"}, {251, "Db"}, {250, "F#"}, {128, "F#"},
    };
    for (const auto& [s, name] : cases) EXPECT_EQ(keyName(s), name) << int(s);
}

// Each controller number leads to three results: the text, the class it marks in the statistics
// and the TS-10 code, where 255 means no code. Two numbers may share a class and still differ in
// code, such as 5 and 37, both class 7 but 0xB8 against 255.
TEST(SmfControllerTest, TextsClassesAndCodes) {
    struct Case {
        uint8_t number, value;
        const char* text;
        int seenClass;     // 0: none
        uint8_t code;      // with every class allowed
    };
    // The numbers 33 to 63 repeat the names of 1 to 31 with an L in front. A pedal switch shows
    // OFF for 0 and otherwise ON with the value, while Patch Select has words for 0, 32, 64 and
    // 127 and shows another value, such as 5, as a number.
    const Case cases[] = {
        {0, 5, "Bank Select MSB #   5", 7, 255},
        {1, 64, "Mod Wheel  64", 5, 0xB1},
        {2, 1, "Breath Control   1", 7, 0xB8},
        {3, 9, "Contrlr # 3    9", 7, 255},
        {4, 127, "Foot Pedal 127", 10, 0xB3},
        {5, 0, "Portamento   0", 7, 0xB8},
        {6, 12, "Data Entry  12", 7, 255},
        {7, 100, "Volume Pedal  100", 2, 0xB4},
        {10, 64, "Panning    64", 14, 0xC0},
        {12, 1, "EffSwtch   1", 20, 0xB7},
        {31, 2, "Contrlr # 31    2", 7, 255},
        {32, 3, "Bank Select LSB #   3", 7, 255},
        {33, 4, "L Mod Wheel   4", 5, 0xB1},
        {34, 4, "L Breath Control   4", 7, 0xB8},
        {35, 4, "L Contrlr # 35    4", 7, 255},
        {36, 4, "L Foot Pedal   4", 10, 0xB3},
        {37, 4, "L Portamento   4", 7, 255},
        {38, 4, "L Data Entry   4", 7, 255},
        {39, 4, "L Volume Pedal    4", 0, 255},
        {63, 4, "L Contrlr # 63    4", 7, 255},
        {64, 0, "Sustain Pedal OFF", 3, 0xB5},
        {64, 127, "Sustain Pedal ON  (127)", 3, 0xB5},
        {65, 1, "Portamento ON  (  1)", 7, 255},
        {66, 64, "Sostenuto Ped ON  ( 64)", 4, 0xB6},
        {67, 0, "Soft Pedal OFF", 7, 0xB6},
        {68, 1, "Contrlr # 68    1", 7, 255},
        {70, 0, "Patch Select OO (None) ", 15, 0xB2},
        {70, 32, "Patch Select O* (Right)", 15, 0xB2},
        {70, 64, "Patch Select *O (Left) ", 15, 0xB2},
        {70, 127, "Patch Select ** (Both) ", 15, 0xB2},
        {70, 5, "Patch Select   5", 15, 0xB2},
        {71, 1, "Timbre     1", 11, 0xB9},
        {72, 1, "Release    1", 12, 0xBB},
        {73, 1, "Attack     1", 17, 0xBC},
        {74, 1, "Bright     1", 18, 0xBA},
        {75, 1, "Rate       1", 19, 0xBD},
        {76, 1, "Contrlr # 76    1", 7, 255},
        {96, 9, "Data Entry +1", 7, 255},
        {97, 9, "Data Entry -1", 7, 255},
        {127, 0, "Contrlr # 127    0", 7, 255},
        {200, 1, "Contrlr # 200    1", 7, 255},
    };
    // A filtered class turns the code into 255, so all classes are switched on here to let the
    // codes of the table show. The class numbers start at 1.
    for (int n = 1; n <= kFilterCount; ++n) settings.filters.allowed[n] = true;
    for (const Case& c : cases) {
        resetEventStatistics();
        EXPECT_EQ(describeController(c.number, c.value), c.text) << int(c.number);
        EXPECT_EQ(smfRead.ts10ControllerCode, c.code) << int(c.number);
        // Checks the whole array, so a controller that marks a second class fails too. For the
        // case with class 0 no entry may be set.
        for (int k = 1; k <= kFilterCount; ++k)
            EXPECT_EQ(eventStats.classSeen[k], k == c.seenClass) << int(c.number) << " class " << k;
    }
}

TEST(SmfControllerTest, FilteredClassGivesNoCode) {
    resetSettings();  // class 7 filtered
    // With its class switched on, controller 2 gives 0xB8, as in the table above; here the filter
    // replaces that with 255.
    describeController(2, 1);
    EXPECT_EQ(smfRead.ts10ControllerCode, 255);
    EXPECT_TRUE(eventStats.classSeen[7]);
    settings.filters.allowed[3] = false;
    describeController(64, 127);
    EXPECT_EQ(smfRead.ts10ControllerCode, 255);
    // Soft pedal shares the sostenuto's TS-10 code but follows the other controllers' switch.
    settings.filters.allowed[7] = true;
    describeController(67, 127);
    EXPECT_EQ(smfRead.ts10ControllerCode, 0xB6);
}

// Channels are stored from 0 and shown from 1, so channel 15 reads Ch16. The undefined status 0xF4
// still takes its place in the sequence, with an empty text.
TEST_F(SmfEventTextTest, ChannelAndSystemMessages) {
    SmfBuilder file;
    file.track()
        .noteOn(0, 0, 60, 100)
        .noteOff(0, 15, 62, 0)
        .noteOff(0, 15, 64, 7)  // running status
        .keyPressure(0, 1, 61, 90)
        .controller(0, 2, 7, 100)
        .program(0, 9, 0)
        .channelPressure(0, 3, 55)
        .pitchWheel(0, 4, 0x00, 0x40)
        .message(0, 0xF2, {0x01, 0x02})
        .message(0, 0xF3, {0x07})
        .message(0, 0xF6, {})
        .message(0, 0xF8, {})
        .message(0, 0xFA, {})
        .message(0, 0xFB, {})
        .message(0, 0xFC, {})
        .message(0, 0xFE, {})
        .message(0, 0xF4, {})
        .noteOn(0, 0, 60, 1)
        .runningStatus(true)
        .noteOn(0, 0, 61, 2);
    // The last note was written after running status was switched on, so it has no status byte of
    // its own. Its text leaves out the channel and the words Note On, and pads the gap to keep the
    // columns in line.
    openTrack(file);
    const char* texts[] = {
        "Ch 1  Note On:  C4  Vel: 100", "Ch16  Note Off: D4  Vel:   0", "Ch16  Note Off: E4  Vel:   7",
        "Ch 2  Key Pressure C#4 Vel:  90", "Ch 3  Volume Pedal  100",     "Ch10  Prog Change     0",
        "Ch 4  Chan Press     55",        "Ch 5  Pitch Wheel     0   64", "SongPosPtr    1    2",
        "SongSelect    7",                "TuneRequest",                  "TimingClock",
        "Start      ",                    "Continue   ",                  "Stop       ",
        "ActiveSense",                    "",                             "Ch 1  Note On:  C4  Vel:   1",
        "      Note:     C#4 Vel:   2",
    };
    for (const char* text : texts) EXPECT_EQ(nextEvent(), text);
}

TEST_F(SmfEventTextTest, StatisticsOfATrack) {
    // Class 6 filtered, so Channel Pressure and Song Select are not counted.
    settings.filters.allowed[6] = false;
    // This value must not survive the opening of the file, whose own division is 48. At 96 ticks
    // per quarter, tick 15 would give clock 15 instead of the expected 30.
    smfHeader.resolution = 96;
    SmfBuilder file;
    file.division(48)
        .track()
        .controller(0, 0, 0, 3)    // bank before the first program: taken
        .controller(0, 0, 32, 4)   // a later one overwrites it
        .program(0, 0, 20)
        .controller(0, 0, 0, 9)    // after the first program: ignored for the bank
        .program(0, 0, 21)
        .noteOn(10, 0, 36, 100)
        .noteOn(0, 0, 38, 0)
        .noteOff(5, 0, 36)
        .channelPressure(0, 0, 1)
        .message(0, 0xF3, {1})
        .message(0, 0xF2, {1, 2})
        .keyPressure(0, 0, 1, 1)
        .controller(0, 0, 39, 1)   // marks no class, counts nothing
        .controller(0, 0, 66, 1)   // sostenuto: class 4
        .pitchWheel(7, 0, 0, 64);
    openTrack(file);
    // The count must match the 15 events built above, since the track has no end event to stop at.
    for (int i = 0; i < 15; ++i) nextEvent();
    const EventStatistics& s = eventStats;
    EXPECT_EQ(s.bank, 4);
    EXPECT_EQ(s.firstProgram, 20);
    // Only the note on with velocity 100 counts. The one with velocity 0 acts as a note off and
    // adds nothing.
    EXPECT_EQ(s.noteCount, 1u);
    // programs 2, F2 1, key pressure 1, sostenuto 1, pitch wheel 1
    EXPECT_EQ(s.otherCount, 6u);
    // Clocks run at 96 per quarter, so a tick of this file is two clocks. The last note event is
    // the note off at 10 + 5 = 15 ticks; the pitch wheel 7 ticks later moves only the clock of the
    // last event.
    EXPECT_EQ(s.lastNoteClock, 30);   // tick 15 at 48 ticks per quarter
    EXPECT_EQ(s.lastEventClock, 44);  // tick 22
    // Class 6 is in the list although it is filtered: the filter keeps events out of the count,
    // but the class is still marked as seen.
    const int seen[] = {1, 4, 6, 7, 9, 16};
    for (int k = 1; k <= kFilterCount; ++k)
        EXPECT_EQ(s.classSeen[k], std::find(std::begin(seen), std::end(seen), k) != std::end(seen)) << k;
    // 36 and 38 lie on the Roland map (Key Pressure is no note); 36 is not on Yamaha's.
    EXPECT_TRUE(s.rolandHint);
    EXPECT_FALSE(s.yamahaHint);
}

// Both hints start out true and a note can only take them away, which is why the empty list leaves
// both set. A single note missing from a map is enough: 44 alone clears both.
TEST(SmfDrumHintTest, HintsFollowTheNotes) {
    struct Case {
        std::vector<uint8_t> notes;
        bool roland, yamaha;
    };
    const Case cases[] = {
        {{36, 38, 42}, true, false},
        {{44}, false, false},
        {{40, 42, 45, 77}, true, true},
        {{35, 94}, true, false},
        {{52, 55, 57, 59, 60}, false, true},
        {{}, true, true},
    };
    for (const Case& c : cases) {
        // Restores both hints to true; a hint cleared by one case would otherwise stay cleared for
        // the cases after it.
        resetEventStatistics();
        for (uint8_t n : c.notes) updateDrumHints(n);
        EXPECT_EQ(eventStats.rolandHint, c.roland);
        EXPECT_EQ(eventStats.yamahaHint, c.yamaha);
    }
}

// The numbers come out in different forms. The sequence number joins its two bytes, 1 * 256 + 2 =
// 258, and the denominator is a power of two, so 3 shows as 8. The SMPTE bytes and the last two
// bytes of the time signature are in hexadecimal, so 24 reads 18.
TEST_F(SmfEventTextTest, MetaTexts) {
    SmfBuilder file;
    file.track()
        .meta(0, 0x00, {0x01, 0x02})
        .text(0, 0x01, "hello")
        .text(0, 0x02, "(c)")
        .trackName(0, "Piano")
        .text(0, 0x04, "Grand")
        .text(0, 0x05, "la")
        .text(0, 0x06, "A")
        .text(0, 0x07, "Cue")
        .meta(0, 0x20, {9})
        .meta(0, 0x21, {2})
        .tempo(0, 500000)
        .meta(0, 0x54, {0x60, 0x01, 0x02, 0x0A, 0xFF})
        .timeSignature(0, 6, 3, 24, 8)
        .keySignature(0, -3, true)
        .keySignature(0, 2, false)
        .meta(0, 0x7F, {1, 2})
        .meta(0, 0x09, {})
        .endOfTrack();
    openTrack(file);
    const char* texts[] = {
        "Sequence Number: 258",       "Text: hello",           "Copyright Notice (c)",
        "Seq/Track Name:  Piano",     "Instrument Name: Grand", "Lyric:           la",
        "Marker Pointer:  A",         "Cue Point:       Cue",  "Midi Chan Prefix 9",
        "Midi Port/Cable  2",         "Set Tempo        120",  "SMPTE Offset:     60 01 02 0A FF",
        "Time Signature   6/8     18 08", "Key Signature    Eb minor", "Key Signature    D Major",
        "SequencerSpecific",          "Undefined Meta 09",     "End of Track Data",
    };
    for (const char* text : texts) EXPECT_EQ(nextEvent(), text);
    // Only the track name and the instrument name are collected, each in quotes and followed by a
    // space. The other texts, such as the lyric and the marker, are shown but not kept here.
    EXPECT_EQ(eventStats.nameCollection, "'Piano' 'Grand' ");
    EXPECT_EQ(eventStats.fileTempo, 120);
    EXPECT_EQ(measureState.numerator, 6);
    EXPECT_EQ(meterMap.count, 1);
    // Six eighths of 48 clocks each, at 96 clocks per quarter, make 288.
    EXPECT_EQ(meterTiming.ticksPerMeasure, 288);
}

// Beats per minute are 60,000,000 divided by the microseconds per beat, so 400000 gives 150. The
// values are checked between the events because each accepted tempo overwrites the one before it.
TEST_F(SmfEventTextTest, TheLastTempoAtTheStartIsTheFileTempoAndImpossibleOnesAreIgnored) {
    SmfBuilder file;
    file.track()
        .tempo(0, 0)            // no time per beat at all
        .tempo(0, 1000)         // 60000 beats per minute: more than the tempo can hold
        .tempo(0, 1000000)      // 60
        .tempo(0, 400000)       // 150
        .tempo(1, 0xFFFFFF)     // 3.58 rounds to 4, one clock after the start
        .endOfTrack();
    openTrack(file);
    // The two impossible tempos still get a line in the listing, with the number as it works out;
    // only storing them is refused, so the file tempo stays 0.
    EXPECT_EQ(nextEvent(), "Set Tempo          0");
    EXPECT_EQ(nextEvent(), "Set Tempo        60000");
    EXPECT_EQ(eventStats.fileTempo, 0);
    EXPECT_EQ(nextEvent(), "Set Tempo         60");
    EXPECT_EQ(eventStats.fileTempo, 60);
    EXPECT_EQ(nextEvent(), "Set Tempo        150");
    EXPECT_EQ(eventStats.fileTempo, 150);
    EXPECT_EQ(eventStats.currentTempo, 150);
    // A tempo after the start changes the tempo in force, not the file's.
    EXPECT_EQ(nextEvent(), "Set Tempo          4");
    EXPECT_EQ(eventStats.currentTempo, 4);
    EXPECT_EQ(eventStats.fileTempo, 150);
}

// Two limits are tested: 80 characters for the collected names and 255 for an event text.
TEST_F(SmfEventTextTest, LongTextsAreCut) {
    SmfBuilder file;
    file.track().trackName(0, std::string(71, 'a')).text(0, 0x04, "bbbb").text(0, 0x01, std::string(300, 'c'));
    openTrack(file);
    nextEvent();
    EXPECT_EQ(eventStats.nameCollection, "'" + std::string(71, 'a') + "' ");
    nextEvent();
    // The first name takes 71 + 3 = 74 characters with its quotes and space. The second would need
    // 7 more, one too many, so its closing space is dropped.
    EXPECT_EQ(eventStats.nameCollection, "'" + std::string(71, 'a') + "' 'bbbb'");
    EXPECT_EQ(eventStats.nameCollection.size(), 80u);
    // The label takes 6 of the 255 characters, which leaves room for 249 of the 300.
    EXPECT_EQ(nextEvent(), "Text: " + std::string(249, 'c'));
}

}  // namespace
