// A MIDI file converted into a TS-10 sequence and back into a MIDI file keeps its notes: every
// key, start, length and velocity as the TS-10 holds them (96 clocks a quarter note, the two
// low bits of the velocity dropped), read back by midicsv.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/services/app_state.h"
#include "app/services/settings.h"
#include "console/screen.h"
#include "convert/midi_to_ts10.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/meter.h"
#include "core/midi_format.h"
#include "smf/reader.h"
#include "smf/to_midi/sequence_to_midi.h"
#include "smf/to_midi/smf_writer.h"
#include "support/console/headless.h"
#include "support/external_tool.h"
#include "support/midicsv.h"
#include "support/smf_builder.h"
#include "support/temp_dir.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"

namespace {

struct Note {
    int channel, key, start, length, velocity;  // start and length in ticks
    auto operator<=>(const Note&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Note& n) {
    return out << "ch" << n.channel << " key " << n.key << " at " << n.start << " for " << n.length << " vel "
               << n.velocity;
}

// The MIDI file: at 480 ticks a quarter, so that times are rounded on the way.
constexpr int kResolution = 480;

const std::vector<Note> kPiano = {
    {0, 60, 0, 480, 100},    {0, 64, 0, 480, 90},     {0, 67, 240, 239, 3},   {0, 72, 483, 1, 127},
    {0, 48, 960, 5760, 64},  {0, 62, 1003, 117, 77},  {0, 21, 1920, 96, 50},  {0, 108, 1920, 97, 51},
    {0, 65, 2880, 17000, 81},
};
const std::vector<Note> kDrums = {
    {9, 36, 0, 60, 110}, {9, 42, 0, 60, 70}, {9, 38, 480, 60, 100}, {9, 42, 480, 60, 70},
    {9, 36, 959, 61, 110}, {9, 46, 1440, 480, 80},
};

// One track of the notes, Note Offs as Note Ons of velocity 0, in time order.
void addTrack(SmfBuilder& smf, const std::vector<Note>& notes, uint8_t program) {
    std::vector<std::tuple<int, int, int, int>> events;  // time, off before on, key, velocity
    for (const Note& n : notes) {
        events.emplace_back(n.start, 1, n.key, n.velocity);
        events.emplace_back(n.start + n.length, 0, n.key, 0);
    }
    std::sort(events.begin(), events.end());
    const uint8_t channel = static_cast<uint8_t>(notes.front().channel);
    smf.track().runningStatus(true).program(0, channel, program);
    int now = 0;
    for (const auto& [time, isOn, key, velocity] : events) {
        smf.noteOn(static_cast<uint32_t>(time - now), channel, static_cast<uint8_t>(key), static_cast<uint8_t>(velocity));
        now = time;
    }
    smf.endOfTrack(static_cast<uint32_t>(kResolution * 4 * 12 - now));
}

// What the TS-10 keeps of a note: its start and its length each rounded to clocks (halves
// up), a length of at least one clock, the velocity without its two low bits (but at least 4).
Note asTs10Keeps(const Note& n) {
    const auto clocks = [](int ticks) { return (ticks * 96 * 2 + kResolution) / (2 * kResolution); };
    const int velocity = n.velocity < 4 ? 4 : n.velocity & 0xFC;
    return {n.channel, n.key, clocks(n.start), std::max(1, clocks(n.length)), velocity};
}

// The notes of a MIDI file as midicsv reads them, paired Note On to Note Off per key.
std::vector<Note> notesOf(const std::string& csv) {
    std::vector<Note> notes;
    std::map<std::pair<int, int>, std::vector<Note>> sounding;
    for (const MidicsvLine& l : midicsvLines(csv)) {
        if (l.type != "Note_on_c" && l.type != "Note_off_c") continue;
        const int t = static_cast<int>(l.time), c = l.number(0), k = l.number(1), v = l.number(2);
        auto& open = sounding[{c, k}];
        if (l.type == "Note_on_c" && v > 0) {
            open.push_back({c, k, t, 0, v});
        } else if (!open.empty()) {
            Note n = open.front();
            open.erase(open.begin());
            n.length = t - n.start;
            notes.push_back(n);
        }
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// The first program of each channel, as midicsv reads a file.
std::map<int, int> firstProgramsOf(const std::string& csv) {
    std::map<int, int> programs;
    for (const MidicsvLine& l : midicsvLines(csv))
        if (l.type == "Program_c") programs.emplace(l.number(0), l.number(1));
    return programs;
}

// The Volume controllers of each channel: clock (at 96 a quarter, from `resolution`) and
// value. The TS-10 track's own volume parameter comes back as a Volume of 127 at clock 0,
// which is left out when `withoutTrackVolume`.
std::map<int, std::vector<std::pair<int, int>>> volumesOf(const std::string& csv, int resolution, bool withoutTrackVolume) {
    std::map<int, std::vector<std::pair<int, int>>> volumes;
    for (const MidicsvLine& l : midicsvLines(csv)) {
        if (l.type != "Control_c" || l.number(1) != 7) continue;
        auto& list = volumes[l.number(0)];
        const int clock = static_cast<int>((l.time * 96 * 2 + resolution) / (2 * resolution));
        const int value = l.number(2);
        if (withoutTrackVolume && list.empty() && clock == 0 && value == 127) {
            withoutTrackVolume = true;
            list.push_back({-1, -1});  // the mark of the track's volume, dropped below
            continue;
        }
        list.push_back({clock, value});
    }
    for (auto& [channel, list] : volumes) std::erase(list, std::pair<int, int>{-1, -1});
    std::erase_if(volumes, [](const auto& entry) { return entry.second.empty(); });
    return volumes;
}

// A note as the TS-10 keeps it, from a file of any resolution, with its key brought into
// the 88 keys by octaves.
Note keptAt(const Note& n, int resolution) {
    const auto clocks = [resolution](int ticks) { return (ticks * 96 * 2 + resolution) / (2 * resolution); };
    int key = n.key;
    while (key < 21) key += 12;
    while (key > 108) key -= 12;
    return {n.channel, key, clocks(n.start), std::max(1, clocks(n.length)), n.velocity < 4 ? 4 : n.velocity & 0xFC};
}

class RoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        startHeadless();
        resetSettings();
        resetShellState();
        resetByteReader();
        resetByteWriter();
        resetSmfWriter();
        resetSeqFileImage();
        resetMeterTiming();
        resetTs10Browser();
        for (const char* sub : {"in", "ts10", "out"}) std::filesystem::create_directory(dir.path(sub));
    }
    void TearDown() override {
        resetByteReader();
        resetByteWriter();
    }

    // F4 in batch mode, then F3 on the sequence it wrote.
    std::string roundTrip(const SmfBuilder& smf) {
        smf.save(dir.path("in/SONG.MID"));
        return roundTripOfSaved();
    }
    // The same for the file in in/SONG.MID.
    std::string roundTripOfSaved() {
        settings.otherDirectory = dir.path("ts10/");
        settings.midiDirectory = dir.path("out/");
        settings.batchConvert = true;
        shell.selectedFile = "SONG";
        EXPECT_TRUE(openInputFile(dir.path("in/SONG.MID")));
        std::array<uint8_t, kSmfHeaderSize> header{};
        for (uint8_t& b : header) b = readByte();
        EXPECT_TRUE(checkSmfHeader(header));
        convertMidiToTs10();
        closeInputFile();

        settings.batchConvert = false;
        startHeadless("{Enter}{Enter}");
        setWorkWindow();
        EXPECT_TRUE(openTs10File(dir.path("ts10/SONG.EFT")));
        ts10Browser.selectedEntryOffset = 0;
        ts10Browser.selectedBlockOffset = 512;
        convertSelection();
        closeInputFile();
        EXPECT_TRUE(wellFormedMidiFile(dir.path("out/SONG.Mid")));
        return midicsvOf(dir.path("out/SONG.Mid"));
    }
    TempDir dir;
};

TEST_F(RoundTripTest, NotesKeepKeyStartLengthAndVelocity) {
    SmfBuilder smf;
    smf.format(1).division(kResolution).track().tempo(0, 500000).timeSignature(0, 4, 2).endOfTrack(kResolution * 4 * 12);
    addTrack(smf, kPiano, 4);
    addTrack(smf, kDrums, 0);
    const std::string csv = roundTrip(smf);
    EXPECT_NE(csv.find("Header, 1, 3, 96"), std::string::npos) << csv.substr(0, 200);

    std::vector<Note> expected;
    for (const Note& n : kPiano) expected.push_back(asTs10Keeps(n));
    for (const Note& n : kDrums) expected.push_back(asTs10Keeps(n));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(notesOf(csv), expected);
}

// Every channel of a format 0 file becomes a TS-10 track of its own and comes back on its
// channel with its notes, its first program and its volumes.
TEST_F(RoundTripTest, EveryChannelOfAFormatZeroFileComesBackOnItsOwn) {
    // Piano on channel 1, bass on 2, strings on 3, drums on 10, merged into one track.
    std::vector<Note> notes = kPiano;
    for (const Note& n : std::vector<Note>{{1, 40, 0, 480, 90}, {1, 43, 480, 470, 88}, {1, 28, 963, 480, 70}})
        notes.push_back(n);
    for (const Note& n : std::vector<Note>{{2, 72, 0, 1920, 60}, {2, 60, 1000, 100, 61}}) notes.push_back(n);
    for (const Note& n : kDrums) notes.push_back(n);
    std::vector<std::tuple<int, int, int, int, int>> events;  // time, off before on, channel, key, velocity
    for (const Note& n : notes) {
        events.emplace_back(n.start, 1, n.channel, n.key, n.velocity);
        events.emplace_back(n.start + n.length, 0, n.channel, n.key, 0);
    }
    events.emplace_back(kResolution * 8, 0, 1, -1, 50);  // key -1: the bass's Volume goes to 50
    std::sort(events.begin(), events.end());
    SmfBuilder smf;
    smf.format(0).division(kResolution).track().tempo(0, 500000).program(0, 0, 4).program(0, 1, 33)
        .program(0, 2, 48).controller(0, 0, 7, 100).controller(0, 1, 7, 90).controller(0, 2, 7, 80);
    int now = 0;
    for (const auto& [time, isOn, channel, key, velocity] : events) {
        const auto delta = static_cast<uint32_t>(time - now);
        if (key < 0) smf.controller(delta, static_cast<uint8_t>(channel), 7, static_cast<uint8_t>(velocity));
        else smf.noteOn(delta, static_cast<uint8_t>(channel), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity));
        now = time;
    }
    smf.endOfTrack(kResolution * 4 * 12 - static_cast<uint32_t>(now));
    const std::string csv = roundTrip(smf);
    EXPECT_NE(csv.find("Header, 1, 5, 96"), std::string::npos) << csv.substr(0, 200);

