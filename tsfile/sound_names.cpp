/*
 * Turns wave class, wave and effect numbers into fixed display names by table lookup. A wave is
 * found in two steps: its class selects a span in kWaveLists, and its number then selects the name
 * in that span. Position in a table is the number itself, so inserting or reordering an entry
 * renames all that follow it. Numbers outside the tables get a placeholder text, so every byte
 * value has an answer, and the functions keep no state between calls.
 */
#include "tsfile/sound_names.h"

#include <array>
#include <span>

namespace {

// Nine characters long like the names it stands in for, so columns behind it keep their place.
const std::string kUndefined = "UNDEFINED";
// Sixteen characters, while effect names differ in length, so a caller that needs a fixed column
// has to pad the result itself.
const std::string kUnnamedEffect = "????????????????";

// Indexed by class in the same order as kWaveLists; the two must be changed together, or a class
// would be shown with another class's waves. The last two entries also serve as wave names,
// because their classes have no list.
constexpr std::array<const char*, kWaveClassCount> kWaveClassNames = {
    "KEYBOARD ", "STRINGS  ", "BRASSHORN", "WIND-REED", "VOCAL-SND", "BASS-SND ",
    "DRUM-SND ", "CYMBALS  ", "PERCUSION", "TUNEDPERC", "SNDEFFECT", "WAVEFORM ",
    "INHRMONIC", "TRANSWAVE", "WAVE-LIST", "DRUM-MAP "};

// Class 0. As in the other tables, the names are padded with blanks to nine characters. The stated
// size must equal the number of names: a surplus name does not compile, but a missing one leaves a
// null pointer at the end, which must not be turned into a std::string.
constexpr std::array<const char*, 20> kKeyboardWaves = {
    "GND-PIANO", "PNO-THUD ", "EL-PIANO1", "EL-PIANO2", "EL-PIANO3", "EL-PIANO4", "EL-PIANO5",
    "WURLIE-LO", "WURLIE-HI", "ROCK-ORGN", "JAZZ-ORGN", "ROTARYORG", "ORGAN-1  ", "PIPE-ORGN",
    "REED-ORGN", "CELESTE  ", "HARPSICRD", "SYNTH-PAD", "SYNTH-ANA", "SYNTH-VOX"};

constexpr std::array<const char*, 25> kStringWaves = {
    "NYLON-GTR", "STEEL-GTR", "GTR-VAR  ", "FRETNOISE", "NYLON-HRM", "ELEC-GTR1", "ELEC-GTR2",
    "ELEC-GTR3", "DIST-GTR ", "MUTE-GTR ", "GTR-HARM ", "HARP     ", "OCT-HARP ", "STRINGS  ",
    "PIZZ-SECT", "SOLOVIOLN", "SOLOCELLO", "SOLO-PIZZ", "TECHSTRNG", "GOTO     ", "BIWA     ",
    "SHAMISEN ", "SITAR    ", "BANJO    ", "DULCIMER "};

// Wave numbers count from 0, so class 2 with number 3 is "PICO-TRMP" and number 8 is the last
// name.
constexpr std::array<const char*, 9> kBrassWaves = {
    "TRUMPET  ", "FLUGELHRN", "MUTE-TRMP", "PICO-TRMP", "TROMBONE ",
    "TUBA     ", "TRUMP-SEC", "FRHRN-SEC", "TBONE-SEC"};

constexpr std::array<const char*, 14> kWindWaves = {
    "SOPRN-SAX", "SOPR-SAX2", "ALTO-SAX ", "TENOR-SAX", "CLARINET ", "OBOE     ", "OBOE-VAR ",
    "FLUTE    ", "FOLKFLUTE", "PANFLUTE ", "CHIFFLUTE", "SHAKU    ", "HARMONICA", "ACCORDION"};

// The shortest list: numbers 0 to 3 have names, and from 4 on waveName answers "UNDEFINED".
constexpr std::array<const char*, 4> kVocalWaves = {"CHOIR    ", "VOCAL-OOH", "VOCAL-AAH",
                                                    "VOCAL-SYN"};

constexpr std::array<const char*, 19> kBassWaves = {
    "EL-BASS-1", "EL-BASS-2", "EL-BASS-3", "SLAP-BASS", "PICK-BASS", "MUTE-BASS", "BASS-TAP ",
    "FRETLESS ", "BS-HARMS ", "AC-BASS  ", "BASS-THUD", "FM-BASS  ", "SYNBASS-1", "SYNBASS-2",
    "SYNBASS-3", "ANABASS-1", "ANABASS-2", "ANABASS-3", "ANABASS-4"};

// The longest list, with numbers 0 to 39. The bound is taken from the array's size through its
// span, so waveName needs no change when a list grows.
constexpr std::array<const char*, 40> kDrumWaves = {
    "ROOM-KICK", "REAL-KICK", "ROCK-KICK", "JAZZ-KICK", "FAT-KICK ", "R+B-KICK ", "KICK-1   ",
    "SYNKICK-1", "SYNKICK-2", "SYNKICK-3", "DANCE-KIK", "LOOP-KICK", "REALSNARE", "ROCKSNARE",
    "DEEPSNARE", "GATESNARE", "FUNKSNARE", "JAZZSNARE", "SNARE-ROL", "RIMSHOT-1", "RIMSHOT-2",
    "SIDESTK-1", "SIDESTK-2", "BRUSH-SCR", "BRUSH-TAP", "BRUSH-OPN", "BRUSH-HIT", "DANCE-SNR",
    "HIPHOP-SN", "SYNSNAR-1", "SYNSNAR-2", "SYNSNAR-3", "SYN-STICK", "DRY-TOM  ", "ROOM-TOM1",
    "ROOM-TOM2", "BRUSH-TOM", "SYN-DRUM1", "SYN-DRUM2", "SYN-DRUM3"};

constexpr std::array<const char*, 11> kCymbalWaves = {
    "CLO-HAT-1", "CLO-HAT-2", "OPN-HAT-1", "OPN-HAT-2", "PEDAL-HAT", "CRASH-CYM",
    "CHINA-CYM", "RIDE-CYM ", "RIDE-BELL", "SYNHAT-CL", "SYNHAT-OP"};

constexpr std::array<const char*, 32> kPercussionWaves = {
    "CONGA-MT ", "CONGA-SLP", "CONGA-HI ", "CONGA-LO ", "TIMBALI  ", "BONGO    ", "TABLA-SLP",
    "TABLA-HI ", "TABLA-LO ", "TAIKO    ", "SHAKER   ", "CABASA   ", "MARACAS  ", "HI-BLOCK ",
    "LO-BLOCK ", "CLAVE    ", "CASTANETS", "GUIRO    ", "CUICA    ", "VIBRASLAP", "COWBELL  ",
    "AGOGO-BEL", "TAMBORINE", "TAMB-LOOP", "TRIANGLE ", "METALPIPE", "WINDCHIME", "WNDCHIME2",
    "FNGR-SNAP", "SYN-CLAPS", "SYN-KISS ", "RATTLE   "};

constexpr std::array<const char*, 14> kTunedPercussionWaves = {
    "VIBRAPHON", "MARIMBA  ", "XYLOPHONE", "GLOCKEN  ", "TYMPANI  ", "TUNED-TOM", "TUNED-LOG",
    "STEEL-DRM", "KALIMBA  ", "GAM-BELL ", "DOORBELL ", "WHISTLE  ", "DANCE-HIT", "ORCH-HIT "};

constexpr std::array<const char*, 8> kSoundEffectWaves = {
    "BIRD-SONG", "APPLAUSE ", "TELEPHONE", "AN-OLD-45",
    "MACHINE  ", "CLICKER-1", "CLICKER-2", "BELL-LOOP"};

// Numbers 0 to 37; the number runs on across the rows, so "ORG-WAVE3", which starts the second
// row, is 7.
constexpr std::array<const char*, 38> kWaveformWaves = {
    "SINE-WAVE", "SQUARE-WV", "SAW-WAVE1", "SAW-WAVE2", "TRI-WAVE ", "ORG-WAVE1", "ORG-WAVE2",
    "ORG-WAVE3", "ORG-WAVE4", "ORG-WAVE5", "ORG-WAVE6", "CH-ORG-WV", "BEL-WAVE1", "BEL-WAVE2",
    "BEL-WAVE3", "BEL-WAVE4", "BEL-WAVE5", "BEL-WAVE6", "BEL-WAVE7", "DBL-REED ", "SNGL-REED",
    "CLAV-WAVE", "PAD-WAVE1", "PAD-WAVE2", "PAD-WAVE3", "PAD-WAVE4", "PAD-WAVE5", "PAD-WAVE6",
    "5THS-WAVE", "VOCAL-WV ", "DIGI-WAVE", "ANDROMEDA", "SYNKEY-WV", "ANA-WAVE1", "ANA-WAVE2",
    "ANA-WAVE3", "ANA-WAVE4", "METL-WAVE"};

constexpr std::array<const char*, 11> kInharmonicWaves = {
    "TUBULAR  ", "BIG-BELL ", "CRYSTAL  ", "SYNTHBELL", "NOISE    ", "AIR-LOOP ",
    "SPINNER-1", "SPINNER-2", "TEXTURE-1", "TEXTURE-2", "METL-LOOP"};

// Class 13, the last one with a list. A further class with waves would need its own entry in
// kWaveLists and a higher kWaveListClass, which is both the size of that table and the limit
// tested in waveName.
constexpr std::array<const char*, 8> kTranswaveWaves = {
    "BELL-XWV1", "BELL-XWV2", "RESONANCE", "XWAVE-EE ",
    "XWAVE-AY ", "XWAVE-AA ", "XWAVE-OH ", "XWAVE-Z  "};

// The wave lists of classes 0..13, by class.
const std::array<std::span<const char* const>, kWaveListClass> kWaveLists = {
    kKeyboardWaves, kStringWaves,     kBrassWaves,           kWindWaves,
    kVocalWaves,    kBassWaves,       kDrumWaves,            kCymbalWaves,
    kPercussionWaves, kTunedPercussionWaves, kSoundEffectWaves, kWaveformWaves,
    kInharmonicWaves, kTranswaveWaves};

// Effect numbers 0..86; the gaps (13, 69..79, 85) have no name.
constexpr int kEffectTableSize = 87;
// The null entries hold the places of numbers without a name and keep the later ones aligned:
// "LARGE ROOM REVERB" must stay at 80 and the last name at 86. Removing a null would shift each
// effect behind it. Blanks at the end of a name are part of the text and are handed to the caller.
constexpr std::array<const char*, kEffectTableSize> kProgramEffects = {
    "SMALL ROOM REVERB    ", "TIGHT AMBIENCE       ", "WIDE AMBIENCE        ",
    "HALL REVERB 1",         "HALL REVERB 2",         "SMALL PLATE REVERB   ",
    "LARGE PLATE REVERB 1 ", "REVERSE REVERB 1     ", "REVERSE REVERB 2     ",
    "GATED REVERB         ", "NONLINEAR REVERB 1   ", "NONLINEAR REVERB 2   ",
    "NONLINEAR REVERB 3   ", nullptr,                 "CHORUS + REVERB 1    ",
    "FLANGER + REVERB     ", "PHASER + REVERB      ", "DISTORT + CHORUS--REV",
    "STEREO DELAY + DELAY ", "MULTITAP DELAY       ", "EQ--STEREO DELAY LFO ",
    "VCF--DISTORTION--VCF ", "GUITAR AMP 1         ", "GUITAR AMP 2         ",
    "GUITAR AMP 3         ", "FLNG--CMP--DIST + REV", "WAH--DISTORTION + REV",
    "SPEAKER CABINET      ", "TUNABLE SPEAKER      ", "EQ--CHORUS + EQ--DDL ",
    "EQ--VIBRATO + DELAY  ", "EQ--FLANGER + DELAY  ", "EQ--TREMOLO + DELAY  ",
    "PHASER + DELAY       ", "EIGHT VOICE CHORUS   ", "PITCH SHIFTER        ",
    "PITCH SHIFTER + DELAY", "FAST PITCH SHIFTER   ", "EQ--COMPRESSOR       ",
    "RUMBLE FILTER        ", "VAN DER POL FILTER   ", "PARAMETRIC EQ        ",
    "ROTARY SPEAKER + REV ", "PARAMETRIC EQ + PLATE", "DDL+CHORUS+REV     ",
    "DDL+PHLANGR+REV    ",   "DDL+ROTOSPKR+REV    ",  "DISTORT+CHORUS+REV ",
    "DISTORT+PHLANGR+REV ",  "DISTORT+ROTOSPKR+REV ", "HALL REVERB 3",
    "PLATE+PLATE REVERBS  ", "MEDIUM ROOM REVERB   ", "DRY/BYPASSED       ",
    "PARAM EQ+CHORUS+REV",   "PARAM EQ+PHLANGR+REV",  "PARAM EQ+ROTOSPKR+REV",
    "EQ-DDL+CHORUS+REV  ",   "EQ--DDL+PHLANGR+REV",   "EQ--DDL+ROTOSPKR+REV",
    "ROTOSPKR+CHORUS+REV",   "ROTOSPKR+PHLANGR+REV",  "ROTOSPKR+ROTOSPKR+REV",
    "DELAYLFO+CHORUS+REV",   "DELAYLFO+PHLANGR+REV",  "DELAYLFO+ROTOSPKR+REV",
    "ENV VCF+CHORUS+REV ",   "ENV VCF+PHLANGR+REV ",  "ENV VCF+ROTOSPKR+REV ",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr,                 "LARGE ROOM REVERB    ", "CHORUS + REVERB 2    ",
    "LARGE PLATE REVERB 2 ", "DDL--CHORUS + REVRB 1", "EQ--CHORUS + REVERB  ",
    nullptr,                 "DDL--CHORUS + REVRB 2"};

}  // namespace

