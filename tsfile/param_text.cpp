/*
 * Turns stored parameter bytes into the short texts of the parameter displays. Numeric bytes are
 * decoded as an offset from 64, a scaled signed level or signed semitones; code bytes pick an
 * entry from a small table through codeText. The functions keep no state, and their texts are
 * padded so that callers can line them up in columns.
 */
#include "tsfile/param_text.h"

#include "tsfile/ts10_format.h"
#include "tsfile/ts10_text.h"

// Neighbouring bytes can share a value (1 and 2 both give 1), so a shown level does not lead back
// to one stored byte.
const std::array<uint8_t, 128> kLevelScale = {
    0,  1,  1,  2,  3,  4,  4,  5,  6,  7,  8,  8,  9,  10, 11, 12, 12, 13, 14, 15, 15, 16,
    17, 18, 19, 19, 20, 21, 22, 22, 23, 24, 25, 26, 26, 27, 28, 29, 29, 30, 31, 32, 33, 33,
    34, 35, 36, 36, 37, 38, 39, 40, 40, 41, 42, 43, 44, 44, 45, 46, 47, 47, 48, 49, 50, 51,
    51, 52, 53, 54, 54, 55, 56, 57, 58, 58, 59, 60, 61, 62, 62, 63, 64, 65, 65, 66, 67, 68,
    69, 69, 70, 71, 72, 72, 73, 74, 75, 76, 76, 77, 78, 79, 79, 80, 81, 82, 83, 83, 84, 85,
    86, 86, 87, 88, 89, 90, 90, 91, 92, 93, 94, 94, 95, 96, 97, 97, 98, 99};

namespace {

const std::string kFourBlanks = "    ";

std::string signedTwoDigits(int v) { return (v < 0 ? "-" : "+") + twoDigits(v < 0 ? -v : v); }

// A code past the end of its table gives four blanks instead of an out-of-range read.
template <size_t N>
std::string codeText(const std::array<const char*, N>& texts, uint8_t code) {
    return code < N ? texts[code] : kFourBlanks;
}

}  // namespace

std::string signedOffsetText(uint8_t b) { return signedTwoDigits((b & 0x7F) - 64); }

// Bytes from 0x80 up are negative, and 256 - b is their magnitude: 0x81 gives 127 and so "-99".
// The remainder matters for 0x80 alone, whose magnitude 128 would lie past the table; it becomes
// index 0 and shows "+00".
std::string signedLevelText(uint8_t b) {
    const int value = (b & 0x80) == 0 ? kLevelScale[b] : -kLevelScale[(256 - b) % 128];
    return signedTwoDigits(value);
}

// The magnitude is split, not the signed value, so both parts carry the same sign: -13 has m = 13,
// which is 1 octave and 1 semitone. Working in int lets -128 be negated.
std::string octaveSemitoneText(uint8_t b) {
    const int v = static_cast<int8_t>(b);
    const char sign = v < 0 ? '-' : '+';
    const int m = v < 0 ? -v : v;
    return std::string(1, sign) + std::to_string(m / 12) + "  " + sign + twoDigits(m % 12);
}

std::string switchText(uint8_t switches, uint8_t mask) {
    return (switches & mask) != 0 ? "ON " : "Off";
}

std::string midiStatusText(uint8_t code) {
    static constexpr std::array<const char*, 7> kTexts = {
        "Snd/Rcv Midi", "Snd Midi    ", "Receive Midi", "Midi Off    ",
        "Voice Off   ", "Local Off   ", "Midi Loop   "};
    return codeText(kTexts, code);
}

std::string effectBusText(uint8_t code) {
    static constexpr std::array<const char*, 6> kTexts = {"VOICE", "FX1  ", "FX2  ",
                                                          "DRY  ", "AUX  ", "CTRL "};
    return codeText(kTexts, code);
}

std::string pedalText(uint8_t code) {
    static constexpr std::array<const char*, 3> kTexts = {"Off ", "Vol+", "Vol-"};
    return codeText(kTexts, code);
}

std::string pressureModeText(uint8_t code) {
    static constexpr std::array<const char*, 4> kTexts = {"NONE", "KEY ", "CHAN", "----"};
    return codeText(kTexts, code);
}

std::string patchSelectModeText(uint8_t code) {
    static constexpr std::array<const char*, 6> kTexts = {"LIVE", " 00 ", " 0* ",
                                                          " *0 ", " ** ", "HOLD"};
    return codeText(kTexts, code);
}

// Key numbers count from kLowestKeyNote, so that note is key 0. The test comes first because a
// lower note would wrap round to a large key number in the cast to uint8_t.
std::string rangeText(uint8_t midiNote) {
    if (midiNote < kLowestKeyNote) return numberText(midiNote, 3);
    return keyNumberName(static_cast<uint8_t>(midiNote - kLowestKeyNote));
}
