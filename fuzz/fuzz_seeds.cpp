// Writes the seed corpora of the fuzz targets, made with the test builders, one folder per
// target:   fuzz_seeds OUTPUT-FOLDER
// Each seed is a small file that reaches a different part of its reader: every event kind
// and chunk form of a MIDI file, every file type of the TS-10, full and short setup files.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "convert/drum_map.h"
#include "convert/map_file.h"
#include "convert/patch_map.h"
#include "convert/track_config.h"
#include "support/program_builder.h"
#include "support/smf_builder.h"
#include "support/ts10_builder.h"
#include "tsfile/ts10_format.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// main sets this before the first seed() call, and each path that seed() builds starts from it.
fs::path outputFolder;

// Makes the target's folder when it is missing, so targets can be seeded in any order. A second
// seed of the same target and name replaces the first. Binary mode keeps the bytes as they were
// built.
void seed(const std::string& target, const std::string& name, const Bytes& bytes) {
    const fs::path folder = outputFolder / target;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies the characters one for one, so the CR LF pairs of a settings text reach the file as they
// are.
void seed(const std::string& target, const std::string& name, const std::string& text) {
    seed(target, name, Bytes(text.begin(), text.end()));
}

// --- MIDI files, for every target that reads one --------------------------------------------

// The shape of a whole song as sequencers of the time wrote it, about 190 kB: a tempo track
// with tempo and meter changes and markers, then fifteen tracks of 1400 notes each, with
// their controllers, bends and a lyric now and then, track 10 on the drum channel. What a
// screen costs per line shows on a file like this one, so the listing and the scan have it
// among their seeds. The conversion target does without: every input it makes from such a
// seed is a whole song to convert twice and list back, and it is there to try many small
// damaged files a second.
SmfBuilder longSong() {
    constexpr int kTracks = 15;
    constexpr int kNotesPerTrack = 1400;
    SmfBuilder song;
    song.format(1).division(192).track().trackName(0, "Long Song").timeSignature(0, 4, 2).tempo(0, 500000);
    // At 192 ticks a quarter, 768 ticks are one 4/4 bar. Each eighth bar changes the tempo, from
    // 458000 microseconds a quarter at bar 8 to 514000 at bar 64. The markers stay 768 ticks apart
    // after the change to 3/4 at bar 32, so from there they no longer fall on each bar line.
    for (int bar = 1; bar <= 64; ++bar) {
        song.text(768, 0x06, "Bar " + std::to_string(bar));
        if (bar % 8 == 0) song.tempo(0, static_cast<uint32_t>(450000 + bar * 1000));
        if (bar == 32) song.timeSignature(0, 3, 2);
    }
    song.endOfTrack();
    // Track index and channel are the same number, 0 to 14, so index 9 lands on the drum channel.
    // The factors keep the data bytes below 128: the program reaches 14 * 8 = 112 and controller
    // 10 reaches 14 * 9 = 126.
    for (int t = 0; t < kTracks; ++t) {
        const uint8_t channel = static_cast<uint8_t>(t);
        song.track().runningStatus(true).trackName(0, "Part " + std::to_string(t + 1))
            .program(0, channel, static_cast<uint8_t>(t * 8)).controller(0, channel, 7, 100)
            .controller(0, channel, 10, static_cast<uint8_t>(t * 9));
        // Notes come in threes that last 320 ticks: 0 + 40, 48 + 40 and 48 + 144. Each note ends
        // before the next begins, and the events between Note On and Note Off have delta 0, so
        // they don't shift this rhythm.
        for (int n = 0; n < kNotesPerTrack; ++n) {
            // Keys stay within 28 to 99, and the velocity below within 30 to 126. The velocity
            // must not reach 0, because a Note On with velocity 0 counts as a Note Off.
            const uint8_t key = static_cast<uint8_t>(28 + (n * 5 + t * 3) % 72);
            song.noteOn(n % 3 == 0 ? 0 : 48, channel, key, static_cast<uint8_t>(30 + (n * 13) % 97));
            if (n % 12 == 0) song.controller(0, channel, 1, static_cast<uint8_t>(n % 128));
            // n is a multiple of 20 here, so the last argument moves between 48 and 76, on both
            // sides of the centre 64.
            if (n % 20 == 0) song.pitchWheel(0, channel, 0, static_cast<uint8_t>(48 + n % 32));
            // The pedal goes down at n = 0, 128, 256 ... and up at 64, 192 ... The last change, at
            // n = 1344, is an up, so no track ends with the pedal held.
            if (n % 64 == 0) song.controller(0, channel, 64, n % 128 == 0 ? 127 : 0);
            if (t == 0 && n % 50 == 0) song.text(0, 0x05, "la");
            song.noteOff(n % 3 == 2 ? 144 : 40, channel, key);
        }
        song.endOfTrack();
    }
    return song;
}

std::vector<std::pair<std::string, Bytes>> midiSeeds() {
    std::vector<std::pair<std::string, Bytes>> seeds;
    SmfBuilder everyEvent;
    // One format 0 track carries channels 0 and 9 together. Key 60 ends with a real Note Off and
    // key 64 with a Note On of velocity 0, so both ways of ending a note are read. Running status
    // leaves out repeated status bytes, which the meta and sysex events in between interrupt.
    everyEvent.format(0).division(96).runningStatus(true)
        .track().trackName(0, "Everything").text(0, 0x01, "text").text(0, 0x04, "Piano")
        .tempo(0, 500000).timeSignature(0, 3, 2).keySignature(0, -2, true)
        .controller(0, 0, 0, 1).controller(0, 0, 32, 0).program(0, 0, 5).controller(0, 0, 7, 100)
        .noteOn(0, 0, 60, 100).noteOn(24, 0, 64, 90).noteOff(72, 0, 60).noteOn(0, 0, 64, 0)
        .keyPressure(10, 0, 67, 20).channelPressure(10, 0, 30).pitchWheel(10, 0, 0, 64)
        .controller(5, 0, 64, 127).controller(5, 0, 64, 0).sysex(0, {0x43, 0x10, 0xF7})
        .sysexEscape(0, {0xF7}).meta(0, 0x7F, {1, 2, 3}).noteOn(0, 9, 36, 100).noteOn(0, 9, 42, 80)
        .noteOff(48, 9, 36).noteOff(0, 9, 42).endOfTrack(96);
    seeds.push_back({"every_event.mid", everyEvent.bytes()});

    SmfBuilder threeTracks;
    // Tempo and meter change inside a bar: 6/8 at 480 ticks a quarter makes bars of 1440 ticks,
    // while the tempo changes at 1920 and the meter at 3840. The drum notes get no Note Off, so
    // they are still open when their track ends 240 ticks after the last one.
    threeTracks.format(1).division(480)
        .track().trackName(0, "Tempo").tempo(0, 600000).timeSignature(0, 6, 3).tempo(1920, 400000)
        .timeSignature(1920, 2, 2).endOfTrack()
        .track().trackName(0, "Bass").program(0, 1, 33).noteOn(0, 1, 40, 100).noteOff(480, 1, 40)
        .noteOn(0, 1, 43, 100).noteOff(960, 1, 43).pitchWheel(0, 1, 0, 80).endOfTrack()
        .track().trackName(0, "Drums").noteOn(0, 9, 36, 127).noteOn(240, 9, 38, 100)
        .noteOn(240, 9, 36, 127).endOfTrack(240);
    seeds.push_back({"three_tracks.mid", threeTracks.bytes()});

    SmfBuilder displaced;
    // The header announces three tracks but only two are built. Loose bytes and a chunk of another
    // type stand between them, and the second track declares 100 bytes, far more than its events
    // take. A reader has to search for the tracks instead of trusting counts and lengths.
    displaced.format(1).division(96).trackCount(3)
        .track().tempo(0, 500000).endOfTrack().gapAfterTrack({0, 0, 0, 'x'})
        .foreignChunk("XFIH", {1, 2, 3, 4})
        .track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).trackLength(100).endOfTrack();
    seeds.push_back({"displaced_chunks.mid", displaced.bytes()});

    SmfBuilder cut;
    // The 30 bytes kept are the 14 of the header, the 8 of the track's chunk head and 8 of its
    // events, so the file stops before the Note Off. 0x0FFFFFFF is the largest delta a MIDI file
    // can express.
    cut.format(1).division(96).track().noteOn(0, 0, 60, 64).raw({0x40, 0x50}).delta(0x0FFFFFFF)
        .noteOff(0, 0, 60).endOfTrack().truncate(30);
    seeds.push_back({"cut_short.mid", cut.bytes()});

    SmfBuilder strayData;
    // The track opens with data bytes that no status precedes, then an undefined system status.
    // The raw bytes end after FF 2F, so the zero delta of the following meta event reads as the
    // length of an End of Track, with more events behind it. Those are a tempo of one byte instead
    // of three and an empty time signature instead of four bytes.
    strayData.format(0).division(1).track().raw({0x00, 0x3C, 0x40, 0x00, 0xF4, 0x00, 0xFF, 0x2F})
        .meta(0, 0x51, {0x07}).meta(0, 0x58, {}).endOfTrack();
    seeds.push_back({"stray_data.mid", strayData.bytes()});

    SmfBuilder manyTracks;
    manyTracks.format(1).division(192);
    // Channels run from 0 to 13, so one of these tracks is on the drum channel too.
    for (int t = 0; t < 14; ++t)
        manyTracks.track().program(0, static_cast<uint8_t>(t % 16), static_cast<uint8_t>(t * 9))
            .noteOn(0, static_cast<uint8_t>(t % 16), static_cast<uint8_t>(30 + t), 80)
            .noteOff(192, static_cast<uint8_t>(t % 16), static_cast<uint8_t>(30 + t)).endOfTrack();
    seeds.push_back({"fourteen_tracks.mid", manyTracks.bytes()});

    SmfBuilder formatTwo;
    // Both tracks hold nothing but their End of Track.
    formatTwo.format(2).division(96).track().endOfTrack().track().endOfTrack();
    seeds.push_back({"format_2.mid", formatTwo.bytes()});
    return seeds;
}

