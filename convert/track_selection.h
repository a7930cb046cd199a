#pragma once

// Which parts of a MIDI file become TS-10 tracks (a part is one channel of a MIDI track, or
// the whole track when it plays on one channel or the split is off: smf/parts.h). A TS-10
// sequence takes at most twelve tracks besides its conductor track; a MIDI file may hold
// more parts. Every part that holds anything worth converting qualifies and the first ones
// are chosen; when more qualify, the user may pick the parts one by one on a map of all
// parts. The conversion state's track choices are indexed by part number.

constexpr int kMaxShownTracks = 36;   // the track map has room for two columns of 18

// The first part that can be transferred: in a format 1 file track 1 holds the tempo map
// and its parts are never transferred.
int firstTransferTrack();
// The last part the conversion works with (at most 64).
int lastTransferTrack();

// Leaves the selected flags and TS-10 numbers in the conversion state; lastKey is Escape
// when the user escaped, which ends the conversion.
void selectTracks(int limit);
void showTrackMap(int first);
void renumberTracks(int limit);
