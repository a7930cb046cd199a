/*
 * Pins down how single parameter bytes become display text: signed offsets and levels, octave and
 * semitone pairs, code names, switches and key ranges. The functions are called with plain bytes
 * and return text, so the tests need no fixture, and they include codes beyond the named ones.
 */
#include "tsfile/param_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Bit 7 is ignored and 64 is the centre: 0xC0 keeps 64 and gives +00, 63 gives -01.
TEST(ParamText, SignedOffsets) {
    const std::vector<std::pair<uint8_t, std::string>> cases = {
        {64, "+00"}, {0, "-64"}, {127, "+63"}, {63, "-01"}, {65, "+01"}, {0xC0, "+00"},
    };
    for (const auto& [b, text] : cases) EXPECT_EQ(signedOffsetText(b), text) << int(b);
}

// The byte is signed and its size is scaled from 127 to 99: 0xC0 is -64 and becomes -50. 0x80 has
// no level bits left and reads +00.
TEST(ParamText, SignedLevels) {
    const std::vector<std::pair<uint8_t, std::string>> cases = {
        {1, "+01"}, {0xFF, "-01"}, {127, "+99"}, {0, "+00"}, {0x81, "-99"}, {0x80, "+00"},
        {64, "+50"}, {0xC0, "-50"},
    };
    for (const auto& [b, text] : cases) EXPECT_EQ(signedLevelText(b), text) << int(b);
}

// Division and remainder both round towards zero: -128 is -10 octaves and -8 semitones.
TEST(ParamText, OctavesAndSemitones) {
    EXPECT_EQ(octaveSemitoneText(14), "+1  +02");
    EXPECT_EQ(octaveSemitoneText(7), "+0  +07");
    EXPECT_EQ(octaveSemitoneText(static_cast<uint8_t>(-13)), "-1  -01");
    EXPECT_EQ(octaveSemitoneText(0), "+0  +00");
    EXPECT_EQ(octaveSemitoneText(0x80), "-10  -08");
}

TEST(ParamText, CodeTextsAndSwitches) {
    EXPECT_EQ(midiStatusText(0), "Snd/Rcv Midi");
    EXPECT_EQ(midiStatusText(6), "Midi Loop   ");
    EXPECT_EQ(midiStatusText(7), "    ");
    EXPECT_EQ(effectBusText(5), "CTRL ");
    EXPECT_EQ(effectBusText(6), "    ");
    EXPECT_EQ(pedalText(2), "Vol-");
    EXPECT_EQ(pedalText(3), "    ");
    EXPECT_EQ(pressureModeText(3), "----");
    EXPECT_EQ(patchSelectModeText(5), "HOLD");
    EXPECT_EQ(patchSelectModeText(6), "    ");
    EXPECT_EQ(switchText(0x21, 0x01), "ON ");
    EXPECT_EQ(switchText(0x21, 0x20), "ON ");
    EXPECT_EQ(switchText(0x21, 0x02), "Off");
}

TEST(ParamText, RangesByNoteNameOrNumber) {
    EXPECT_EQ(rangeText(21), "A0 ");
    EXPECT_EQ(rangeText(108), "C8 ");
    EXPECT_EQ(rangeText(127), "G9 ");
    EXPECT_EQ(rangeText(20), " 20");  // below A0 there is no name
    EXPECT_EQ(rangeText(0), "  0");
}

}  // namespace
