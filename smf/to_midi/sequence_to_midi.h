#pragma once

// The TS-10 to MIDI conversion of a picked sequence: a Standard MIDI File of format 1 with a
// tempo track (the sequence's time signature and tempo) and one MIDI track per TS-10 track
// 1..12 that holds data. The sequence's effect, punch points and selected and layered tracks
// are shown but not written; track 0 and the Tempo Change events inside tracks are not
// converted, so the file keeps the sequence's one tempo.

#include <cstdint>

// Called by the TS-10 browser for the entry it picked (ts10Browser): a sequence is
// converted, a song unrolled into one file, except in a one-sequence file, where a song is
// listed instead. Leaves lastKey a blank.
void convertSelection();

void convertSequence();
// The first track of a sequence's file, ending one tick before the end of the sequence.
void writeTempoTrack(uint8_t trackCount);

// The last screen of a conversion: unless the user left with Esc or the report left nothing
// to read, " Press any key to Continue or ESC to Exit".
void conversionPause();
