#pragma once

// The TS-10 to MIDI conversion of a picked sequence: a Standard MIDI File of format 1 with a
// tempo track (the sequence's time signature and tempo) and one MIDI track per TS-10 track
// 1..12 that holds data. The sequence's effect, punch points and selected and layered tracks
// are shown but not written; track 0 and the Tempo Change events inside tracks are not
// converted, so the file keeps the sequence's one tempo.

#include <cstdint>
#include <string>

#include "core/reporter.h"
#include "smf/to_midi/midi_file_dialogue.h"
#include "smf/to_midi/track_to_midi.h"

// Called by the TS-10 browser for the entry it picked (ts10Browser): a sequence is
// converted, a song unrolled into one file, except in a one-sequence file, where a song is
// listed instead. Leaves lastKey a blank.
void convertSelection();

// What a conversion of the picked entry (ts10Browser) is, once its header is loaded and its
// report before the questions drawn (from row 11 for a song, on a cleared window for a
// sequence).
enum class Ts10Conversion {
    Sequence,
    Song,
    ListedSong,  // a song in a one-sequence file, which holds none of the sequences it plays
};
Ts10Conversion startTs10Conversion();
// The sequence's report before the question of the file name.
void showSequenceConversion();

// The name the MIDI file of the picked entry is offered under, before it becomes a file name
// (defaultMidiFileStem): a song's name loses the "$" that marks it.
std::string offeredMidiName();

// The door of a sequence's conversion, after startTs10Conversion: the MIDI file at
// `file.path`, in place of `file.replacing` only. `describe` names each track when "TD+"
// asks for descriptions. NothingToDo for a sequence of no measures; Failed when a file
// operation failed, with the old file kept; NameTaken when another file took the name.
DoorResult writeSequenceMidiFile(const MidiFileChoice& file, TrackDescriber describe, Reporter& reporter);
// The same door writing on an output its caller has created (a scratch output, which the
// caller reads back); the output is closed as the file's door closes it.
DoorResult writeSequenceMidi(TrackDescriber describe, Reporter& reporter);
// The end of a door whose TS-10 file could not be read through: the output is given up and
// the result is Failed with the reading failure; otherwise Written (the door goes on).
DoorResult giveUpOnUnreadInput(Reporter& reporter);
// What the menus show when a door has written the MIDI file at `path`: " File Transfer
// Complete.", or that another file took its name meanwhile. A TS-10 file that could not be
// read, or a MIDI file that could not be written, is named in a message; the old file stays
// and the program goes back to the page.
void showMidiFileWritten(const DoorResult& result, const std::string& path);
// The first track of a sequence's file, ending one tick before the end of the sequence.
void writeTempoTrack(uint8_t trackCount);

// The last screen of a conversion: unless the user left with Esc or the report left nothing
// to read, " Press any key to Continue or ESC to Exit".
void conversionPause();
