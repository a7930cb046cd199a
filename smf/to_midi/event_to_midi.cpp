/*
 * Writes a track's events as MIDI while carrying each delay over to the next event written.
 * runEventLoop ends the notes that are due, decodes one event and hands it to translateEvent,
 * which writes it or only passes its delay on, then advances the clock. The time fields in
 * transfer and the Note Off queue are shared by all these steps. A track needs resetTrackTransfer
 * before its first event and flushAllNoteOffs after its last, or notes stay without an end.
 */
#include "smf/to_midi/event_to_midi.h"

#include <algorithm>
#include <limits>

#include "app/services/settings.h"
#include "core/byte_reader.h"
#include "core/midi_format.h"
#include "smf/to_midi/pending_note_offs.h"
#include "smf/to_midi/smf_writer.h"
#include "tsfile/ts10_format.h"

namespace {

// Negative, so it can't be mistaken for a MIDI controller number.
constexpr int kNoController = -1;

// Relies on the low four bits of the kind being clear and the channel being 0 to 15: Note Off 0x80
// on channel 3 gives 0x83.
uint8_t status(uint8_t kind) { return static_cast<uint8_t>(kind | transfer.channel); }

// The controller a TS-10 controller event becomes, or kNoController.
int controllerFor(uint8_t type) {
    switch (type) {
        case kEventModWheel: return 1;
        case kEventPatchSelect: return 70;
        case kEventFootPedal: return 4;
        case kEventVolumePedal:
        case kEventMixVolume: return kVolumeController;
        case kEventSustain: return 64;
        case kEventSostenuto: return 66;
        case kEventEffectSwitch: return 12;
        case kEventExternalController: return 2;
        case kEventTimbre: return 71;
        case kEventBrightness: return 74;
        case kEventRelease: return 72;
        case kEventAttack: return 73;
        case kEventRate: return 75;
        case kEventPan:
        case kEventMixPanning: return 10;
        default: return kNoController;
    }
}

// An event written goes out behind the pending delta, and its own delay waits for the
// event after it.
void beginWrittenEvent(int delay) {
    // The delta has to go out before the event's bytes, so this is called ahead of the write. An
    // event at clock 96 with a delay of 24 leaves lastWritten 96 and pendingDelta 24, which fits
    // the clock of 120 that translateEvent then moves to.
    writePendingDelta();
    transfer.pendingDelta = delay;
    transfer.lastWritten = transfer.clock;
}

// lastWritten stays put, so the delays add up: 24 pending and 48 more make the next delta 72.
void writeNothing(int32_t clocks) { addClocks(transfer.pendingDelta, clocks); }

// The Note Off of the note that ends first, written now; a full queue makes room this way,
// so no note is left without its end.
void endEarliestNoteNow() {
    const PendingNoteOff& earliest = nextPendingNoteOff();
    writePendingDelta();
    // lastWritten is not moved here; the caller's beginWrittenEvent follows at the same clock and
    // brings it level.
    transfer.pendingDelta = 0;
    writeNoteOff(earliest.channel, earliest.key);
    dropNextPendingNoteOff();
    ++transfer.lineCounter;
}

void translateNote(const TrackEvent& event) {
    const uint8_t key = midiKeyFor(event.type, transfer.transposition);
    const int32_t end = noteOffTime(transfer.clock, event);
    const int delay = eventDelay(event);
    // Merging drops the second strike and its velocity: a note ending at 192, struck again at 144
    // to end at 240, becomes one note ending at 240.
    if (settings.mergeRepeatedNotes && isNotePending(transfer.channel, key)) {
        extendPendingNote(transfer.channel, key, end);
        writeNothing(delay);
        return;
    }
    // A restruck key reuses its queue entry, so only a key not yet pending has to find room in a
    // full queue.
    if (isNotePending(transfer.channel, key)) {
        // Struck again while sounding: the sounding note ends first.
        writePendingDelta();
        transfer.pendingDelta = 0;
        writeChannelEvent(status(kStatusNoteOff), key, kNoteOffVelocity);
    } else if (pendingNoteOffsFull()) {
        endEarliestNoteNow();
    }
    beginWrittenEvent(delay);
    writeNoteOn(transfer.channel, event.type, transfer.transposition, noteVelocity(event));
    // Queued under the transposed key; for a restruck key this replaces the end of the note just
    // closed.
    addPendingNote(transfer.channel, key, end);
}

// One event becomes three at the same tick. The bank select pair must come before the Program
// Change, which is what makes a receiver apply the bank.
void translatePatchChange(const TrackEvent& event) {
    writePendingDelta();
    writeChannelEvent(status(kStatusController), kBankSelectMsb, 0);
    writeVarLen(0);
    writeChannelEvent(status(kStatusController), kBankSelectLsb, event.data2);
    writeVarLen(0);
    writeChannelEvent(status(kStatusProgram), event.data3);
    transfer.pendingDelta = eventDelay(event);
    transfer.lastWritten = transfer.clock;
    transfer.lastProgram = event.data3;
}

void translateOtherEvent(const TrackEvent& event) {
    const int delay = eventDelay(event);
    const int controller = controllerFor(event.type);
    if (isKeyPressure(event)) {
        beginWrittenEvent(delay);
        // Transposed like the notes, so the pressure reaches the key that is sounding.
        writeChannelEvent(status(kStatusKeyPressure),
                          midiKeyFor(event.type - kKeyPressureBase, transfer.transposition),
                          event.data3);
    } else if (event.type == kEventPitchBend) {
        beginWrittenEvent(delay);
        // The value is the high seven bits of the bend and the low seven are 0: 64 gives 64 * 128
        // = 8192, the centre.
        writeChannelEvent(status(kStatusPitchBend), 0, event.data3);
    } else if (event.type == kEventChannelPressure) {
        beginWrittenEvent(delay);
        writeChannelEvent(status(kStatusChannelPressure), event.data3);
    } else if (event.type == kEventPatchChange) {
        translatePatchChange(event);
    } else if (controller != kNoController) {
        beginWrittenEvent(delay);
        writeChannelEvent(status(kStatusController), static_cast<uint8_t>(controller),
                          event.data3);
        if (controller == kVolumeController) transfer.lastVolume = event.data3;
    } else if (event.type == kEventLongDelay) {
        writeNothing(longDelayCount(event));
    } else {
        // Tempo changes, overdub markers, the end of the track and unknown events only pass
        // their delay on.
        if (event.type == kEventTempoChange) ++transfer.droppedTempoChanges;
        writeNothing(delay);
    }
}

void writeQueuedNoteOff() {
    // The caller has already written the delta. The reference points into the queue, so it is used
    // before the entry is dropped.
    const PendingNoteOff& next = nextPendingNoteOff();
    writeNoteOff(next.channel, next.key);
    dropNextPendingNoteOff();
    ++transfer.lineCounter;
}

}  // namespace

