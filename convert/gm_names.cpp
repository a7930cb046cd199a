/*
 * Turns program and bank numbers into display text: a program indexes a fixed table, and a bank is
 * sorted by range into a letter put before its decimal number. The two functions share no state
 * and report no error, since a number out of range still gives a string, empty for a program and
 * marked with a question mark for a bank.
 */
#include "convert/gm_names.h"

#include <array>
#include <string_view>

#include "core/midi_format.h"

namespace {

// The position is the program number counted from 0, four names to a row, so Celesta, first in the
// third row, is program 8. Adding or removing a name in the middle shifts all later ones, and a
// list that is too short still compiles, with empty names at its end.
constexpr std::array<std::string_view, kMidiProgramCount> kGmPatchNames = {
    "Acoustic Grand", "Bright Grand", "Electric Grand", "Honky-tonk Piano",
    "Rhodes Piano", "Synth E.Piano", "Harpsichord", "Clavichord",
    "Celesta", "Glockenspiel", "Music Box", "Vibraphone",
    "Marimba", "Xylophone", "Tubular Bell", "Santur",
    "Full-drawbar Organ", "Percussive Organ", "Rock Organ", "Church Organ",
    "Reed Organ", "Accordion", "Harmonica", "Bandneon",
    "Nylon-str. Guitar", "Steel-str. Guitar", "Jazz Guitar", "Clean Guitar",
    "Muted Guitar", "Overdrive Guitar", "Distortion Guitar", "Guitar Harmonics",
    "Acoustic Bass", "Fingered Bass", "Picked Bass", "Fretless Bass",
    "Slap Bass 1", "Slap Bass 2", "Synth Bass 1", "Synth Bass 2",
    "Violin", "Viola", "Cello", "Contrabass",
    "Tremolo Str", "Pizzicato", "Harp", "Timpani",
    "Strings", "Slow Strings", "Syn. Strings 1", "Syn. Strings 2",
    "Choir Aahs", "Voice Oohs", "SynVox", "Orchestra Hit",
    "Trumpet", "Trombone", "Tuba", "Muted Trumpet",
    "French Horn", "Brass", "Synth Brass 1", "Synth Brass 2",
    "Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax",
    "Oboe", "English Horn", "Bassoon", "Clarinet",
    "Piccolo", "Flute", "Recorder", "Pan Flute",
    "Bottle blow", "Shakuhachi", "Whistle", "Ocarina",
    "Square Wave Lead", "Saw Wave Lead", "Syn. Calliope Lead", "Chiffer Lead",
    "Charang Lead", "Solo Vox Lead", "5th Saw Wave Lead", "Bass & Lead",
    "Fantasia Pad", "Warm Pad", "Polysynth Pad", "Space Voice Pad",
    "Bowed Glass Pad", "Metal Pad", "Halo Pad", "Sweep Pad",
    "Ice Rain SFX", "Soundtrack SFX", "Crystal SFX", "Atmosphere SFX",
    "Brightness SFX", "Goblin SFX", "Echo Drops SFX", "Star Theme SFX",
    "Sitar", "Banjo", "Samisen", "Koto",
    "Kalimba", "Bag Pipe", "Kokyu", "Shanai",
    "Tinkle Bell", "Agogo", "Steel Drums", "Woodblock",
    "Taiko", "Melodic Tom", "Synth Drum", "Reverse Cymbal",
    "Gtr. FretNoise", "Fl. Keyclick", "Seashore SFX", "Bird SFX",
    "Telephone SFX", "Helicopter SFX", "Applause SFX", "Gun Shot SFX",
};

}  // namespace

std::string gmPatchName(int program) {
    // Both ends are checked before the cast to size_t, which would turn -1 into a huge index.
    if (program < 0 || program >= kMidiProgramCount) return {};
    return std::string(kGmPatchNames[static_cast<size_t>(program)]);
}

// The tests use the signed value, so 8 gives "S8", while 10 and -1 match no range and give "?10"
// and "?-1".
std::string bankLabel(int bank) {
    const std::string number = std::to_string(bank);
    if (bank == 0 || bank == 1) return "U" + number;
    if (bank >= 2 && bank <= 7) return "R" + number;
    if (bank == 8 || bank == 9) return "S" + number;
    return "?" + number;
}
