#include "convert/map_file.h"
#include "convert/track_to_ts10.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/services/settings.h"
#include "console/screen.h"
#include "convert/conversion_state.h"
#include "convert/convert_reset.h"
#include "convert/drum_map.h"
#include "convert/held_events.h"
#include "convert/patch_map.h"
#include "convert/ts10_writer.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/midi_format.h"
#include "platform/speaker.h"
#include "smf/reader.h"
#include "smf/scan_results.h"
#include "support/console/headless.h"
#include "support/convert/ts10_output.h"
#include "support/smf_builder.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// In the expected hex an event starts with 0x80 plus the clocks until the next event, so 8A is a
// delay of 10. A note follows as key - 21, then velocity with the top two bits of the length in
// its low bits, then the rest of the length: 27 41 2C is key 60, velocity 64, 300 clocks. E6 is a
// Long Delay with a 16-bit count and E9 the End of Track. The first Long Delay is one more than
// the clock of the first event written.
struct TransferCase {
    const char* what;
    std::function<void()> setUp;                 // settings and maps for the case
    std::function<void(SmfBuilder&)> events;     // the events of track 1 (96 ticks a quarter)
    const char* expected;                        // TS-10 track 1, first Long Delay to End of Track
};

class TrackTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        startHeadless();
        resetConvert();
        resetTs10Writer();
        settings.otherDirectory = dir.path();
    }
    void TearDown() override {
        resetConvert();
    }

    // Transfers track `smfTrack` of the file into TS-10 track 1 of a sequence of
    // `sequenceLength` clocks; gives the track's events, from its first Long Delay to its
    // End of Track, as hex.
    std::string transfer(const SmfBuilder& smf, int smfTrack = 1, int64_t sequenceLength = 384) {
        const Bytes file = smf.bytes();
        smf.save(dir.path("IN.MID"));
        EXPECT_TRUE(openInputFile(dir.path("IN.MID")));
        std::array<uint8_t, kSmfHeaderSize> header{};
        for (uint8_t& b : header) b = readByte();
        EXPECT_TRUE(checkSmfHeader(header));
        // Where the track chunks lie, from their lengths (the track scan finds them so).
        uint32_t at = kFirstTrackPosition;
        for (int t = 1; t <= smfTrack; ++t) {
            smfTracks[static_cast<size_t>(t)].trackPosition = at;
            at += 8 + ((file[at + 4] << 24) | (file[at + 5] << 16) | (file[at + 6] << 8) | file[at + 7]);
        }
        std::filesystem::remove(dir.path("OUT.EFT"));  // a fresh file each time
        createOutputFile(dir.path("OUT.EFT"));
        writeFileHeader("OUT");
        writeSequenceEntry({}, sequenceLength);
        writeConductorTrack();
        transferSmfTrack(smfTrack, 1);
        writerClose(true);
        closeInputFile();
        return hex(ts10Track(dir.read("OUT.EFT"), 1));
    }

    // Each case from clean settings: a format 0 file of the case's events, transferred.
    template <size_t N>
    void expectTransfers(const TransferCase (&cases)[N]) {
        for (const TransferCase& c : cases) {
            SetUp();
            // Must follow SetUp, whose reset would undo the case's settings.
            c.setUp();
            SmfBuilder smf;
            smf.format(0).track();
            c.events(smf);
            EXPECT_EQ(transfer(smf), c.expected) << c.what;
        }
    }

    TempDir dir;
};

