/*
 * Builds the sample inputs for tests: a TS-10 file with two sequences and a song, two kinds of
 * MIDI file, and the text of a settings file. The functions share no state, and each call returns
 * a new builder or string that the caller may change further.
 */
#include "support/cli_samples.h"

#include <algorithm>

using namespace ts10;

namespace {

// MIDI channel, program and volume of TS-10 track t.
SequenceEntry& trackSetup(SequenceEntry& entry, int t, uint8_t channel, uint8_t program, uint8_t volume) {
    // Channels count from 0. The caller's entry is changed in place and returned for chaining.
    return entry.windowByte(t, 16, channel).windowByte(t, 8, program).windowByte(t, 2, volume);
}

}  // namespace

Ts10FileBuilder sampleSequenceFile() {
    SequenceEntry intro = SequenceEntry().name("INTRO").measures(2).tempo(100);
    trackSetup(intro, 1, 0, 5, 110);
    trackSetup(intro, 2, 1, 33, 90);
    // Track 1 strikes key 39 again at clock 96 while the first note, 192 clocks long, still
    // sounds, so both end at 192.
    const EventBlock introBlock =
        EventBlock()
            .track(0, TrackBuilder().longDelay(1).endOfTrack())
            .track(1, TrackBuilder().longDelay(1).note(39, 100, 192, 96).note(39, 90, 96, 96).note(43, 80, 96, 192)
                          .endOfTrack())
            .track(2, TrackBuilder().longDelay(1).event(kEvSustain, 127).note(27, 100, 384).longDelay(384).endOfTrack());
    SequenceEntry verse = SequenceEntry().name("VERSE").measures(1).meter(3, 2).tempo(140).mute(2);
    trackSetup(verse, 1, 0, 7, 100);
    // The delays of tracks 1 and 2 each add up to 288 clocks, three quarter notes of 96.
    const EventBlock verseBlock =
        EventBlock()
            .track(0, TrackBuilder().longDelay(1).endOfTrack())
            .track(1, TrackBuilder().longDelay(1).note(44, 100, 96, 96).note(46, 100, 96, 192).endOfTrack())
            .track(2, TrackBuilder().longDelay(1).note(32, 70, 288).longDelay(288).endOfTrack());
    // The first value of a step is the number of the entry it plays, so the sequences must stay in
    // entries 1 and 2.
    const EventBlock songBlock = EventBlock()
                                     .step({1, 0, 0, 0, 2})
                                     .step({2, 0, 1, 2, 1})
                                     .endOfSong();
    Ts10FileBuilder file = Ts10FileBuilder::thirty(0);
    file.headerText("TS-10 File:     SONGS      30 Sequences");
    file.entry(1, intro, introBlock)
        .entry(2, verse, verseBlock)
        .entry(3, SequenceEntry().name("$TUNE").songSteps(2).tempo(0), songBlock);
    return file;
}

SmfBuilder sampleMidiFile() {
    // The first argument of each event is a delta. The tracks therefore end at different times:
    // 768, 576 and 384 ticks.
    SmfBuilder smf;
    smf.format(1).division(96)
        .track().trackName(0, "Tune").tempo(0, 500000).timeSignature(0, 4, 2).text(0, 1, "two bars").endOfTrack(768)
        .track().trackName(0, "Lead").program(0, 0, 40).noteOn(0, 0, 60, 100).controller(48, 0, 7, 90)
        .noteOff(48, 0, 60).noteOn(0, 0, 64, 90).noteOff(96, 0, 64).pitchWheel(0, 0, 0, 64).endOfTrack(384)
        .track().trackName(0, "Drums").noteOn(0, 9, 38, 100).noteOff(10, 9, 38).noteOn(86, 9, 42, 80)
        .noteOff(10, 9, 42).endOfTrack(278);
    return smf;
}

SmfBuilder midiFileOfTracks(int count) {
    SmfBuilder smf;
    // This track without notes comes on top of count, so the file holds count + 1 tracks, each 384
    // ticks long. Keys rise from 48, which keeps them valid up to a count of 80.
    smf.format(1).track().endOfTrack(384);
    for (int t = 0; t < count; ++t)
        smf.track().noteOn(0, 0, static_cast<uint8_t>(48 + t), 64).noteOff(96, 0, static_cast<uint8_t>(48 + t)).endOfTrack(288);
    return smf;
}

std::string settingsFileText(const std::vector<int>& filtered, const std::vector<std::string>& directories) {
    std::string text;
    // All 20 lines are written whatever filtered holds; numbers outside 1 to 20 and duplicates in
    // it change nothing.
    for (int n = 1; n <= 20; ++n) {
        const bool filters = std::find(filtered.begin(), filtered.end(), n) != filtered.end();
        text += (filters ? "Filter " : "Allow ") + std::to_string(n) + "\r\n";
    }
    for (const std::string& line : directories) text += line + "\r\n";
    return text;
}
