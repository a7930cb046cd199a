#pragma once

// Parts: what the conversion into TS-10 form works on. A TS-10 track plays on one MIDI
// channel with one sound, while a MIDI track may play on several channels (every format 0
// file does). So a track that uses several channels for its channel events (notes,
// controllers, pitch bend, pressure, program changes) gives one part per channel, in the
// order each channel first appears in it; a track that uses one channel, or none, is one
// part of its own, the whole track, exactly as it is converted without the split. Parts are
// numbered from 1 in track order. With the split off ("SC-") every track is one part, so
// part n is track n.
//
// The track scan gathers what each track does on each channel (beforeChannelMessage and
// afterChannelMessage) and builds the part table at its end (buildParts).

#include <array>
#include <cstdint>
#include <string>

#include "core/midi_format.h"
#include "smf/event_statistics.h"  // kNoProgram, kNoBank
#include "smf/scan_results.h"

constexpr int kMaxParts = kMaxScanTracks;  // the conversion's tables hold as many parts as tracks

// One channel a track uses for channel events, with that channel's own counts.
struct SmfChannelUse {
    uint8_t channel = 0;                // 0..15
    uint8_t firstProgram = kNoProgram;  // first Program Change on the channel
    uint8_t bank = kNoBank;             // Bank Select on the channel before that
    uint32_t noteCount = 0;             // Note Ons with a velocity above 0
    uint32_t otherCount = 0;            // non-note events the filters let through
};

// The channels of one track, in the order of their first channel event.
struct SmfTrackChannels {
    std::array<SmfChannelUse, kMidiChannelCount> uses{};
    int count = 0;
};

struct SmfPart {
    int track = 0;                      // MIDI track 1..64
    uint8_t channel = 0;                // 0..15; a whole track's first channel
    bool wholeTrack = true;             // every event of the track belongs to the part
    bool takesStrayNotes = true;        // data bytes before the track's first status
    uint8_t firstProgram = kNoProgram;
    uint8_t bank = kNoBank;
    uint32_t noteCount = 0;
    uint32_t otherCount = 0;
    std::string name;                   // a split track's name and " ch n", at most 60
};

// Where the scan stands in the current track: the channel of the run of channel messages it
// is in, and the track's note and other counts where that run began. Counts are added to a
// channel when its run ends, so a track that plays on one channel costs one comparison per
// message.
struct SmfChannelRun {
    int track = 0;
    uint8_t channel = kNoChannel;  // none yet
    uint32_t notesFrom = 0;
    uint32_t othersFrom = 0;
};

struct SmfPartTable {
    // Gathered by the scan, tracks 1 to 64 (index 0 unused).
    std::array<SmfTrackChannels, kMaxScanTracks + 1> channels{};
    SmfChannelRun run;
    // Parts 1..count (index 0 unused), and the parts the table had no room for.
    std::array<SmfPart, kMaxParts + 1> parts{};
    int count = 0;
    int leftOut = 0;
};
inline SmfPartTable smfParts;

// The scan, at the start and at the end of track t.
void startTrackChannels(int t);
void endTrackChannels();
// The scan, for each channel message (status 0x80 to 0xEF): before its data is read, and
// after, for the first program and the bank of its channel.
void startOtherChannelRun(uint8_t channel);
void keepProgramOrBank(uint8_t status);
inline void beforeChannelMessage(uint8_t status) {
    if ((status & kChannelBits) != smfParts.run.channel) startOtherChannelRun(status & kChannelBits);
}
inline void afterChannelMessage(uint8_t status) {
    if (status >= kStatusController && status < kStatusChannelPressure) keepProgramOrBank(status);
}
// The part table from the scanned tracks, split by channel unless "SC-" is in force.
void buildParts();

// "ch 10" behind the track's name: the name of part of a split track.
std::string splitPartName(const std::string& trackName, uint8_t channel);
// The part is one channel of a track that uses several.
inline bool isSplitPart(const SmfPart& part) { return !part.wholeTrack; }

void resetParts();
