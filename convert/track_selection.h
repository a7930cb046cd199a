#pragma once

// Which parts of a MIDI file become TS-10 tracks (a part is one channel of a MIDI track, or
// the whole track when it plays on one channel or the split is off: smf/parts.h). A TS-10
// sequence takes at most twelve tracks besides its conductor track; a MIDI file may hold
// more parts. Every part that plays qualifies (partQualifies) and the first ones are chosen;
// when more qualify, the user may pick the parts one by one on a map of all parts. The
// conversion state's track choices are indexed by part number.

constexpr int kMaxShownTracks = 36;   // a page of the track map has room for two columns of 18

// The first part that can be transferred: in a format 1 file track 1 holds the tempo map
// and its parts are not transferred, unless it holds notes (some programs save a file of one
// track as format 1, with the music in track 1).
int firstTransferTrack();
// The MIDI track that part belongs to: 2 for such a tempo track, else 1.
int firstTransferMidiTrack();
// The last part the conversion works with (at most 64).
int lastTransferTrack();
// The part is one the choice takes when there is room: with the split, one that holds notes;
// with "SC-", a track that holds anything worth converting. Another can still be picked.
bool partQualifies(int part);

// Leaves the selected flags and TS-10 numbers in the conversion state; lastKey is Escape
// when the user escaped, which ends the conversion.
void selectTracks(int limit);
// The page of the map that starts with part `first`, and the count of the parts selected.
void showTrackMap(int first);
void renumberTracks(int limit);
