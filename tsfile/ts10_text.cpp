/*
 * Formats single values as short texts and keeps no state, so calls need no order. Many results
 * are padded to a fixed width so that listing columns line up, and values outside a name table get
 * a number, a filler or an empty part instead of an index past its end.
 */
#include "tsfile/ts10_text.h"

#include <array>
#include <cstdlib>

std::string numberText(int64_t value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string hexByte(uint8_t b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[b >> 4], kDigits[b & 0x0F]};
}

// The names start at A, but octave numbers change at C, hence the 9 added before dividing: key 2
// is B0, key 3 is C1. Two-character names get a blank to match the width of sharps.
std::string keyNumberName(uint8_t key) {
    static constexpr std::array<const char*, 12> kNames = {"A",  "A#", "B", "C",  "C#", "D",
                                                           "D#", "E",  "F", "F#", "G",  "G#"};
    if (key > 200) return hexByte(key) + "h";
    std::string name = std::string(kNames[key % 12]) + std::to_string((key + 9) / 12);
    if (name.size() == 2) name += ' ';
    return name;
}

std::string trackMaskText(uint16_t mask, const char letters[2]) {
    std::string text;
    for (int bit = 0; bit < 12; ++bit) {
        if (bit == 6) text += ' ';
        text += (mask >> bit) & 1 ? letters[0] : letters[1];
    }
    return text;
}

// The sign is split off first because -5 / 12 is 0 and would lose its minus.
std::string stepTransposeText(int semitones) {
    const char sign = semitones < 0 ? '-' : '+';
    const int magnitude = std::abs(semitones);
    return std::string(1, sign) + std::to_string(magnitude / 12) + " " + sign +
           twoDigits(magnitude % 12);
}

// The code is the power of two of the denominator, so 3 gives "8"; a code above 5 leaves nothing
// after the slash.
std::string timeSignatureText(uint8_t numerator, uint8_t denominatorCode) {
    static constexpr std::array<const char*, 6> kDenominators = {"1", "2", "4", "8", "16", "32"};
    const char* denominator = denominatorCode < kDenominators.size()
                                  ? kDenominators[denominatorCode] : "";
    return "TimeSig: " + std::to_string(numerator) + "/" + denominator;
}

std::string patchSelectText(uint8_t value) {
    switch (value) {
        case 0: return "OO (None) ";
        case 32: return "O* (Right)";
        case 64: return "*O (Left) ";
        case 127: return "** (Both) ";
        default: return numberText(value, 3);
    }
}

// Minutes are not carried into hours: 3725 seconds is "62:05".
std::string playTimeText(int32_t seconds) {
    return std::to_string(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::string effectName(uint8_t storedByte) {
    static constexpr std::array<const char*, 27> kEffects = {
        "LARGE.HALL.REVRB", "ROOM.REVERB.1   ", "DYNAMIC.REVERB  ", "8-VOICE.CHORUS.1",
        "CHORUS+REVERB.1 ", "FLANGER+REVERB.1", "SMALL.HALL.REVRB", "ROOM.REVERB.2   ",
        "CHORUS+REVERB.2 ", "FLANGER+REVERB.2", "DELAY+REVERB.1  ", "DELAY+REVERB.2  ",
        "FLANGE+DLY+REV.1", "FLANGE+DLY+REV.2", "ROTO-SPKR+DELAY ", "CONCERT REVERB  ",
        "WARM CHAMBER    ", "GATED+ROOM.VERBS", "DIRTY-ROTO+DELAY", "DYNAMIC.HALL    ",
        "8-VOICE.CHORUS.2", "DLY+FLANGE+HALL ", "DIST+CHORUS+REVB", "PHASER+REVERB   ",
        "LPF+DIST+CHO+REV", "WARM.HALL.REVERB", "PLATE.REVERB    "};
    // The instrument stores the effect number with its bits in reverse order, shifted left.
    uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit)
        if ((storedByte >> bit) & 1) reversed = static_cast<uint8_t>(reversed | (0x80 >> bit));
    // The shift drops what was bit 7 of the stored byte. A stored 0x60 reverses to 0x06 and
    // becomes effect 3; numbers past the table give a filler of the same 16 characters.
    const unsigned effect = (reversed >> 1) & 0x7F;
    return effect < kEffects.size() ? kEffects[effect] : "????????????????";
}