    std::vector<Note> expected;
    for (const Note& n : notes) expected.push_back(keptAt(n, kResolution));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(notesOf(csv), expected);
    const std::map<int, int> programs = firstProgramsOf(csv);
    EXPECT_EQ(programs.at(0), 4);
    EXPECT_EQ(programs.at(1), 33);
    EXPECT_EQ(programs.at(2), 48);
    EXPECT_EQ(volumesOf(csv, 96, true), (std::map<int, std::vector<std::pair<int, int>>>{
                                            {0, {{0, 100}}}, {1, {{0, 90}, {768, 50}}}, {2, {{0, 80}}}}));
}

// A file that csvmidi made, with one track on three channels: what comes back is what
// midicsv reads in the source, channel by channel.
TEST_F(RoundTripTest, ACsvmidiFileAgreesWithMidicsvsReadingOfIt) {
    dir.write("in/song.csv",
              "0, 0, Header, 1, 2, 120\n"
              "1, 0, Start_track\n1, 0, Tempo, 500000\n1, 0, End_track\n"
              "2, 0, Start_track\n2, 0, Title_t, \"Piano\"\n"
              "2, 0, Program_c, 0, 0\n2, 0, Program_c, 1, 48\n2, 0, Control_c, 1, 7, 70\n"
              "2, 0, Note_on_c, 0, 60, 100\n2, 0, Note_on_c, 1, 60, 90\n2, 0, Note_on_c, 9, 36, 110\n"
              "2, 30, Note_off_c, 9, 36, 0\n2, 59, Note_off_c, 1, 60, 0\n2, 60, Note_on_c, 9, 38, 101\n"
              "2, 90, Note_off_c, 9, 38, 0\n2, 120, Note_off_c, 0, 60, 0\n2, 121, Note_on_c, 0, 7, 3\n"
              "2, 181, Note_on_c, 0, 7, 0\n2, 240, Control_c, 1, 7, 100\n2, 480, End_track\n"
              "0, 0, End_of_file\n");
    csvmidi(dir.path("in/song.csv"), dir.path("in/SONG.MID"));
    const std::string source = midicsvOf(dir.path("in/SONG.MID"));
    const std::string back = roundTripOfSaved();
    std::vector<Note> expected;
    for (const Note& n : notesOf(source)) expected.push_back(keptAt(n, 120));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(notesOf(back), expected);
    const std::map<int, int> programs = firstProgramsOf(back);
    EXPECT_EQ(programs.at(0), 0);
    EXPECT_EQ(programs.at(1), 48);
    EXPECT_EQ(volumesOf(back, 96, true), volumesOf(source, 120, false));
}

}  // namespace
