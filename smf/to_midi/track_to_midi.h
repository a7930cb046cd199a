#pragma once

// One TS-10 track of the picked sequence (or of a song's own tracks) written as one MIDI
// track, with its report on the screen: the track's heading, its parameter block, the
// description asked for it, and a warning when its data starts unsoundly.

#include <cstdint>
#include <string>

#include "core/reporter.h"
#include "tsfile/decoder.h"

constexpr int kDescriptionWidth = 50;
// Screen lines of a track's report (heading, parameter block, breaks).
constexpr int kTrackReportLines = 8;
// The filter switches that decide what opens each track.
constexpr int kPatchChangeFilter = 1;
constexpr int kVolumePedalFilter = 2;

// The question asked in the middle of a conversion with "TD+" (askTrackDescription): the
// description of TS-10 track `track`, which names its MIDI track. The menus ask it on the
// screen, at the cursor; ts10conv gives the texts of its command line.
using TrackDescriber = std::string (*)(int track);

// Writes TS-10 track t (1..12) of the picked entry as a MIDI track. A track without data
// writes nothing.
void transferTrack(int track, TrackDescriber describe, Reporter& reporter);

// After a pass through a track: when its running clock ran out, that is damage, said on the
// screen and to the reporter.
void tellClockRanOut(int track, Reporter& reporter);
// Counts the Tempo Change events of a track the conversion does not write (track 0 of a
// sequence) among those it passes over.
void countTempoChangesOfTrack(int track);
// The warning about the Tempo Change events passed over, if any, on the screen (before the
// conversion's last line) and to the reporter; `kept` says which tempo the file keeps.
void tellDroppedTempoChanges(const std::string& kept, Reporter& reporter);

// Finds the first event of a track at its file position; an unsound start is reported (on
// the screen and to the reporter) and the track is read from where the data could be picked
// up again.
uint32_t firstEventReported(uint32_t trackPosition, int track, Reporter& reporter);
