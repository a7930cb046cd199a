#include "smf/to_midi/song_to_midi.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/services/output_name_check.h"
#include "app/services/pick_page.h"
#include "app/services/settings.h"
#include "console/colours.h"
#include "console/messages.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/meter.h"
#include "core/midi_format.h"
#include "smf/to_midi/event_to_midi.h"
#include "smf/to_midi/pending_note_offs.h"
#include "smf/to_midi/sequence_to_midi.h"
#include "smf/to_midi/smf_writer.h"
#include "smf/to_midi/track_to_midi.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/decoder.h"
#include "tsfile/listing_context.h"
#include "tsfile/sequence_listing.h"
#include "tsfile/track_params.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_text.h"

namespace {

// The whole-beat correction at the end of a conductor pass: remainders up to this are cut
// off, from kRaiseFrom to kRaiseTo made up to the next beat.
constexpr int32_t kLowerUpTo = 44;
constexpr int32_t kRaiseFrom = 50;
constexpr int32_t kRaiseTo = 99;

SongConversionState& song = songConversion;

std::string trimmedName(std::string name) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

int32_t clampedClocks(int64_t clocks) {
    return static_cast<int32_t>(std::clamp<int64_t>(clocks, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void selectSongItself() {
    ts10Browser.selectedEntryOffset = song.songEntryOffset;
    ts10Browser.selectedBlockOffset = song.songBlockOffset;
}

bool hasTrackBit(uint16_t mask, int track) {
    return track >= 1 && (mask & (1u << (track - 1))) != 0;
}

// ---- one pass of a step

// The conductor track carries each step's time signature and tempo, written only when they
// change, on a whole beat.
void writeStepMeter() {
    const ListingContext& c = listingContext;
    if (c.numerator != song.writtenNumerator || c.denominatorCode != song.writtenDenominator) {
        if (transfer.pendingDelta < 0) {
            writeTimeSignatureMeta(0, c.numerator, c.denominatorCode);
        } else {
            writeTimeSignatureMeta(transfer.pendingDelta, c.numerator, c.denominatorCode);
            transfer.pendingDelta = 0;
        }
        song.writtenNumerator = c.numerator;
        song.writtenDenominator = c.denominatorCode;
    }
    if (c.tempo != song.writtenTempo) {
        writeTempoMeta(transfer.pendingDelta, tempoMicroseconds(c.tempo));
        transfer.pendingDelta = 0;
        song.writtenTempo = c.tempo;
    }
}

// Each step's sequence may give the track another sound or volume: the program is sent again
// when it differs from the one sounding (or a Patch Change of the last pass moved away from
// it), the volume when it differs from the last one sent. No bank select is sent here.
void writeStepSetup(const TrackParams& params) {
    if (settings.filters.allowed[kPatchChangeFilter] &&
        (transfer.lastProgram != song.programAtStepStart ||
         transfer.lastProgram != params.midiProgram)) {
        writeVarLen(0);
        writeChannelEvent(static_cast<uint8_t>(kStatusProgram | transfer.channel), params.midiProgram);
        transfer.lastProgram = params.midiProgram;
        song.programAtStepStart = params.midiProgram;
    }
    if (settings.filters.allowed[kVolumePedalFilter] && params.volume != transfer.lastVolume) {
        writeVarLen(0);
        writeChannelEvent(static_cast<uint8_t>(kStatusController | transfer.channel),
                          kVolumeController, params.volume);
        transfer.lastVolume = params.volume;
    }
}

// Brings the conductor's pending delta to a whole beat, which removes the 1-tick differences
// its metas bring at the step boundaries.
void roundToWholeBeat() {
    const int32_t beat = meterTiming.ticksPerBeat;
    if (beat <= 0) return;
    const int32_t r = transfer.pendingDelta % beat;
    if (r >= 1 && r <= kLowerUpTo) addClocks(transfer.pendingDelta, -r);
    else if (r >= kRaiseFrom && r <= kRaiseTo) addClocks(transfer.pendingDelta, beat - r);
}

// Sounding notes move into the time of the next pass, and a pass that ran past the step's
// end takes the overrun from the time before the next event.
void endPass(int track, int32_t stepLength) {
    shiftPendingNotes(stepLength);
    addClocks(transfer.lastWritten, -int64_t{stepLength});
    if (stepLength < transfer.clock)
        transfer.pendingDelta = std::max<int32_t>(
            0, clampedClocks(int64_t{transfer.pendingDelta} - (int64_t{transfer.clock} - stepLength)));
    if (track == kConductorTrack) roundToWholeBeat();
}

void markTracksUsed() {
    for (int t = 1; t <= kTrackCount; ++t)
        if (trackPointer(t) != 0) song.tracksUsed[static_cast<size_t>(t)] = true;
}

// ---- a step in which the track does not play

void restForStep(int repeats, int32_t stepLength) {
    const int32_t span = clampedClocks(int64_t{repeats} * stepLength);
    addClocks(transfer.pendingDelta, span);
    if (pendingNoteOffs.count > 0) {
        // Notes still sounding end at their own times inside the rest.
        transfer.clock = span;
        flushDueNoteOffs();
    }
    shiftPendingNotes(span);
    addClocks(transfer.lastWritten, -int64_t{span});
}

int32_t stepLengthOf(uint16_t measures) {
    return clampedClocks(int64_t{measures} * meterTiming.ticksPerMeasure);
}

void writeStepLine(int number, const SongStep& step) {
    setColour(kHeadingColour);
    writeText(" Step" + numberText(number, 3));
    setColour(kTextColour);
    writeText(stepBody(step));
    newLine();
}

void playStep(int track, const SongStep& step) {
    locateStepSequence(step.sequenceIndex + 1);
    transfer.clock = -1;
    startMeasureCount();
    clearMeterMap();
    if (listingContext.measures == 0) return;  // passed over without time
    const int32_t length = stepLengthOf(listingContext.measures);
    song.stepLengths[static_cast<size_t>(song.stepNumber)] = length;
    const bool plays = trackPointer(track) != 0 && !hasTrackBit(step.muteMask, track);
    if (plays) {
        // The sequence's own track transposition is not used in songs.
        transfer.transposition =
            static_cast<int16_t>(hasTrackBit(step.transposeMask, track) ? stepTransposition(step) : 0);
        transferStepTrack(track, song.stepNumber, step.repeats);
    } else {
        restForStep(step.repeats, length);
    }
}

void startStepTrack(int track) {
    resetTrackTransfer();
    song.stepNumber = 1;
    song.first = true;
    song.open = false;
    setColour(kHeadingColour);
    newLine();
    writeText(" Transfering Track # " + std::to_string(track));
    newLine();
    newLine();
    setColour(kTextColour);
}

// The MIDI track of TS-10 track P through all the steps of the song. The chunk is ended once,
// after the end of the song, and only when a pass began it: a step count in the song's entry
// below its real number of steps makes no difference.
void buildStepTrack(int track) {
    startStepTrack(track);
    selectSongItself();
    uint32_t position = songStepsPosition();
    SongStep step;
    while (song.stepNumber <= kMaxSongSteps) {
        position = readSongStep(position, step);
        if (byteReader.atEnd) break;
        if (isEndOfSong(step)) {
            writeStepLine(song.stepNumber, step);
            break;
        }
        writeStepLine(song.stepNumber, step);
        playStep(track, step);
        ++song.stepNumber;
    }
    if (song.open) {
        flushAllNoteOffs();
        writePendingDelta();
        endTrackChunk();
        song.open = false;
    }
}

}  // namespace

void resetSongConversion() { songConversion = SongConversionState{}; }

void showSongConversion() {
    setColour(kTextColour);
    clearWindow();
    // The file being converted stays in view, under its own name.
    showStatusWithPickedFile(FileKind::Ts10, "Converting Song");
    gotoXY(1, 3);
    resetSongConversion();
    song.songEntryOffset = ts10Browser.selectedEntryOffset;
    song.songBlockOffset = ts10Browser.selectedBlockOffset;
    song.tracksUsed[kConductorTrack] = true;
    startMeasureCount();
    clearMeterMap();
    showSongHeader();
    transfer.lineCounter = kBrowserReportLines + kSongHeaderLines;
    newLine();
    newLine();
}

DoorResult writeSongMidiFile(const MidiFileChoice& file, TrackDescriber describe, Reporter& reporter) {
    createOutputFile(file.path, file.replacing);
    return writeSongMidi(describe, reporter);
}

DoorResult writeSongMidi(TrackDescriber describe, Reporter& reporter) {
    song.describe = describe;
    song.reporter = &reporter;
    writerStart(0);
    resetSmfWriter();
    transfer.droppedTempoChanges = 0;
    writeSmfHeader(0);
    for (int p = 0; p <= kTrackCount; ++p)
        if (song.tracksUsed[static_cast<size_t>(p)]) buildStepTrack(p);

    selectSongItself();
    loadSequenceHeader();
    uint8_t trackCount = song.midiTracks;
    if (listingContext.measures > 0) {
        for (int t = 1; t <= kTrackCount; ++t) {
            if (trackPointer(t) == 0) continue;
            transferTrack(t, describe, reporter);
            ++trackCount;
        }
    }
    countTempoChangesOfTrack(kConductorTrack);
    song.describe = nullptr;
    song.reporter = &menuReporter;
    // A file that could not be read through says so, not that its song is empty.
    if (const DoorResult unread = giveUpOnUnreadInput(reporter); unread.outcome == DoorOutcome::Failed) return unread;
    // Steps that play no track 0, or name only songs, give no track at all: a MIDI file
    // without tracks is no conversion, so none is written.
    if (trackCount == 0) {
        discardOutputFile();
        song.nothingToConvert = true;
        newLine();
        writeText(" Error - " + trimmedName(listingContext.name) + " holds no sequences to convert.");
        newLine();
        return {};
    }
    tellDroppedTempoChanges("the tempo of each step", reporter);
    rewriteSmfHeader(trackCount);
    return closeOutputFor(reporter, false, trackCount);
}

void locateStepSequence(int sequence) {
    const int entries = sequenceEntryCount(ts10FileType());
    if (sequence == 0) sequence = 1;
    if (entries == kThirtySequences && sequence > kThirtySequences) sequence -= kThirtySequences;
    if (sequence > entries) {
        listingContext.measures = 0;
        return;
    }
    ts10Browser.selectedEntryOffset = static_cast<uint32_t>(sequence - 1) * kEntrySize;
    ts10Browser.selectedBlockOffset = eventBlockOffset(sequence);
    loadSequenceHeader();
    if (listingContext.isSong) listingContext.measures = 0;
}

void transferStepTrack(int track, int stepNumber, int repeats) {
    if (track == kConductorTrack) markTracksUsed();
    // Track 0 has no parameter block: its events go to channel 0.
    const TrackParams params =
        track == kConductorTrack ? TrackParams{} : seqFile.trackParams[static_cast<size_t>(track)];
    const int32_t stepLength = song.stepLengths[static_cast<size_t>(stepNumber)];
    const uint32_t trackPosition = trackFilePosition(trackPointer(track));
    for (int pass = 1; pass <= repeats; ++pass) {
        const bool tracksFirstPass = song.first;
        // Every pass begins with a Long Delay of 1 clock; after the first it adds no time.
        if (!tracksFirstPass && track != kConductorTrack) addClocks(transfer.pendingDelta, -1);
        transfer.clock = -1;
        smfOutput.currentStatus = 0;
        transfer.description.clear();
        startMeasureCount();
        clearMeterMap();
        if (settings.askTrackDescription && tracksFirstPass) {
            newLine();
            transfer.description = song.describe != nullptr ? song.describe(track) : "";
            newLine();
            newLine();
        }
        transfer.channel = params.midiChannel;
        const uint32_t firstEvent = firstEventReported(trackPosition, track, *song.reporter);
        if (tracksFirstPass) {
            beginTrackChunk();
            writeTrackName(transfer.description);
            song.programAtStepStart = 0;
            song.first = false;
            song.open = true;
            if (song.midiTracks < song.stepTrackOfChunk.size())
                song.stepTrackOfChunk[song.midiTracks] = static_cast<uint8_t>(track);
            ++song.midiTracks;
        }
        if (track == kConductorTrack) writeStepMeter();
        else writeStepSetup(params);
        runEventLoop(firstEvent);
        tellClockRanOut(track, *song.reporter);
        endPass(track, stepLength);
    }
}