void resetTrackTransfer() {
    const int lines = transfer.lineCounter;
    const uint32_t tempoChanges = transfer.droppedTempoChanges;
    // This also clears the channel and transposition, which must be set after the reset. A new
    // field that counts over the whole conversion has to be saved and restored like these two.
    transfer = TrackTransferState{};
    transfer.lineCounter = lines;
    transfer.droppedTempoChanges = tempoChanges;
    smfOutput.currentStatus = 0;
    resetPendingNoteOffs();
}

void writeDeltaTime(int64_t delta) {
    // Clamped before the cast, as -1 would otherwise turn into 4294967295.
    writeVarLen(static_cast<uint32_t>(std::clamp<int64_t>(delta, 0, kLargestSmfDelta)));
}

void addClocks(int32_t& field, int64_t clocks) {
    // The sum is formed in 64 bits, so it can pass the 32-bit range before being limited.
    field = static_cast<int32_t>(std::clamp<int64_t>(field + clocks,
                                                     std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

void writePendingDelta() { writeDeltaTime(transfer.pendingDelta); }

void translateEvent(const TrackEvent& event) {
    if (isNote(event)) translateNote(event);
    else translateOtherEvent(event);
    // Last, because the handlers take transfer.clock as the event's own position.
    advanceClock(transfer.clock, event);
}

void runEventLoop(uint32_t firstEvent) {
    uint32_t position = firstEvent;
    TrackEvent event;
    do {
        // Before the event is translated, so a note ending at the clock where its key is struck
        // again is closed first and the new note is not cut off.
        if (pendingNoteOffs.count > 0) flushDueNoteOffs();
        position = decodeEvent(position, event);
        if (byteReader.atEnd) break;
        translateEvent(event);
        // Later events would all stand at that one clock.
        transfer.clockRanOut = transfer.clock == std::numeric_limits<int32_t>::max() && event.type != kEventEndOfTrack;
    } while (event.type != kEventEndOfTrack && !transfer.clockRanOut);
}

void flushDueNoteOffs() {
    // With lastWritten 96, clock 240 and ends at 144 and 192, the deltas are 48 and 48, and
    // pendingDelta is left at 48 for the event at 240.
    while (pendingNoteOffs.count > 0 && nextPendingNoteOff().endClock <= transfer.clock) {
        const int32_t end = nextPendingNoteOff().endClock;
        writeDeltaTime(static_cast<int64_t>(end) - transfer.lastWritten);
        transfer.lastWritten = end;
        // A note that a damaged step length moved far back may end further before the clock
        // than 32 bits count; the delay after it then stays at the longest.
        transfer.pendingDelta = transfer.clock;
        addClocks(transfer.pendingDelta, -int64_t{end});
        writeQueuedNoteOff();
    }
}

// Ends notes at the current clock even if their own end lies later; with an empty queue the
// pending delta stays for the next event.
void flushAllNoteOffs() {
    while (pendingNoteOffs.count > 0) {
        writePendingDelta();
        transfer.pendingDelta = 0;
        writeQueuedNoteOff();
    }
}