TEST_F(TrackTransferTest, TimingAndNotes) {
    const auto none = [] {};
    // A gap above 32767 clocks is split: 7F FF and 1C 41 are 32767 + 7233 = 40000. Lengths up to
    // 1023 fit the ten bits beside the velocity; for 1024 these are 0 and the length follows in
    // two bytes, 04 00. The velocity keeps no low two bits, so 127 becomes 7C, and 2 becomes 4.
    // Key 12 goes up one octave to 24, written as 03, and 127 down two to 103, written as 52.
    const TransferCase cases[] = {
        {"two notes 10 clocks apart; a Note Off's time goes into the note before", none,
         [](SmfBuilder& s) { s.noteOn(0, 0, 60, 64).noteOff(5, 0, 60).noteOn(5, 0, 62, 64).noteOff(5, 0, 62).endOfTrack(369); },
         "80 E6 00 01 8A 27 40 05 85 29 40 05 80 E6 01 71 80 E9"},
        {"an event 200 clocks after a note: a Long Delay behind the note", none,
         [](SmfBuilder& s) { s.noteOn(0, 0, 60, 64).controller(200, 0, 1, 50).noteOff(100, 0, 60).endOfTrack(84); },
         "80 E6 00 01 80 27 41 2C 80 E6 00 C8 E4 B1 00 32 80 E6 00 54 80 E9"},
        {"a filtered controller's 20 clocks are added to the note's delay of 50",
         [] { settings.filters.allowed[2] = false; },
         [](SmfBuilder& s) { s.noteOn(0, 0, 60, 64).controller(50, 0, 7, 90).noteOn(20, 0, 62, 64)
                                 .noteOff(26, 0, 60).noteOff(0, 0, 62).endOfTrack(288); },
         "80 E6 00 01 C6 27 40 60 9A 29 40 1A 80 E6 01 20 80 E9"},
        {"a gap of 40000 clocks", none,
         [](SmfBuilder& s) { s.controller(0, 0, 1, 50).controller(40000, 0, 1, 60).endOfTrack(320); },
         "80 E6 00 01 80 B1 00 32 80 E6 7F FF 80 E6 1C 41 80 B1 00 3C 80 E6 01 40 80 E9"},
        {"the first event at clock 300", none,
         [](SmfBuilder& s) { s.controller(300, 0, 1, 50).endOfTrack(84); },
         "80 E6 01 2D D4 B1 00 32 80 E9"},
        {"velocities 2, 127 and 64", none,
         [](SmfBuilder& s) { s.noteOn(0, 0, 60, 2).noteOn(0, 0, 62, 127).noteOn(0, 0, 64, 64)
                                 .noteOff(10, 0, 60).noteOff(0, 0, 62).noteOff(0, 0, 64).endOfTrack(374); },
         "80 E6 00 01 80 27 04 0A 80 29 7C 0A 8A 2B 40 0A 80 E6 01 76 80 E9"},
        {"notes of 1000 and 1024 clocks; consecutive gaps make one Long Delay", none,
         [](SmfBuilder& s) { s.noteOn(0, 0, 60, 64).noteOn(0, 0, 62, 64).noteOff(1000, 0, 60)
                                 .noteOff(24, 0, 62).endOfTrack(128); },
         "80 E6 00 01 80 27 43 E8 80 29 40 00 04 00 80 E6 04 80 80 E9"},
        {"a key struck again where its note ends keeps its own length", none,
         [](SmfBuilder& s) { s.noteOn(0, 0, 60, 64).noteOn(96, 0, 60, 64).noteOff(0, 0, 60).noteOff(96, 0, 60).endOfTrack(192); },
         "80 E6 00 01 E0 27 40 60 E0 27 40 60 80 E6 00 C0 80 E9"},
        {"a note of 40000 clocks is kept at 32767", none,
         [](SmfBuilder& s) { s.noteOn(0, 0, 60, 64).noteOff(40000, 0, 60).endOfTrack(320); },
         "80 E6 00 01 80 27 40 00 7F FF 80 E6 7F FF 80 E6 1D 81 80 E9"},
        {"a note whose Note Off never comes lasts to the End of Track", none,
         [](SmfBuilder& s) { s.noteOn(0, 0, 60, 64).endOfTrack(384); },
         "80 E6 00 01 80 27 41 80 80 E6 01 80 80 E9"},
        {"a data byte before any status is a note on channel 1", none,
         [](SmfBuilder& s) { s.delta(0).raw({0x3C, 0x40}).endOfTrack(384); },
         "80 E6 00 01 80 27 41 80 80 E6 01 80 80 E9"},
        {"notes outside the 88 keys are moved by octaves", none,
         [](SmfBuilder& s) { s.noteOn(0, 0, 12, 64).noteOn(0, 0, 108, 64).noteOn(0, 0, 127, 64)
                                 .noteOff(10, 0, 12).noteOff(0, 0, 108).noteOff(0, 0, 127).endOfTrack(374); },
         "80 E6 00 01 80 03 40 0A 80 57 40 0A 8A 52 40 0A 80 E6 01 76 80 E9"},
        {"meta events and system exclusive are dropped", none,
         [](SmfBuilder& s) { s.controller(0, 0, 1, 50).sysex(10, {0x43, 0x10, 0xF7}).tempo(10, 400000)
                                 .controller(10, 0, 1, 60).endOfTrack(354); },
         "80 E6 00 01 9E B1 00 32 80 B1 00 3C 80 E6 01 62 80 E9"},
    };
    expectTransfers(cases);
}

