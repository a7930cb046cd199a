#pragma once

// The TS-10 to MIDI conversion of a song, unrolled step by step into one Standard MIDI File
// of format 1. Each step plays one sequence a number of times, with some tracks muted and
// some transposed. For each TS-10 track number that holds data in a played step's sequence
// one MIDI track runs through all the steps, playing that track of each step's sequence as
// often as the step says and resting where it is empty or muted; the MIDI track made from
// track 0 also carries each step's time signature and tempo. The song's own tracks 1..12
// follow, converted as a sequence's tracks are.

#include <array>
#include <cstdint>

#include "core/reporter.h"
#include "smf/to_midi/midi_file_dialogue.h"
#include "smf/to_midi/track_to_midi.h"
#include "tsfile/container.h"
#include "tsfile/ts10_format.h"

constexpr int kMaxSongSteps = 99;
constexpr int kConductorTrack = 0;

struct SongConversionState {
    // Over the whole conversion
    std::array<int32_t, kMaxSongSteps + 1> stepLengths{};  // ticks of steps 1..99
    std::array<bool, kTrackCount + 1> tracksUsed{};        // tracks that get a MIDI track
    uint8_t writtenNumerator = 255;      // the time signature last written
    uint8_t writtenDenominator = 255;
    int32_t writtenTempo = -1;           // the tempo last written
    uint8_t midiTracks = 0;              // track chunks written so far
    // The TS-10 track (0..12) each MIDI track built from the steps plays, in file order.
    std::array<uint8_t, kTrackCount + 1> stepTrackOfChunk{};
    uint32_t songEntryOffset = 0;        // the song's own entry and block
    uint32_t songBlockOffset = 0;
    bool nothingToConvert = false;       // no step gave a track: no file was written
    // The MIDI track being built from the steps
    int stepNumber = 1;                  // the step being played, from 1
    bool first = true;                   // the track's first pass is still to come
    bool open = false;                   // its chunk is begun and not ended
    uint8_t programAtStepStart = 0;      // program sent at the start of the last played step
    // The door's caller
    TrackDescriber describe = nullptr;
    Reporter* reporter = &menuReporter;
};

inline SongConversionState songConversion;

void resetSongConversion();

// The song's report before the question of the file name; readies its conversion.
void showSongConversion();
// The door of a song's conversion, after startTs10Conversion: the unrolled song as the MIDI
// file at `file.path`, in place of `file.replacing` only; `describe` names each MIDI track
// when "TD+" asks for descriptions. NothingToDo, with the report saying so, when no step
// gives a track (nothingToConvert).
DoorResult writeSongMidiFile(const MidiFileChoice& file, TrackDescriber describe, Reporter& reporter);
// The same door writing on an output its caller has created (a scratch output, which the
// caller reads back).
DoorResult writeSongMidi(TrackDescriber describe, Reporter& reporter);

// Makes the sequence a step names the picked entry and loads its header. A step that names a
// song, or a sequence beyond the file's directory, gets 0 measures and is passed over.
void locateStepSequence(int sequence);

// Plays track P of the current step's sequence into the MIDI track, as often as the step
// repeats; the chunk is begun on the track's first pass.
void transferStepTrack(int track, int stepNumber, int repeats);