// --- TS-10 files ----------------------------------------------------------------------------

ts10::EventBlock sequenceBlock() {
    using namespace ts10;
    // The delays of track 0 add up to 1 + 767 = 768, the punch-out position in sequenceEntry().
    // Track 10 goes to the extremes: keys 0 and 87, velocities 127 and 1.
    return EventBlock()
        .track(0, TrackBuilder().longDelay(1).event(kEvTempoChange, 100).longDelay(767).endOfTrack())
        .track(1, TrackBuilder().longDelay(1).note(39, 100, 96, 96).note(43, 90, 2000, 10)
                      .event(kEvSustain, 127).event(kEvPitchBend, 64, 5).event(kEvPatchChange, 3, 0, 1)
                      .event(kEvModWheel, 20).overdub().endOfTrack())
        .track(10, TrackBuilder().longDelay(1).note(0, 127, 0).note(87, 1, 48, 48).event(88 + 30, 40)
                       .endOfTrack());
}

ts10::EventBlock songBlock() {
    using namespace ts10;
    // Two steps stand before the end mark, and ts10Seeds() writes songSteps(2) into the entry of
    // this block. Change both together.
    return EventBlock()
        .step({1, 0, 0, 0, 2})
        .step({2, 0x0002, 0x0001, -5, 1})
        .endOfSong()
        .track(0, TrackBuilder().longDelay(1).longDelay(383).endOfTrack())
        .track(3, TrackBuilder().longDelay(1).note(20, 80, 96).endOfTrack());
}