TEST_F(TrackTransferTest, ControllersPressureAndPitchBend) {
    const auto none = [] {};
    // Key pressure is written as 88 plus the key's number from 0: key 60 gives 88 + 39 = 7F, and
    // key 10, raised to 22, gives 59. A filtered event passes on its time, so 300 + 84 clocks plus
    // one give 01 81. Both pedals come out as B6, but only controller 67 depends on allowed[7];
    // with it filtered, the first event is the sostenuto at clock 1 and the Long Delay is 2.
    const TransferCase cases[] = {
        {"key pressure on note 60", none,
         [](SmfBuilder& s) { s.keyPressure(0, 0, 60, 90).endOfTrack(384); },
         "80 E6 00 01 80 7F 00 5A 80 E6 01 80 80 E9"},
        {"key pressure below the keys is folded by octaves", none,
         [](SmfBuilder& s) { s.keyPressure(0, 0, 10, 90).endOfTrack(384); },
         "80 E6 00 01 80 59 00 5A 80 E6 01 80 80 E9"},
        {"key pressure filtered", [] { settings.filters.allowed[16] = false; },
         [](SmfBuilder& s) { s.keyPressure(300, 0, 60, 90).endOfTrack(84); },
         "80 E6 01 81 80 E9"},
        {"pitch wheel: fine, then coarse", none,
         [](SmfBuilder& s) { s.pitchWheel(0, 0, 0x00, 0x40).endOfTrack(20); },
         "80 E6 00 01 94 B0 00 40 80 E6 01 6B 80 E9"},
        {"channel pressure", none,
         [](SmfBuilder& s) { s.channelPressure(0, 0, 33).endOfTrack(384); },
         "80 E6 00 01 80 BE 00 21 80 E6 01 80 80 E9"},
        {"soft pedal with other controllers allowed, sostenuto", [] { settings.filters.allowed[7] = true; },
         [](SmfBuilder& s) { s.controller(0, 0, 67, 127).controller(1, 0, 66, 127).endOfTrack(383); },
         "80 E6 00 01 81 B6 00 7F 80 B6 00 7F 80 E6 01 7F 80 E9"},
        {"soft pedal with other controllers filtered (the start setting)", none,
         [](SmfBuilder& s) { s.controller(0, 0, 67, 127).controller(1, 0, 66, 127).endOfTrack(383); },
         "80 E6 00 02 80 B6 00 7F 80 E6 01 7F 80 E9"},
    };
    expectTransfers(cases);
}

