/*
 * Pulls a track's settings out of its packed window by masks and shifts, with no state kept
 * between calls. Several bytes carry two or more fields, so each mask must stay clear of its
 * neighbours' bits.
 */
#include "tsfile/track_params.h"

namespace {

uint8_t topBit(uint8_t b, int to) { return static_cast<uint8_t>(((b >> 7) & 1) << to); }

}  // namespace

TrackParams unpackTrackParams(const uint8_t* w) {
    TrackParams p;
    p.volume = w[2] & 0x7F;
    p.midiChannel = w[16] & 0x0F;
    p.midiStatus = w[17] & 0x07;
    p.externalController = w[3] & 0x7F;
    p.transpose = w[1];
    p.detune = w[0];
    p.rangeLow = w[4] & 0x7F;
    p.rangeHigh = w[5] & 0x7F;
    p.velocityLow = w[6] & 0x7F;
    p.velocityHigh = w[7] & 0x7F;
    // The high four bits of byte 16, doubled and raised by 48, give even values from 48 to 78.
    // With 0xA3 the channel is 3 and this is 20 + 48 = 68.
    p.velocitySense = static_cast<uint8_t>(((w[16] >> 3) & 0x1E) + 48);
    p.patchSelect = w[18] & 0x07;
    p.pedal = w[18] >> 6;
    p.midiProgram = w[8] & 0x7F;
    p.midiBank = w[9] & 0x7F;
    p.pressure = (w[18] >> 4) & 0x03;
    p.attack = w[11];
    p.release = w[12];
    p.brightness = w[13];
    p.timbre = w[14] & 0x7F;
    p.rate = w[15];
    p.pan = w[10];
    p.effectBus = (w[17] >> 4) & 0x07;
    // The switches live in the top bits of bytes whose low seven bits hold other settings.
    p.switches = static_cast<uint8_t>(topBit(w[5], 0) | topBit(w[19], 1) | topBit(w[7], 2) |
                                      topBit(w[6], 3) | topBit(w[3], 4) | topBit(w[4], 5) |
                                      topBit(w[2], 6) | topBit(w[9], 7));
    p.program = w[20];
    p.bank = w[19] & 0x7F;
    return p;
}
