#pragma once

// Which MIDI tracks become TS-10 tracks. A TS-10 sequence takes at most twelve tracks
// besides its conductor track; a MIDI file may hold more. Every track that holds anything
// worth converting qualifies and the first ones are chosen; when more qualify, the user may
// pick the tracks one by one on a map of all tracks.

constexpr int kMaxShownTracks = 36;   // the track map has room for two columns of 18

// The first MIDI track that can be transferred: in a format 1 file track 1 holds the tempo
// map and is never transferred.
int firstTransferTrack();
// The MIDI tracks the conversion works with: those the scan read (at most 64).
int lastTransferTrack();

// Leaves the selected flags and TS-10 numbers in the conversion state; lastKey is Escape
// when the user escaped, which ends the conversion.
void selectTracks(int limit);
void showTrackMap(int first);
void renumberTracks(int limit);
