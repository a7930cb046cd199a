#pragma once

// The setup of one TS-10 track (sound, MIDI channel and status, volume, pan, ranges,
// controller switches and the relative settings), unpacked from the 21-byte window that a
// sequence entry holds for each of its twelve tracks and a preset for each of its three.

#include <cstdint>

constexpr int kTrackWindowSize = 21;

// Bits of TrackParams::switches.
constexpr uint8_t kSwitchSustain = 0x01;
constexpr uint8_t kSwitchSostenuto = 0x02;
constexpr uint8_t kSwitchBend = 0x04;
constexpr uint8_t kSwitchMod = 0x08;
constexpr uint8_t kSwitchAllOff = 0x10;
constexpr uint8_t kSwitchReset = 0x20;

// Bit 7 of TrackParams::pan: the track plays in mono.
constexpr uint8_t kPanMono = 0x80;

struct TrackParams {
    uint8_t volume = 0;
    uint8_t midiChannel = 0;         // 0..15, shown + 1
    uint8_t midiStatus = 0;          // send/receive status, 0..7
    uint8_t externalController = 0;
    uint8_t transpose = 0;           // signed semitones
    uint8_t detune = 0;              // signed
    uint8_t rangeLow = 0;            // MIDI note numbers
    uint8_t rangeHigh = 0;
    uint8_t velocityLow = 0;
    uint8_t velocityHigh = 0;
    uint8_t velocitySense = 0;
    uint8_t patchSelect = 0;         // 0..7
    uint8_t pedal = 0;               // 0..3
    uint8_t midiProgram = 0;
    uint8_t midiBank = 0;
    uint8_t pressure = 0;            // 0..3
    uint8_t attack = 0;
    uint8_t release = 0;
    uint8_t brightness = 0;
    uint8_t timbre = 0;
    uint8_t rate = 0;
    uint8_t pan = 0;                 // pan in bits 0..6, kPanMono in bit 7
    uint8_t effectBus = 0;           // 0..7
    uint8_t switches = 0;            // kSwitch... bits
    uint8_t unused = 0;              // always 0
    uint8_t program = 0;
    uint8_t bank = 0;
};

// Fills a TrackParams from the 21 bytes at `window`.
TrackParams unpackTrackParams(const uint8_t* window);
