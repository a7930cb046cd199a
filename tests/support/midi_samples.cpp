/*
 * Builds sample MIDI files in which every track ends at clock 384.
 */
#include "support/midi_samples.h"

SmfBuilder songOfPianoAndDrums() {
    SmfBuilder smf;
    // Times are deltas: the piano's 48 + 48 + 288 makes 384, one 4/4 bar at 96 clocks a quarter.
    smf.format(1).division(96)
        .track().trackName(0, "Song").tempo(0, 500000).timeSignature(0, 4, 2).endOfTrack(384)
        .track().trackName(0, "Piano").program(0, 0, 40).noteOn(0, 0, 60, 64).program(48, 0, 41)
        .noteOff(48, 0, 60).endOfTrack(288)
        .track().trackName(0, "Drums").noteOn(0, 9, 38, 100).noteOff(10, 9, 38).endOfTrack(374);
    return smf;
}

SmfBuilder tracksOfMiddleC(int count) {
    SmfBuilder smf;
    smf.format(1).track().endOfTrack(384);
    for (int t = 0; t < count; ++t) smf.track().noteOn(0, 0, 60, 64).noteOff(96, 0, 60).endOfTrack(288);
    return smf;
}