TEST_F(TrackTransferTest, ProgramChanges) {
    // D9 is followed by bank and program. As the first program change is not written, the track
    // begins with the one at clock 10 and a Long Delay of 0B. With the map active, channel 9 gives
    // 03 32, bank 3 program 50, and program 75 gives its entry, 04 0C.
    const TransferCase cases[] = {
        {"the first is not written, the second with the track's bank",
         [] { smfTracks[1].bank = 1; },
         [](SmfBuilder& s) { s.controller(0, 0, 0, 1).program(0, 0, 5).program(10, 0, 7).endOfTrack(374); },
         "80 E6 00 0B 80 D9 01 07 80 E6 01 76 80 E9"},
        {"programs filtered", [] { settings.filters.allowed[1] = false; },
         [](SmfBuilder& s) { s.program(0, 0, 5).program(10, 0, 7).endOfTrack(374); },
         "80 E6 01 81 80 E9"},
        {"a patch map sends the drum channel to the drum patch, others through their entry",
         [] { settings.patchMapActive = true; patchMap.entries[75] = 0x040C; },
         [](SmfBuilder& s) { s.program(0, 9, 1).program(10, 9, 5).program(10, 0, 75).endOfTrack(364); },
         "80 E6 00 0B 8A D9 03 32 80 D9 04 0C 80 E6 01 6C 80 E9"},
    };
    expectTransfers(cases);
}

TEST_F(TrackTransferTest, ProgramsAbove122SwitchPatchMapFiles) {
    patchMap.entries[0] = 0x0505;
    std::vector<uint8_t> map = patchMapFileBytes(descriptionRecord("By number"));
    dir.write("PATCH123.PAT", std::string(map.begin(), map.end()));
    // The live map is cleared after its bytes went into the file, so the 05 05 expected below can
    // only come from loading PATCH123.
    resetPatchMap();
    settings.patchMapActive = true;
    settings.patchMapPerProgram = true;
    SmfBuilder smf;
    // The programs lie at clocks 0, 10, 20, 30 and 40. The first is dropped as in every track, 123
    // and 124 only switch, so the events written are those at 20 and 40: a Long Delay of 21 (15)
    // and a delay of 20 (94).
    smf.format(0).track().program(0, 0, 1).program(10, 0, 123).program(10, 0, 0).program(10, 0, 124)
        .program(10, 0, 0).endOfTrack(344);
    // The switching programs are not written (their time goes into the event before);
    // program 0 then sounds as the loaded map says, and the missing PATCH124 leaves that map
    // in force.
    EXPECT_EQ(transfer(smf), "80 E6 00 15 94 D9 05 05 80 D9 05 05 80 E6 01 58 80 E9");
    EXPECT_TRUE(screenShows(" Error - Can't find PATCH124 Conversion File!"));
}

TEST_F(TrackTransferTest, DrumTracksGoThroughTheDrumMap) {
    drumMap.entries[38] = 40;
    SmfBuilder smf;
    smf.format(0).track().noteOn(0, 9, 38, 100).noteOff(10, 9, 38).endOfTrack(374);
    EXPECT_EQ(transfer(smf), "80 E6 00 01 8A 11 64 0A 80 E6 01 76 80 E9");  // not a drum track
    // Without this the map is ignored even on channel 9: key 38 stays 11, and only now becomes 40,
    // written as 13.
    conversion.drumSelection = kDrumEveryTrack;
    EXPECT_EQ(transfer(smf), "80 E6 00 01 8A 13 64 0A 80 E6 01 76 80 E9");
    // Cleared so that the last transfer shows the track's own flag to be enough.
    conversion.drumSelection = 0;
    conversion.tracks[1].drumTrack = true;
    EXPECT_EQ(transfer(smf), "80 E6 00 01 8A 13 64 0A 80 E6 01 76 80 E9");
}

TEST_F(TrackTransferTest, NoteEndingWhereItStartsLastsOneClockWithAWarning) {
    SmfBuilder smf;
    smf.format(0).track().noteOn(0, 0, 60, 64).noteOff(0, 0, 60).endOfTrack(384);
    const int tonesBefore = speaker.tonesRequested;
    // A length field of 0 announces a two-byte length, as for the note of 1024 clocks, so 1 is the
    // shortest length the field can hold.
    EXPECT_EQ(transfer(smf), "80 E6 00 01 80 27 40 01 80 E6 01 80 80 E9");
    EXPECT_EQ(speaker.tonesRequested, tonesBefore + 1);
}

