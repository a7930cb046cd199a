// MIDI files that other programs made, abc2midi from ABC tunes and csvmidi from CSV texts,
// through every path of ts10conv as a script runs it: tracks, list, to-ts10, and back with
// to-midi. Every command ends well, midicsv reads what comes back, every note comes back on
// its channel with its key, start, length and velocity as the TS-10 keeps them, every
// channel starts on the sounds it had, and what a sequence cannot hold is said on standard
// error. Each case skips when its tool is not installed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/external_tool.h"
#include "support/midicsv.h"
#include "support/temp_dir.h"
#include "support/ts10conv_run.h"

namespace {

struct Note {
    int channel, key, start, length, velocity;
    auto operator<=>(const Note&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Note& n) {
    return out << "ch" << n.channel << " key " << n.key << " at " << n.start << " for " << n.length << " vel "
               << n.velocity;
}

// Ticks of a file as TS-10 clocks: by its ticks a quarter note, or for an SMPTE division in
// real time at its first Set Tempo (500000 without one), rounded to the nearest clock.
struct ClockScale {
    long double clocksPerTick = 1;
    int clocks(int64_t ticks) const { return static_cast<int>(std::llround(ticks * clocksPerTick)); }
};

ClockScale scaleOf(const std::vector<MidicsvLine>& csv) {
    int division = 96;
    int64_t tempoTime = -1;
    long double tempo = 500000;
    for (const MidicsvLine& l : csv) {
        if (l.type == "Header") division = l.number(2) & 0xFFFF;
        if (l.type == "Tempo" && (tempoTime < 0 || l.time < tempoTime)) {
            tempoTime = l.time;
            tempo = l.number(0);
        }
    }
    if ((division & 0x8000) == 0) return {96.0L / division};
    const int frames = 256 - (division >> 8);
    const long double framesPerSecond = frames == 29 ? 30000.0L / 1001 : frames;
    const long double ticksPerSecond = framesPerSecond * (division & 0xFF);
    return {1e6L / ticksPerSecond / tempo * 96};
}

// The notes of a file, Note On paired with the next Note Off of its key and channel; as the
// TS-10 keeps them when `kept` (clocks, at least one clock long, the key brought into A0 to
// C8 by octaves, the velocity without its two low bits but at least 4), else as they are.
std::vector<Note> notesOf(const std::string& csvText, bool kept) {
    const std::vector<MidicsvLine> csv = midicsvLines(csvText);
    const ClockScale scale = kept ? scaleOf(csv) : ClockScale{1};
    std::map<std::pair<int, int>, std::vector<std::pair<int64_t, int>>> sounding;
    std::vector<Note> notes;
    for (const MidicsvLine& l : csv) {
        if (l.type != "Note_on_c" && l.type != "Note_off_c") continue;
        const int channel = l.number(0), key = l.number(1), velocity = l.number(2);
        auto& open = sounding[{channel, key}];
        if (l.type == "Note_on_c" && velocity > 0) {
            open.emplace_back(l.time, velocity);
            continue;
        }
        if (open.empty()) continue;
        const auto [start, v] = open.front();
        open.erase(open.begin());
        if (!kept) {
            notes.push_back({channel, key, static_cast<int>(start), static_cast<int>(l.time - start), v});
            continue;
        }
        int k = key;
        while (k < 21) k += 12;
        while (k > 108) k -= 12;
        notes.push_back({channel, k, scale.clocks(start), std::max(1, scale.clocks(l.time - start)), v < 4 ? 4 : v & 0xFC});
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// The sounds each channel starts on: the first Program Change of every track on it. A
// channel without any may come back on program 0, the sound a MIDI channel starts with.
// Channel 10 is left out: a drum part sounds with the TS-10's drum patch, whatever kit the
// file names.
std::map<int, std::set<int>> startProgramsOf(const std::string& csvText, bool channelsWithoutOne) {
    std::map<int, std::set<int>> programs;
    std::set<std::pair<int, int>> seen;  // track, channel
    std::set<int> channels;
    for (const MidicsvLine& l : midicsvLines(csvText)) {
        const bool channelEvent = l.type.size() > 2 && l.type.compare(l.type.size() - 2, 2, "_c") == 0;
        if (!channelEvent || l.number(0) == 9) continue;
        channels.insert(l.number(0));
        if (l.type == "Program_c" && seen.insert({l.track, l.number(0)}).second) programs[l.number(0)].insert(l.number(1));
    }
    if (channelsWithoutOne)
        for (int c : channels) programs.emplace(c, std::set<int>{0});
    return programs;
}

// The tempo a file starts with, in quarter notes a minute.
int startTempoOf(const std::string& csvText) {
    int64_t time = -1;
    int microseconds = 500000;
    for (const MidicsvLine& l : midicsvLines(csvText))
        if (l.type == "Tempo" && (time < 0 || l.time < time)) {
            time = l.time;
            microseconds = l.number(0);
        }
    return static_cast<int>(std::lround(60e6 / microseconds));
}

// A song as csvmidi text, its times in quarter notes: the tempo track, a melody (program 5,
// a triplet, a note tied over the bar, a chord), a bass (program 33) and drums on channel 10.
// `ticksPerQuarter` gives the ticks; `division` is the header's (an SMPTE one among them).
std::string csvSong(int division, double ticksPerQuarter) {
    struct Event { double at; std::string text; };
    const auto t = [ticksPerQuarter](double quarters) { return std::to_string(std::llround(quarters * ticksPerQuarter)); };
    const auto track = [&t](int n, const std::vector<Event>& events, double end) {
        std::string text = std::to_string(n) + ", 0, Start_track\n";
        for (const Event& e : events) text += std::to_string(n) + ", " + t(e.at) + ", " + e.text + "\n";
        return text + std::to_string(n) + ", " + t(end) + ", End_track\n";
    };
    const auto notes = [](int channel, const std::vector<std::vector<double>>& specs) {
        std::vector<std::pair<double, std::string>> list;
        for (const auto& s : specs) {
            const std::string key = std::to_string(channel) + ", " + std::to_string(static_cast<int>(s[0]));
            list.emplace_back(s[1], "Note_on_c, " + key + ", " + std::to_string(static_cast<int>(s[3])));
            list.emplace_back(s[1] + s[2], "Note_off_c, " + key + ", 0");
        }
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Event> events;
        for (const auto& [at, text] : list) events.push_back({at, text});
        return events;
    };
    std::vector<Event> melody = notes(0, {{60, 0, 1, 100}, {62, 1, 1.0 / 3, 90}, {64, 4.0 / 3, 1.0 / 3, 80},
                                          {65, 5.0 / 3, 1.0 / 3, 70}, {67, 2, 3, 127}, {60, 5, 3, 3},
                                          {64, 5, 3, 64}, {67, 5, 3, 65}});
    melody.insert(melody.begin(), {0, "Program_c, 0, 5"});
    std::vector<Event> bass = notes(1, {{36, 0, 2, 100}, {43, 2, 2, 96}, {36, 4, 4, 90}});
    bass.insert(bass.begin(), {0, "Program_c, 1, 33"});
    const std::vector<Event> drums = notes(9, {{36, 0, 0.25, 120}, {42, 0, 0.25, 70}, {38, 1, 0.25, 110},
                                               {42, 1.5, 0.25, 70}, {49, 4, 1, 100}});
    return "0, 0, Header, 1, 4, " + std::to_string(division) + "\n" +
           track(1, {{0, "Tempo, 500000"}, {0, "Time_signature, 4, 2, 24, 8"}}, 8) + track(2, melody, 8) +
           track(3, bass, 8) + track(4, drums, 8) + "0, 0, End_of_file\n";
}

struct OutsideFile {
    const char* name;     // the stem of the files
    const char* tool;     // the program that makes the MIDI file of `text`
    std::string text;     // an ABC tune or a CSV text
    int parts;            // the parts `ts10conv tracks` prints
    std::vector<std::string> listed;  // texts the listing of the MIDI file shows
    std::string warnings;             // what to-ts10 says, one line each, without its prefix
};

const std::vector<OutsideFile>& outsideFiles() {
    static const std::vector<OutsideFile> files = {
        // Three voices with their programs, drums on channel 10, triplets, ties, a chord,
        // repeats and lyrics in UTF-8. abc2midi writes the tempo at tick 1, which is the
        // sequence's start: nothing is dropped.
        {"cafe", "abc2midi", R"(X:1
T:Café au lait
M:4/4
L:1/8
Q:1/4=100
K:G
V:1 name="Flute"
%%MIDI program 73
|: G2 AB c2 BA | (3GAB (3cde d4- | d2 B2 [GBd]4 :|
w: Ca-fé au lait, ça va bien, é-té là
V:2 name="Bass"
%%MIDI program 33
|: G,,4 D,4 | G,,4 D,4 | G,,8 :|
V:3 name="Drums"
%%MIDI channel 10
|: C,2 ^F,2 D,2 ^F,2 | C,2 ^F,2 D,2 ^F,2 | C,8 :|
)",
         3, {"Seq/Track Name:  Café au lait", "Text: /Ca", "Text:  ça", "Ch10  Note On:  C3"}, ""},
        // Tempo and meter changes and chord symbols, whose accompaniment abc2midi plays on
        // channels 2 and 3 of a track of its own; dynamics and a grace note.
        {"changes", "abc2midi", R"(X:2
T:Tempo and meter
M:3/4
L:1/8
Q:1/4=90
K:Dm
%%MIDI program 40
"Dm"A2 d2 f2 | "A7"e2 ^c2 A2 | [M:2/4] "Dm"d4 | [M:6/8][Q:3/8=60] dfa agf | e3- e2 z |
[Q:1/4=140][M:4/4] !f! (3ABc (3def a4 | !p! {g}f2 e2 d4 |]
)",
         3, {"Time Signature   6/8", "Set Tempo        140"},
         "1 Tempo change dropped: the sequence keeps Tempo 90\n"
         "Time Signature changes dropped: the sequence keeps TimeSig: 4/4\n"},
        // abc2midi puts the controls of the header into the tempo track too, and the chord
        // accompaniment of channel 1 (without a program of its own) beside the melody's; the
        // accompaniment's own volume and pan on channel 1, a part without notes, stay out.
        {"creme", "abc2midi", R"(X:5
T:Crème brûlée
M:6/8
L:1/8
Q:3/8=80
K:Bb
%%MIDI program 1 20
%%MIDI control 7 90
%%MIDI control 10 30
B | "Bb"d2 B "F7"c2 A | "Bb"B3- B2 F | {ef}d>cB "Eb"G2 E | "F"F6- | F3 z2 |
w: Crè-me brû-lée, dé-jà vu, ça ~ ir-ri-te
%%MIDI program 1 71
~g2 f .e2 d | !trill!c3 !fermata!B3 | [B,DF]6 |]
)",
         4, {"Seq/Track Name:  Crème brûlée", "Text:  brû", "Ch 1  Prog Change    71"},
         "Left out: Track 1, the tempo track, 2 other events\n"
         "Left out: Part 3 (Track 3 ch 1), 0 notes, 2 other events\n"},
        // Keys below A0 and above C8, a note tied over three bars, two voices on one channel.
        {"range", "abc2midi", R"(X:4
T:Range and ties
M:4/4
L:1/16
Q:1/4=60
K:C
V:1
%%MIDI program 0
C,,,,4 C,,,4 c''''4 b''4 | A,,,,16- | A,,,,16 | [C,E,G,c]16 |
V:2
%%MIDI program 48
%%MIDI channel 3
z4 G8 G4- | G16- | G16- | G16 |
V:3
%%MIDI program 49
%%MIDI channel 3
c16 | z16 | e16 | z16 |
)",
         3, {"Ch 1  Note On:  C0"}, "2 Notes outside A0 to C8 moved by octaves into the TS-10's keys\n"},
        // One format 0 track on three channels, under running status: system exclusive, texts,
        // a key signature, pitch bend, pressure, a pedal, an expression, a note of velocity 1
        // as long as one tick, and a tempo change.
        {"dense", "csvmidi", R"(0, 0, Header, 0, 1, 96
1, 0, Start_track
1, 0, Title_t, "Dense"
1, 0, Copyright_t, "(c) nobody"
1, 0, Key_signature, -3, "minor"
1, 0, Time_signature, 3, 2, 24, 8
1, 0, Tempo, 400000
1, 0, System_exclusive, 5, 126, 127, 9, 1, 247
1, 0, Program_c, 0, 19
1, 0, Program_c, 1, 70
1, 0, Control_c, 0, 7, 100
1, 0, Control_c, 1, 10, 20
1, 0, Note_on_c, 0, 60, 90
1, 0, Note_on_c, 0, 64, 90
1, 0, Note_on_c, 1, 48, 80
1, 0, Note_on_c, 9, 35, 127
1, 1, Pitch_bend_c, 1, 9000
1, 4, Pitch_bend_c, 1, 8192
1, 10, Note_off_c, 9, 35, 0
1, 24, Note_on_c, 9, 42, 60
1, 30, Channel_aftertouch_c, 0, 50
1, 34, Poly_aftertouch_c, 0, 60, 40
1, 36, Note_off_c, 9, 42, 64
1, 48, Lyric_t, "Café"
1, 48, Marker_t, "Verse"
1, 50, Control_c, 0, 64, 127
1, 60, Control_c, 1, 11, 80
1, 90, Control_c, 0, 64, 0
1, 96, Note_off_c, 0, 60, 0
1, 96, Note_off_c, 0, 64, 0
1, 100, Sequencer_specific, 3, 0, 0, 65
1, 120, Note_on_c, 0, 67, 1
1, 121, Note_on_c, 0, 67, 0
1, 190, Note_off_c, 1, 48, 0
1, 200, Tempo, 300000
1, 288, End_track
0, 0, End_of_file
)",
         3, {"Lyric:           Café", "Marker Pointer:  Verse", "Key Signature    Eb minor", "System Exclusive Msg",
             "Ch 2  Pitch Wheel    40   70"},
         "1 Tempo change dropped: the sequence keeps Tempo 150\n"
         "1 Lyric and 1 System Exclusive message dropped: a sequence holds none\n"
         "1 Controller event dropped (no TS-10 counterpart): 11\n"},
        // One song at unusual divisions: a tick a quarter note, 384, 960, and SMPTE timing
        // (25 frames of 40 ticks, and 29.97 drop-frame of 100 ticks).
        {"div1", "csvmidi", csvSong(1, 1), 3, {}, ""},
        {"div384", "csvmidi", csvSong(384, 384), 3, {}, ""},
        {"div960", "csvmidi", csvSong(960, 960), 3, {}, ""},
        {"smpte25", "csvmidi", csvSong(0xE728, 500), 3, {}, ""},
        {"smpte29", "csvmidi", csvSong(0xE364, 30000.0 / 1001 * 100 / 2), 3, {}, ""},
    };
    return files;
}

// The one file of a directory with the extension.
std::string onlyFileWith(const TempDir& dir, const std::string& folder, const std::string& extension) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path(folder)))
        if (entry.path().extension() == extension) found.push_back(entry.path().filename().string());
    EXPECT_EQ(found.size(), 1u) << folder << " holds " << found.size() << " files " << extension;
    return found.empty() ? "" : folder + "/" + found.front();
}

// Makes the MIDI file of one case in in/.
void makeMidiFile(const TempDir& dir, const OutsideFile& f) {
    const bool abc = f.tool == std::string("abc2midi");
    const std::string stem = "in/" + std::string(f.name);
    dir.write(stem + (abc ? ".abc" : ".csv"), f.text);
    const std::string source = dir.path(stem + (abc ? ".abc" : ".csv"));
    if (abc) abc2midi(source, dir.path(stem + ".mid"));
    else csvmidi(source, dir.path(stem + ".mid"));
}

TEST(OutsideFilesTest, EveryPathKeepsWhatTheSequenceHoldsAndSaysWhatItDoesNot) {
    for (const OutsideFile& f : outsideFiles()) {
        SCOPED_TRACE(f.name);
        TempDir dir;
        for (const char* sub : {"in", "ts10", "back"}) std::filesystem::create_directory(dir.path(sub));
        makeMidiFile(dir, f);
        const std::string midi = "in/" + std::string(f.name) + ".mid";
        const std::string source = midicsvOf(dir.path(midi));

        const ProcessRun tracks = runTs10conv(dir.path(), {"tracks", midi});
        EXPECT_EQ(tracks.status, 0) << tracks.err;
        EXPECT_EQ(std::count(tracks.out.begin(), tracks.out.end(), '\n'), f.parts + 1) << tracks.out;

        const ProcessRun list = runTs10conv(dir.path(), {"list", midi});
        EXPECT_EQ(list.status, 0) << list.err;
        for (const std::string& text : f.listed) EXPECT_NE(list.out.find(text), std::string::npos) << text;

        const ProcessRun toTs10 = runTs10conv(dir.path(), {"to-ts10", midi, "-o", "ts10"});
        EXPECT_EQ(toTs10.status, 0) << toTs10.err;
        std::string said;
        std::istringstream lines(f.warnings);
        for (std::string line; std::getline(lines, line);) said += "ts10conv: " + midi + ": " + line + "\n";
        EXPECT_EQ(toTs10.err, said);
        const std::string eft = onlyFileWith(dir, "ts10", ".EFT");
        if (eft.empty()) continue;
        const ProcessRun listTs10 = runTs10conv(dir.path(), {"list", eft});
        EXPECT_EQ(listTs10.status, 0) << listTs10.err;

        const ProcessRun toMidi = runTs10conv(dir.path(), {"to-midi", eft, "-o", "back"});
        EXPECT_EQ(toMidi.status, 0) << toMidi.err;
        const std::string back = onlyFileWith(dir, "back", ".Mid");
        if (back.empty()) continue;
        EXPECT_TRUE(wellFormedMidiFile(dir.path(back)));
        const ProcessRun listBack = runTs10conv(dir.path(), {"list", back});
        EXPECT_EQ(listBack.status, 0) << listBack.err;

        const std::string csv = midicsvOf(dir.path(back));
        EXPECT_EQ(notesOf(csv, false), notesOf(source, true));
        EXPECT_EQ(startProgramsOf(csv, false), startProgramsOf(source, true));
        EXPECT_EQ(startTempoOf(csv), startTempoOf(source));
    }
}

// What the design does not convert is refused with the reason, by every command.
TEST(OutsideFilesTest, AFormat2FileIsRefusedByEveryCommandWithItsReason) {
    TempDir dir;
    dir.write("patterns.csv", "0, 0, Header, 2, 1, 96\n1, 0, Start_track\n1, 0, Note_on_c, 0, 60, 100\n"
                              "1, 96, Note_off_c, 0, 60, 0\n1, 96, End_track\n0, 0, End_of_file\n");
    csvmidi(dir.path("patterns.csv"), dir.path("patterns.mid"));
    for (const char* command : {"tracks", "list", "to-ts10"}) {
        const ProcessRun run = runTs10conv(dir.path(), {command, "patterns.mid"});
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_NE(run.err.find("ts10conv: patterns.mid: "), std::string::npos) << command << ": " << run.err;
        EXPECT_NE(run.err.find("format 2 is not"), std::string::npos) << command << ": " << run.err;
    }
    EXPECT_FALSE(dir.exists("PATTERNS.EFT"));
}

}  // namespace
