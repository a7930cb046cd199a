/*
 * Checks the small formatters that turn single numbers, masks and bytes into display text. The
 * tests need no setup and don't depend on each other. Much of what they pin down is field width,
 * so padding blanks in the expected strings matter.
 */
#include "tsfile/ts10_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Octave numbers change at C, not at A: (key + 9) / 12 is the octave and the remainder counts
// semitones from C, so 39 gives 48 / 12 = 4 and C4. From 201 the text is the key in hex with an h.
TEST(Ts10Text, KeyNumberNames) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "A0 "}, {1, "A#0"}, {2, "B0 "}, {3, "C1 "}, {11, "G#1"}, {39, "C4 "},
        {87, "C8 "}, {200, "F17"}, {201, "C9h"}, {255, "FFh"},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(keyNumberName(static_cast<uint8_t>(key)), name) << key;
}

// Bit 0 is the leftmost track and bit 11 the rightmost. The second argument gives the character
// for a set bit, then the one for a clear bit.
TEST(Ts10Text, TrackMasks) {
    EXPECT_EQ(trackMaskText(0x0801, "M-"), "M----- -----M");
    EXPECT_EQ(trackMaskText(0x0000, "T-"), "------ ------");
    EXPECT_EQ(trackMaskText(0x0FFF, "T-"), "TTTTTT TTTTTT");
    EXPECT_EQ(trackMaskText(0xF040, "M-"), "------ M-----");  // bits 12..15 are no tracks
}

// Octaves, then semitones, split by division that rounds toward zero, with the sign on both parts:
// -16 is -12 - 4, and -5 keeps its minus even on the zero octave.
TEST(Ts10Text, StepTranspositions) {
    EXPECT_EQ(stepTransposeText(14), "+1 +02");
    EXPECT_EQ(stepTransposeText(-5), "-0 -05");
    EXPECT_EQ(stepTransposeText(0), "+0 +00");
    EXPECT_EQ(stepTransposeText(-16), "-1 -04");
    EXPECT_EQ(stepTransposeText(15), "+1 +03");
}

// The denominator is passed as a power of two, so 3 gives 8. Play times are in seconds, and
// minutes run past 59 without turning into hours.
TEST(Ts10Text, TimeSignaturesAndPlayTimes) {
    EXPECT_EQ(timeSignatureText(4, 2), "TimeSig: 4/4");
    EXPECT_EQ(timeSignatureText(6, 3), "TimeSig: 6/8");
    EXPECT_EQ(timeSignatureText(1, 0), "TimeSig: 1/1");
    EXPECT_EQ(timeSignatureText(3, 5), "TimeSig: 3/32");
    EXPECT_EQ(timeSignatureText(7, 6), "TimeSig: 7/");  // 64 is not shown
    EXPECT_EQ(playTimeText(0), "0:00");
    EXPECT_EQ(playTimeText(65), "1:05");
    EXPECT_EQ(playTimeText(3600), "60:00");
}

TEST(Ts10Text, EffectNamesFromTheBitReversedByte) {
    EXPECT_EQ(effectName(0x00), "LARGE.HALL.REVRB");
    EXPECT_EQ(effectName(0x40), "ROOM.REVERB.1   ");  // reversed 0x02, effect 1
    EXPECT_EQ(effectName(0x20), "DYNAMIC.REVERB  ");  // reversed 0x04, effect 2
    EXPECT_EQ(effectName(0x60), "8-VOICE.CHORUS.1");  // reversed 0x06, effect 3
    EXPECT_EQ(effectName(0x2C), "PLATE.REVERB    ");  // reversed 0x34, effect 26
    EXPECT_EQ(effectName(0xAC), "PLATE.REVERB    ");  // bit 7 becomes bit 0, shifted away
    EXPECT_EQ(effectName(0x0C), "LPF+DIST+CHO+REV");  // reversed 0x30, effect 24
    EXPECT_EQ(effectName(0x6C), "????????????????");  // reversed 0x36, effect 27
    EXPECT_EQ(effectName(0x01), "????????????????");  // reversed 0x80, effect 64
}

// The width is a minimum: short numbers are padded on the left, while 12345 overflows a field of
// three uncut.
TEST(Ts10Text, NumbersAndHexBytes) {
    EXPECT_EQ(numberText(7, 3), "  7");
    EXPECT_EQ(numberText(-7, 3), " -7");
    EXPECT_EQ(numberText(12345, 3), "12345");
    EXPECT_EQ(numberText(5), "5");
    EXPECT_EQ(twoDigits(3), "03");
    EXPECT_EQ(hexByte(10), "0A");
    EXPECT_EQ(hexByte(0xF0), "F0");
}

}  // namespace