TEST_F(TrackTransferTest, ResolutionIsRoundedPerPosition) {
    // 480 ticks a quarter: tick 2 lies at clock 0, tick 3 at clock 1.
    SmfBuilder smf;
    // Five ticks make a clock, so tick 2 is 0.4 and tick 3 is 0.6. Rounding each delta by itself
    // would put both events at clock 0, since 2 and 1 ticks each round down. The End of Track at
    // tick 1920 is clock 384.
    smf.format(0).division(480).track().controller(2, 0, 1, 50).controller(1, 0, 1, 60).endOfTrack(1917);
    EXPECT_EQ(transfer(smf), "80 E6 00 01 81 B1 00 32 80 B1 00 3C 80 E6 01 7F 80 E9");
}

// A converted note as the TS-10 track holds it: its start and its length in clocks.
struct ConvertedNote {
    int64_t start = 0;
    int64_t length = 0;
};

// The notes of a TS-10 track given as hex (from its first Long Delay on), with their clocks:
// the first Long Delay stands at clock -1, every event moves the clock on by its delay, a
// Long Delay by its count.
std::vector<ConvertedNote> notesOfTrack(const std::string& hexTrack) {
    std::vector<uint8_t> b;
    for (size_t i = 0; i + 1 < hexTrack.size(); i += 3) b.push_back(static_cast<uint8_t>(std::stoi(hexTrack.substr(i, 2), nullptr, 16)));
    std::vector<ConvertedNote> notes;
    int64_t clock = -1;
    for (size_t i = 0; i + 4 <= b.size();) {
        const uint8_t type = b[i + 1];
        if (type == 0xE9) break;
        if (type == 0xE6) {
            clock += b[i + 2] * 256 + b[i + 3];
            i += 4;
            continue;
        }
        int64_t length = 0;
        size_t size = 4;
        if (type < 88) {
            length = (b[i + 2] & 3) * 256 + b[i + 3];
            if (length == 0) {  // the long form
                length = b[i + 4] * 256 + b[i + 5];
                size = 6;
            }
            notes.push_back({clock, length});
        }
        clock += b[i] - 0x80;
        i += size;
    }
    return notes;
}

// A note's clocks come from its absolute ticks, its end as well as its start: a note that
// ends where the next one starts ends on that note's clock, whatever the resolution and
// however far off the clock grid the notes lie; only the 1-clock minimum lengthens a note.
TEST_F(TrackTransferTest, ANoteEndsOnTheClockOfItsEndTick) {
    for (const int division : {96, 192, 480, 1024}) {
        SCOPED_TRACE(division);
        SetUp();
        const auto clockOf = [division](int64_t tick) { return (tick * 96 + division / 2) / division; };
        const std::vector<int64_t> lengths = {1, 2, 3, division / 2 - 1, division / 2 + 1, division + 1,
                                              7 * division / 5 + 3, division / 96 + 1, 5, 11 * division};
        SmfBuilder smf;
        smf.format(0).division(static_cast<uint16_t>(division)).track();
        std::vector<std::pair<int64_t, int64_t>> ticks;  // start and end of each note, end to start
        int64_t at = 1;                                  // off the clock grid from the first
        for (size_t n = 0; n < lengths.size(); ++n) {
            const uint8_t key = static_cast<uint8_t>(60 + n % 2);
            smf.noteOn(n == 0 ? 1 : 0, 0, key, 64).noteOff(static_cast<uint32_t>(lengths[n]), 0, key);
            ticks.emplace_back(at, at + lengths[n]);
            at += lengths[n];
        }
        smf.endOfTrack(static_cast<uint32_t>(division));
        const std::vector<ConvertedNote> notes = notesOfTrack(transfer(smf, 1, clockOf(at) + 96));
        ASSERT_EQ(notes.size(), ticks.size());
        for (size_t n = 0; n < notes.size(); ++n) {
            SCOPED_TRACE(n);
            const int64_t start = clockOf(ticks[n].first);
            const int64_t end = std::max(clockOf(ticks[n].second), start + 1);
            EXPECT_EQ(notes[n].start, start);
            EXPECT_EQ(notes[n].start + notes[n].length, end);
            if (n + 1 < notes.size() && notes[n].length > 1) {
                EXPECT_LE(notes[n].start + notes[n].length, notes[n + 1].start);
            }
        }
    }
}

