/*
 * Checks the lookups that turn a wave class, a wave number or a program effect number into display
 * text. Each test compares the text for given numbers with the expected entry, or with the
 * placeholder for a number that has none, so the tests share no state and need no order. List ends
 * are probed on both sides, and two tests walk the number range and count the named entries, which
 * exposes a dropped or added one.
 */
#include "tsfile/sound_names.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The first and the last wave of every class that has a list; one number further is unknown.
struct WaveListEnds {
    uint8_t waveClass;
    // Index of the last entry, not a count: class 0 ends at 19 and so holds 20 waves. Over the
    // whole table these indexes plus one add up to the 253 that the counting test expects.
    uint8_t lastWave;
    const char* first;
    const char* last;
};

constexpr WaveListEnds kWaveListEnds[] = {
    {0, 19, "GND-PIANO", "SYNTH-VOX"},  {1, 24, "NYLON-GTR", "DULCIMER "},
    {2, 8, "TRUMPET  ", "TBONE-SEC"},   {3, 13, "SOPRN-SAX", "ACCORDION"},
    {4, 3, "CHOIR    ", "VOCAL-SYN"},   {5, 18, "EL-BASS-1", "ANABASS-4"},
    {6, 39, "ROOM-KICK", "SYN-DRUM3"},  {7, 10, "CLO-HAT-1", "SYNHAT-OP"},
    {8, 31, "CONGA-MT ", "RATTLE   "},  {9, 13, "VIBRAPHON", "ORCH-HIT "},
    {10, 7, "BIRD-SONG", "BELL-LOOP"},  {11, 37, "SINE-WAVE", "METL-WAVE"},
    {12, 10, "TUBULAR  ", "METL-LOOP"}, {13, 7, "BELL-XWV1", "XWAVE-Z  "},
};

TEST(SoundNames, EveryWaveListEndsWhereTheInstrumentsDoes) {
    for (const auto& list : kWaveListEnds) {
        SCOPED_TRACE(int(list.waveClass));
        EXPECT_EQ(waveName(list.waveClass, 0), list.first);
        EXPECT_EQ(waveName(list.waveClass, list.lastWave), list.last);
        EXPECT_EQ(waveName(list.waveClass, list.lastWave + 1), "UNDEFINED");
        EXPECT_EQ(waveName(list.waveClass, 255), "UNDEFINED");
    }
}

TEST(SoundNames, ThereAre253WavesOfNineCharacters) {
    int waves = 0;
    // Classes 14 and 15 stay out because they give a name for whatever number, so the loop below
    // would count 256 waves for each.
    for (uint8_t waveClass = 0; waveClass < 14; ++waveClass) {
        // The counter is an int because a byte would wrap from 255 to 0 and never reach 256.
        for (int wave = 0; wave < 256; ++wave) {
            const std::string name = waveName(waveClass, static_cast<uint8_t>(wave));
            // The placeholder is itself nine characters long, so it has to end the loop before the
            // length check and the count. A hole inside a list would also stop here and leave the
            // total short.
            if (name == "UNDEFINED") break;
            EXPECT_EQ(name.size(), 9u) << name;
            ++waves;
        }
    }
    EXPECT_EQ(waves, 253);
}

TEST(SoundNames, WaveListAndDrumMapClassesNameTheWaveWhateverItsNumber) {
    for (int wave : {0, 19, 200, 255}) {
        EXPECT_EQ(waveName(14, static_cast<uint8_t>(wave)), "WAVE-LIST");
        EXPECT_EQ(waveName(15, static_cast<uint8_t>(wave)), "DRUM-MAP ");
    }
}

TEST(SoundNames, WaveClassNamesAndTheirLimit) {
    EXPECT_EQ(waveClassName(0), "KEYBOARD ");
    EXPECT_EQ(waveClassName(8), "PERCUSION");
    EXPECT_EQ(waveClassName(13), "TRANSWAVE");
    EXPECT_EQ(waveClassName(14), "WAVE-LIST");
    EXPECT_EQ(waveClassName(15), "DRUM-MAP ");
    for (int waveClass : {16, 127, 255}) {
        EXPECT_EQ(waveClassName(static_cast<uint8_t>(waveClass)), "UNDEFINED");
        EXPECT_EQ(waveName(static_cast<uint8_t>(waveClass), 0), "UNDEFINED");
    }
}

TEST(SoundNames, ProgramEffectsByNumberWithTheirBlanks) {
    const std::pair<uint8_t, const char*> cases[] = {
        {0, "SMALL ROOM REVERB    "}, {3, "HALL REVERB 1"},         {12, "NONLINEAR REVERB 3   "},
        {14, "CHORUS + REVERB 1    "}, {44, "DDL+CHORUS+REV     "}, {50, "HALL REVERB 3"},
        {53, "DRY/BYPASSED       "},  {68, "ENV VCF+ROTOSPKR+REV "}, {80, "LARGE ROOM REVERB    "},
        {84, "EQ--CHORUS + REVERB  "}, {86, "DDL--CHORUS + REVRB 2"},
    };
    for (const auto& [effect, name] : cases) EXPECT_EQ(programEffectName(effect), name) << int(effect);
}

TEST(SoundNames, SeventyFourEffectsHaveNamesAndTheGapsAreQuestionMarks) {
    // Thirteen gaps lie below 87, which leaves 87 - 13 = 74 named effects.
    const std::set<int> gaps = {13, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 85};
    int named = 0;
    for (int effect = 0; effect < 256; ++effect) {
        const std::string name = programEffectName(static_cast<uint8_t>(effect));
        const bool unnamed = gaps.contains(effect) || effect >= 87;
        if (unnamed) {
            EXPECT_EQ(name, "????????????????") << effect;
        } else {
            // Names vary in length because their trailing blanks are part of the text: HALL REVERB
            // 1 has 13 characters, SMALL ROOM REVERB with its four blanks has 21.
            EXPECT_GE(name.size(), 13u) << effect;
            EXPECT_LE(name.size(), 21u) << effect;
            ++named;
        }
    }
    EXPECT_EQ(named, 74);
}

}  // namespace
