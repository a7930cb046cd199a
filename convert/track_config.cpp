#include "convert/track_config.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/services/settings.h"
#include "console/colours.h"
#include "console/screen.h"
#include "convert/map_file.h"
#include "convert/patch_map.h"
#include "core/midi_format.h"
#include "platform/speaker.h"
#include "tsfile/track_params.h"
#include "tsfile/ts10_format.h"

namespace {

constexpr size_t kNameBytes = 12;              // E[2..13]: the name and the play bits
constexpr uint8_t kDefaultMidiBank = 2;        // for tracks without bank and program

// E[292..337]: fixed values of the instrument's sequence entry.
constexpr std::array<uint8_t, 46> kEntryTail = {
    0x52, 0x1D, 0x16, 0x1F, 0xED, 0x24, 0x00, 0x00, 0x43, 0x4A, 0x41, 0x48, 0x19, 0x12,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0D, 0x05, 0x00, 0x00, 0x7F,
    0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0xFF,
};
// 292 plus the 46 tail bytes gives 338, exactly the end of the entry.
constexpr size_t kEntryTailOffset = 292;

// Window bytes that do not depend on the track.
constexpr std::array<uint8_t, kTrackWindowSize> kPresetWindow = {
    0x00, 0x00, 0x7F, 0x00, 0x15, 0xEC, 0x80, 0xFF, 0x00, 0x00, 0x40,
    0xC0, 0xC0, 0xC0, 0x80, 0xC0, 0x80, 0x02, 0x50, 0x00, 0x00,
};

struct MidiSound {
    uint8_t bank;
    uint8_t program;
};

// The MIDI bank and program a track's parameters name, from its first program and bank.
MidiSound presetMidiSound(const TsTrackStart& start, const PresetSource& source) {
    if (!source.programsAllowed) return {kDefaultMidiBank, 0};
    // A track no part uses starts on the first sound whatever the drum channel, so that the
    // dialogue, which starts without one, and batch mode, which keeps the map's, write the
    // same file.
    if (!start.used && !source.patchMapActive) return {kDefaultMidiBank, 0};
    const uint16_t drumChannel = patchMap.entries[kDrumChannelEntry];
    const bool onDrumChannel = start.channel == drumChannel;
    MidiSound sound{};
    if (start.bank < 128) sound.bank = start.bank;
    else sound.bank = start.program > kLargestDataByte ? kDefaultMidiBank : 0;
    if (start.drumPatch) {
        const uint16_t entry = patchMap.entries[kDrumPatchEntry];
        sound.bank = entryBank(entry);
        sound.program = entryProgram(entry) & 0x7F;
    } else if (start.program > kLargestDataByte && !onDrumChannel) {
        sound.program = 0;
    } else if (source.patchMapActive) {
        const uint16_t entry = patchMap.entries[onDrumChannel ? kDrumPatchEntry : start.program];
        sound.bank = entryBank(entry);
        sound.program = entryProgram(entry) & 0x7F;
    } else {
        sound.program = start.program;  // 255 stays for a drum track without a program
    }
    return sound;
}

// `w` must point at kTrackWindowSize writable bytes. The preset is copied first, because the lines
// after it overwrite single bytes of it.
void fillPresetWindow(uint8_t* w, const TsTrackStart& start, const PresetSource& source) {
    std::copy(kPresetWindow.begin(), kPresetWindow.end(), w);
    const MidiSound midi = presetMidiSound(start, source);
    w[8] = midi.program;
    w[9] = midi.bank;
    // Channel 9 is stored as 0x89.
    w[16] = static_cast<uint8_t>(start.channel + 0x80);
    // A MIDI program p sounds as program p mod 60 of bank p div 60 above the MIDI bank, as
    // in the default patch table.
    int bank = midi.bank > kMaxSoundBank ? 0 : midi.bank;
    int program = midi.program;
    // "No program" is passed through unchanged; the division would turn its 255 into program 15,
    // four banks up.
    if (program != kNoProgram) {
        // Program 100 of bank 0 becomes program 40 of bank 1, and 127 of bank 2 becomes program 7
        // of bank 4.
        while (program > kProgramsPerBank - 1) {
            program -= kProgramsPerBank;
            ++bank;
        }
    }
    w[19] = static_cast<uint8_t>(bank);
    w[20] = static_cast<uint8_t>(program);
}

}  // namespace