// A note that is never ended holds the rest of the track: past kMaxHeldEvents the transfer
// reads on for the ends of the notes held, and the lengths come out as without the limit,
// a key struck again while sounding included.
TEST_F(TrackTransferTest, NotesHeldPastTheLimitGetTheirLengthsByReadingOn) {
    SmfBuilder smf;
    smf.format(0).track().noteOn(0, 0, 60, 64)                 // never ended
        .noteOn(5, 0, 62, 64).noteOn(5, 0, 62, 64);            // struck again at tick 10
    for (size_t n = 0; n < kMaxHeldEvents + 10; ++n) smf.pitchWheel(0, 0, 0, 64);
    smf.noteOff(0, 0, 62)                                      // the first one's, at tick 10
        .noteOff(40, 0, 62)                                    // the second one's, at tick 50
        .noteOn(10, 0, 62, 64).noteOff(30, 0, 62).endOfTrack(10);
    const std::vector<ConvertedNote> notes = notesOfTrack(transfer(smf));
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].start, 0);
    EXPECT_EQ(notes[0].length, 100);  // to the End of Track
    EXPECT_EQ(notes[1].start, 5);
    EXPECT_EQ(notes[1].length, 5);
    EXPECT_EQ(notes[2].start, 10);
    EXPECT_EQ(notes[2].length, 40);
    EXPECT_EQ(notes[3].start, 60);
    EXPECT_EQ(notes[3].length, 30);
}

TEST_F(TrackTransferTest, ShortTrackIsFilledToTheSequenceLength) {
    SmfBuilder smf;
    smf.format(1).track().endOfTrack(768).track().controller(0, 0, 1, 50).endOfTrack(96);
    // The track ends at 96 (E0) and is filled up with 02 9F, 671 clocks: 1 + 96 + 671 = 768.
    EXPECT_EQ(transfer(smf, 2, 768), "80 E6 00 01 E0 B1 00 32 80 E6 02 9F 80 E9");
}

TEST_F(TrackTransferTest, DamagedTracksEndWithTheFile) {
    struct Case { const char* what; SmfBuilder smf; const char* expected; };
    SmfBuilder noEnd;
    noEnd.format(0).track().controller(0, 0, 1, 50);  // no End of Track, chunk ends
    SmfBuilder cut;
    // What remains is the 14-byte header, the 8-byte chunk head and 6 bytes of events: the whole
    // controller, then the delta and status of the note. The delta of 10 still counts and goes
    // into the controller's delay, 8A, but no note is written.
    cut.format(0).track().controller(0, 0, 1, 50).noteOn(10, 0, 60, 64).noteOff(10, 0, 60).endOfTrack().truncate(14 + 8 + 6);
    SmfBuilder longer;
    // The chunk claims 1000 bytes, so the end of the file stops the track after the second
    // controller.
    longer.format(0).track().trackLength(1000).controller(0, 0, 1, 50).controller(10, 0, 1, 60);
    const Case cases[] = {
        {"chunk without End of Track", noEnd, "80 E6 00 01 80 B1 00 32 80 E6 01 7F 80 E9"},
        {"file cut inside the track", cut, "80 E6 00 01 8A B1 00 32 80 E6 01 75 80 E9"},
        {"chunk length past the end of the file", longer, "80 E6 00 01 8A B1 00 32 80 B1 00 3C 80 E6 01 75 80 E9"},
    };
    // Each case is filled up to the 384 clocks of the sequence; the cut file gives 1 + 10 + 373.
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(transfer(c.smf), c.expected) << c.what;
    }
}

}  // namespace
