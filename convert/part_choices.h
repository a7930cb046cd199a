#pragma once

// The conversion's choices that follow from parts (smf/parts.h): which parts are drum parts,
// what each TS-10 track starts with, and the warnings about what the sequence cannot hold.

#include "convert/track_config.h"
#include "core/reporter.h"

// The parts of the open MIDI file, its header accepted, for a caller that asks no questions
// (ts10conv tracks, the view): the track scan, its warnings told to `reporter`, and the drum
// parts of the settings' drum selection.
void scanPartsAsSettingsSay(Reporter& reporter);

// Marks the drum parts of the drum selection: a channel marks the parts on it, a track
// number every part of that track (99: every part). With no selection and the split on, a
// part on channel 10 is a drum part, as General MIDI has it.
void markDrumParts();
// A part converted as drums: one markDrumParts marked, or any part when the track selector
// is 99 (every part).
bool isDrumPart(int part);

// Channel, first program and bank of a part, as its TS-10 track starts.
TsTrackStart partStart(int part);

// The warning lines, after the track selection, with the sequence entry that will be written:
// tempo changes and time signatures the sequence drops (with the tempo and meter it keeps), a
// tempo faster than a sequence holds, lyrics and system exclusive messages, the events of the
// tempo track of a format 1 file, the qualifying parts left out of the twelve tracks, and the
// events of the parts without notes that are not transferred.
void collectConversionWarnings(const TrackConfig& entry);
// The warning lines of the transfer, after the tracks are written: notes shortened to the
// longest a TS-10 note holds, controller events without a TS-10 counterpart, and notes moved
// by octaves into its keys.
void collectTransferWarnings();