void resetTsTrackSetup() {
    tsTrackSetup = TsTrackSetup{};
    // Tracks count from 1 and channels from 0. Index 0 and those above 16 keep channel 0.
    for (int j = 1; j <= 16; ++j) tsTrackSetup.tracks[static_cast<size_t>(j)].channel = static_cast<uint8_t>(j - 1);
}

void buildPresetTrackConfig(const PresetSource& source) {
    std::array<uint8_t, kEntryAreaSize>& e = trackConfig.bytes;
    e.fill(0);
    e[0] = 1;
    e[1] = 0xF8;
    // The name is cut or padded with blanks to 12 characters and underscores become blanks, so
    // "MY_SONG" is stored as "MY SONG" and five blanks. Each byte also carries the kTrackPlays
    // bit.
    for (size_t i = 0; i < kNameBytes; ++i) {
        char c = i < source.name.size() ? source.name[i] : ' ';
        if (c == '_') c = ' ';
        e[kEntryNameAt + i] = static_cast<uint8_t>(static_cast<uint8_t>(c) | kTrackPlays);
    }
    // High byte first: 300 measures are stored as 0x01, 0x2C. Only the low 16 bits of the count
    // are kept.
    e[kEntryMeasuresAt] = static_cast<uint8_t>(source.measures >> 8);
    e[kEntryMeasuresAt + 1] = static_cast<uint8_t>(source.measures);
    e[kEntryMeterAt] = source.meterNumerator;
    e[kEntryMeterAt + 1] = source.meterDenominator;
    // Clamped before the cast, so that a tempo out of range ends at the limit and does not wrap.
    e[kEntryTempoAt] = static_cast<uint8_t>(std::clamp(source.tempo, 0, static_cast<int>(kMaxEntryTempo)));
    e[kEntrySongStepsAt] = kSequenceMark;
    // Tracks count from 1, so track 3 has its window 42 bytes after the first.
    for (int t = 1; t <= kTrackCount; ++t)
        fillPresetWindow(&e[static_cast<size_t>(kEntryWindowsAt + kTrackWindowSize * (t - 1))],
                         tsTrackSetup.tracks[static_cast<size_t>(t)], source);
    e[kEntrySelectedTrackAt] = 1;
    std::copy(kEntryTail.begin(), kEntryTail.end(), e.begin() + kEntryTailOffset);
}

TrackConfigSource fillTrackConfig(const std::string& configPath, const PresetSource& source) {
    trackConfig.bytes.fill(0);
    std::vector<uint8_t> bytes;
    const SetupFileStatus status = readSetupFile(configPath, kTrackConfigFileSize, kTrackConfigFileSize, bytes);
    if (status == SetupFileStatus::Loaded) {
        // Skips the 512-byte file header and copies the 338 bytes of the entry; the rest of the
        // area stays 0 from the fill above.
        std::copy(bytes.begin() + kTs10HeaderSize, bytes.end(), trackConfig.bytes.begin());
        return TrackConfigSource::Copied;
    }
    buildPresetTrackConfig(source);
    // A missing and a refused file both leave the preset entry in place; only the result tells
    // them apart.
    return status == SetupFileStatus::Missing ? TrackConfigSource::Preset : TrackConfigSource::DamagedCopy;
}

TrackConfigSource readTrackConfig(const PresetSource& source) {
    const TrackConfigSource used = fillTrackConfig(settings.otherDirectory + kTrackConfigFileName, source);
    // Without a configuration file nothing is shown and no tone sounds.
    if (used == TrackConfigSource::Preset) return used;
    setColour(kHighlightColour);
    newLine();
    writeText(" Reading Configuration File...");
    newLine();
    tone(kWarningToneHz, kWarningToneMs);
    newLine();
    if (used == TrackConfigSource::Copied) writeText(" Using Preset Track Configurations.");
    else writeText(std::string(" Error - Can't read ") + kTrackConfigFileName);
    newLine();
    setColour(kTextColour);
    return used;
}