std::string waveClassName(uint8_t waveClass) {
    // The two branches differ in type, so the result is a new std::string either way and the
    // caller never holds a reference into the tables.
    return waveClass < kWaveClassCount ? kWaveClassNames[waveClass] : kUndefined;
}

std::string waveName(uint8_t waveClass, uint8_t waveNumber) {
    // Handled before the table lookup, because kWaveLists stops at class 13. The wave number is
    // ignored: class 14 with number 200 is still "WAVE-LIST".
    if (waveClass == kWaveListClass || waveClass == kDrumMapClass)
        return kWaveClassNames[waveClass];
    // Classes 14 and 15 have already returned, so this catches 16 and above and keeps the index
    // below within the 14 lists.
    if (waveClass >= kWaveListClass) return kUndefined;
    const auto& waves = kWaveLists[waveClass];
    // Strings, class 1, have 25 waves: number 24 gives "DULCIMER " and 25 gives "UNDEFINED".
    return waveNumber < waves.size() ? waves[waveNumber] : kUndefined;
}

std::string programEffectName(uint8_t effect) {
    // The range test has to come first: it stops the evaluation for 87 to 255 before the table is
    // read. The null test then catches gaps such as 13, which would otherwise reach the
    // std::string constructor as a null pointer.
    if (effect >= kEffectTableSize || kProgramEffects[effect] == nullptr) return kUnnamedEffect;
    return kProgramEffects[effect];
}
