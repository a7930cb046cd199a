/*
 * Converts one TS-10 track into one MIDI track chunk and reports it on the screen as it goes.
 * transferTrack readies the shared `transfer` state, shows the parameters, finds the first event,
 * then opens the chunk, runs the event loop and closes it. Channel, transposition and description
 * are set after resetTrackTransfer and before anything is written, because the writing steps read
 * them from `transfer`. The other public functions also serve the song conversion, which runs its
 * own passes; what they find goes to both the screen and the Reporter.
 */
#include "smf/to_midi/track_to_midi.h"

#include <string>

#include "app/services/settings.h"
#include "console/colours.h"
#include "console/screen.h"
#include "core/byte_reader.h"
#include "core/meter.h"
#include "core/midi_format.h"
#include "smf/to_midi/event_to_midi.h"
#include "smf/to_midi/smf_writer.h"
#include "tsfile/container.h"
#include "tsfile/decoder.h"
#include "tsfile/listing_context.h"
#include "tsfile/param_block.h"
#include "tsfile/track_listing.h"
#include "tsfile/track_params.h"

namespace {

void writeTrackHeading(int track) {
    setColour(kHeadingColour);
    newLine();
    writeText(" Transfering Track # " + std::to_string(track));
    // A muted track is still converted in full; the heading says so.
    if (listingContext.muted[static_cast<size_t>(track)]) writeText("  TRACK MUTED");
}

// Each track opens with the sound and the volume its TS-10 track is set to, as far as the
// filters allow them.
void writeTrackSetup(const TrackParams& params) {
    // Needs transfer.channel already set, as it forms the low four bits of the status byte.
    const uint8_t controller = static_cast<uint8_t>(kStatusController | transfer.channel);
    if (settings.filters.allowed[kPatchChangeFilter]) {
        writeVarLen(0);
        // The bank goes out as controllers 0 and 32 ahead of the program change, since a receiver
        // applies a new bank only when a program change follows.
        writeChannelEvent(controller, 0, 0);
        writeVarLen(0);
        writeChannelEvent(controller, 32, params.midiBank);
        writeVarLen(0);
        writeChannelEvent(static_cast<uint8_t>(kStatusProgram | transfer.channel), params.midiProgram);
    }
    if (settings.filters.allowed[kVolumePedalFilter]) {
        writeVarLen(0);
        writeChannelEvent(controller, 7, params.volume);
    }
}

// A line of the report in the warning colour, after an empty one.
void showWarningLine(const std::string& text) {
    setColour(kWarningColour);
    newLine();
    writeText(" " + text);
    newLine();
    setColour(kTextColour);
    transfer.lineCounter += 2;
}

}  // namespace

void tellClockRanOut(int track, Reporter& reporter) {
    if (!transfer.clockRanOut) return;
    // Cleared once told, so that a song's later passes do not report the same overrun again.
    transfer.clockRanOut = false;
    const std::string text = "Events past Clock 2147483647 are left out";
    reporter.damage("track " + std::to_string(track) + ": " + text);
    showWarningLine(text);
}

void countTempoChangesOfTrack(int track) {
    const uint32_t pointer = trackPointer(track);
    if (pointer == 0) return;
    // Calls findFirstEvent directly, so an unsound start is not reported from here.
    uint32_t position = findFirstEvent(trackFilePosition(pointer), TrackStartVariant::Resynchronising).firstEvent;
    TrackEvent event;
    do {
        position = decodeEvent(position, event);
        // Ends the walk when the data stops without an End of Track event, before `event` is
        // looked at.
        if (byteReader.atEnd) break;
        if (event.type == kEventTempoChange) ++transfer.droppedTempoChanges;
    } while (event.type != kEventEndOfTrack);
}

void tellDroppedTempoChanges(const std::string& kept, Reporter& reporter) {
    const uint32_t count = transfer.droppedTempoChanges;
    if (count == 0) return;
    const std::string text = std::to_string(count) + (count == 1 ? " Tempo Change" : " Tempo Changes") +
                             " dropped: the MIDI file keeps " + kept;
    showWarningLine(text);
    reporter.warning(text);
}

uint32_t firstEventReported(uint32_t trackPosition, int track, Reporter& reporter) {
    const TrackStart start = findFirstEvent(trackPosition, TrackStartVariant::Resynchronising);
    if (!start.sound) {
        reporter.damage("track " + std::to_string(track) + ": ERROR IN TRACK DATA");
        setColour(kWarningColour);
        writeText(" ERROR IN TRACK DATA ");
        newLine();
        newLine();
        transfer.lineCounter += kStartErrorLines;
        setColour(kTextColour);
    }
    return start.firstEvent;
}

void transferTrack(int track, TrackDescriber describe, Reporter& reporter) {
    const uint32_t pointer = trackPointer(track);
    const TrackParams& params = seqFile.trackParams[static_cast<size_t>(track)];
    writeTrackHeading(track);
    resetTrackTransfer();
    startMeasureCount();
    clearMeterMap();
    newLine();
    newLine();
    showTrackParams(track);
    // Read as a signed byte: 254 becomes -2.
    transfer.transposition = static_cast<int8_t>(params.transpose);
    setColour(kTextColour);
    if (settings.askTrackDescription) {
        newLine();
        transfer.description = describe != nullptr ? describe(track) : "";
        newLine();
    }
    transfer.channel = params.midiChannel;
    newLine();
    transfer.lineCounter += kTrackReportLines;
    // Leaves before the chunk is begun, so a caller must not count this track in the header.
    if (pointer == 0) return;

    const uint32_t firstEvent = firstEventReported(trackFilePosition(pointer), track, reporter);
    beginTrackChunk();
    writeTrackName(transfer.description);
    writeTrackSetup(params);
    runEventLoop(firstEvent);
    tellClockRanOut(track, reporter);
    // Note Offs go first because they use up part of the pending time; the rest becomes the delta
    // that endTrackChunk expects before its end-of-track meta.
    flushAllNoteOffs();
    writePendingDelta();
    endTrackChunk();
}