// Shared by the sequence files and by trackConfigBytes(), so a change here alters the setup seed
// as well.
ts10::SequenceEntry sequenceEntry(const std::string& name) {
    return ts10::SequenceEntry().name(name).measures(2).meter(3, 2).tempo(120).effect(0x40)
        .punchIn(384).punchOut(768).selectedTrack(1).layered({2, 3}).mute(4)
        .windowByte(1, 20, 5).windowByte(2, 0, 0x83);
}

std::vector<std::pair<std::string, Bytes>> ts10Seeds() {
    using namespace ts10;
    std::vector<std::pair<std::string, Bytes>> seeds;
    Ts10FileBuilder thirty = Ts10FileBuilder::thirty(16);  // with a bank of programs
    thirty.headerText("TS-10 File:     MIDISEQUENCE   30 Sequences ")
        .entry(1, sequenceEntry("INTRO"), sequenceBlock())
        .entry(2, sequenceEntry("VERSE"), sequenceBlock())
        .entry(3, SequenceEntry().name("$SONG").songSteps(2).tempo(5), songBlock())
        .programName(1, "GRAND PIANO");
    seeds.push_back({"thirty_sequences.eft", thirty.bytes()});

    Ts10FileBuilder sixty = Ts10FileBuilder::sixty(1);
    // Fills the first and the last place of the sixty and leaves those between empty.
    sixty.entry(1, sequenceEntry("ONE"), sequenceBlock()).entry(60, sequenceEntry("LAST"), sequenceBlock());
    seeds.push_back({"sixty_sequences.eft", sixty.bytes()});

    Ts10FileBuilder one = Ts10FileBuilder::oneSequence();
    one.entry(1, sequenceEntry("SINGLE"), sequenceBlock());
    seeds.push_back({"one_sequence.eft", one.bytes()});

    const Bytes piano = ProgramRecordBuilder().name("GRAND PIANO").effect(53).wave(1, 0, 19)
                            .delay(1, 300).envelope(2, 1, EnvelopeBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
                            .bytes();
    // The same program record goes into each file type. to_string() writes the type as a number,
    // which keeps the file names apart.
    for (uint8_t type : {kTypeOneProgram, kTypeSixPrograms, kTypeThirtyPrograms, kTypeSixtyPrograms,
                         kTypeHundredTwentyPrograms}) {
        Ts10FileBuilder programs = Ts10FileBuilder::programs(type);
        programs.program(1, piano);
        // A file of one program has no second place to name.
        if (type != kTypeOneProgram) programs.programName(2, "STRINGS");
        seeds.push_back({"programs_" + std::to_string(type) + ".eft", programs.bytes()});
    }

    Bytes preset(kPresetBytes, 0);
    // The cast wraps at 256, so an index of 51 gives 255 and 52 gives 260 - 256 = 4.
    for (size_t i = 0; i < preset.size(); ++i) preset[i] = static_cast<uint8_t>(i * 5);
    for (uint8_t type : {kTypeOnePreset, kTypeTenPresets, kTypeTwentyPresets}) {
        Ts10FileBuilder presets = Ts10FileBuilder::presets(type);
        presets.preset(0, preset);
        seeds.push_back({"presets_" + std::to_string(type) + ".eft", presets.bytes()});
    }

    Ts10FileBuilder damaged = Ts10FileBuilder::thirty(0);
    // Track 1 has no end mark and claims 0xFFFFFF as its length, track 2 points far outside the
    // file, and track 3 has a length word of 3. The cut comes after the entry is placed, because
    // it is measured from the finished size.
    damaged.entry(1, sequenceEntry("BROKEN"),
                  EventBlock().track(0, TrackBuilder().longDelay(1).endOfTrack())
                      .track(1, TrackBuilder().note(39, 100, 96).lengthWord(0xFFFFFF))
                      .pointer(2, 0xFFFFFFF0).lengthWord(3));
    damaged.truncate(damaged.bytes().size() - 100);
    seeds.push_back({"damaged_sequence.eft", damaged.bytes()});
    return seeds;
}

// --- Settings and setup files ---------------------------------------------------------------

std::string settingsText() {
    std::string text;
    // Multiples of three are filtered, which gives 6 "Filter" lines and 14 "Allow" lines.
    for (int n = 1; n <= 20; ++n) text += (n % 3 == 0 ? "Filter " : "Allow ") + std::to_string(n) + "\r\n";
    text += "\r\n\r\n.MID\r\nPF[FUZZ]\r\nDF[fuzz]\r\nDT[3]\r\ndc[10]\r\nCS+DV-RD+TD+MPMAP+\r\nCM\r\n";
    return text;
}

Bytes patchMapBytes() {
    // The map is shared state, so it is reset first and the seed doesn't depend on what ran
    // before.
    resetPatchMap();
    return patchMapFileBytes(descriptionRecord("General MIDI to the TS-10"));
}

Bytes drumMapBytes() {
    resetDrumMap();
    // The one difference from a freshly reset map. It stays in the shared map after the return.
    drumMap.entries[36] = 40;
    return drumMapFileBytes(descriptionRecord("Drums"));
}

Bytes trackConfigBytes() {
    Bytes bytes(kTrackConfigFileSize, 0);
    const ts10::SequenceEntry entry = sequenceEntry("SETUP");
    // Only the entry behind the file header is filled in; the rest of the file stays zero.
    std::copy(entry.bytes().begin(), entry.bytes().end(), bytes.begin() + kTs10HeaderSize);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTPUT-FOLDER\n");
        return 2;
    }
    // Has to come before the loops, since seed() reads it.
    outputFolder = argv[1];
    for (const auto& [name, bytes] : midiSeeds())
        for (const char* target : {"midi_listing_fuzz", "midi_scan_fuzz", "midi_to_ts10_fuzz", "view_fuzz"})
            seed(target, name, bytes);
    for (const char* target : {"midi_listing_fuzz", "midi_scan_fuzz"}) seed(target, "long_song.mid", longSong().bytes());
    for (const auto& [name, bytes] : ts10Seeds())
        for (const char* target : {"ts10_browser_fuzz", "ts10_to_midi_fuzz", "view_fuzz"}) seed(target, name, bytes);
    seed("settings_file_fuzz", "full.cfg", settingsText());
    // Sixty characters hold six whole lines (56 characters) and "Allo" of the seventh, so this
    // file also ends inside a word.
    seed("settings_file_fuzz", "filters_only.cfg", settingsText().substr(0, 60));
    seed("setup_files_fuzz", "patch_map.pat", patchMapBytes());
    seed("setup_files_fuzz", "drum_map.drm", drumMapBytes());
    seed("setup_files_fuzz", "tssetup.cfg", trackConfigBytes());
    Bytes shortPatch = patchMapBytes();
    // Drops what follows the patch table. The full file must be longer than this, or resize()
    // would pad it with zeros instead.
    shortPatch.resize(kPatchTableEnd);
    seed("setup_files_fuzz", "patch_map_without_drums.pat", shortPatch);
    return 0;
}
