#include "convert/track_to_ts10.h"

#include <algorithm>
#include <string>

#include "app/services/settings.h"
#include "console/colours.h"
#include "console/file_text.h"
#include "console/screen.h"
#include "convert/conversion_state.h"
#include "convert/drum_map.h"
#include "convert/part_choices.h"
#include "convert/map_loading.h"
#include "convert/note_ends.h"
#include "convert/patch_map.h"
#include "convert/ts10_writer.h"
#include "core/byte_reader.h"
#include "core/midi_format.h"
#include "smf/controllers.h"
#include "smf/event_class.h"
#include "smf/midi_event_text.h"
#include "smf/parts.h"
#include "smf/reader.h"
#include "smf/scan_results.h"
#include "smf/tick_clock.h"
#include "tsfile/ts10_format.h"

namespace {

constexpr uint8_t kLowestVelocityKept = 4;  // velocities 1 to 3 would read as 0

// The time up to the next event is folded into what was written before.
void foldTime() { addDelay(advanceTime()); }

// A note's end is found as the transfer reads on (note_ends.h): the note is held until then.
void startNote(const SmfReadState& r, uint8_t key, uint8_t velocity, uint8_t channel, bool stray) {
    TransferNote note;
    note.tick = r.absoluteTick;
    note.clock = r.absoluteClock;
    note.stray = stray;
    note.awaitingOwnOff = !stray && endNotesAt(r.status, key, velocity, r.absoluteTick);
    note.held = writeNoteEvent(key, velocity);
    awaitNoteEnd(note, channel, key);
}

// A data byte while the track has had no status: a Note On on channel 1 of that note.
void translateStrayNote(uint8_t note) {
    const uint8_t velocity = readByte();
    smfRead.noteNumber = note;
    if (velocity == 0) {
        foldTime();
        return;
    }
    startNote(smfRead, note, velocity, 0, true);
}

// The TS-10 controller event a MIDI controller becomes, or none when it has no counterpart
// or its class is filtered. A controller without a counterpart is counted, so the conversion
// can say what it drops.
uint8_t controllerType(uint8_t number) {
    const ControllerRow& row = controllerRow(number);
    if (row.ts10Code == kNoTs10Event) {
        if (number != kBankSelectMsb && number != kBankSelectLsb && number < kFirstChannelModeController) {
            ++conversion.droppedControllerEvents;
            conversion.droppedControllers[number] = true;
        }
        return kNoTs10Event;
    }
    if (!classAllowed(row.codeClass)) return kNoTs10Event;
    return row.ts10Code;
}

// Under "MPMAP+" a program above 122 switches to the patch map "PATCH" and its number.
void switchPatchMapByProgram(uint8_t program) {
    if (!settings.patchMapPerProgram || program <= kHighestFixedPatchProgram) return;
    loadPatchMap(false, "PATCH" + std::to_string(program));
}

void translateProgramChange() {
    uint8_t program = smfRead.data1;
    const uint8_t type = classAllowed(kClassPatchChange) ? kEventPatchChange : kNoTs10Event;
    switchPatchMapByProgram(program);
    uint8_t bank = trackTransfer.bank > kLargestDataByte ? 0 : trackTransfer.bank;
    if (trackTransfer.drumPatch) {
        // A drum part keeps a drum sound whatever kit the file asks for.
        bank = entryBank(patchMap.entries[kDrumPatchEntry]);
        program = entryProgram(patchMap.entries[kDrumPatchEntry]) & 0x7F;
    } else if (settings.patchMapActive) {
        const bool drumChannel = (smfRead.status & kChannelBits) == patchMap.entries[kDrumChannelEntry];
        // A program number with its top bit set (a damaged data byte) has no entry.
        if (drumChannel || program < kMidiProgramCount) {
            const uint16_t entry = patchMap.entries[drumChannel ? kDrumPatchEntry : program];
            bank = entryBank(entry);
            program = entryProgram(entry) & 0x7F;
        }
    }
    // The track's starting sound is set by its track parameters, so the first Program Change
    // is not written.
    const bool switchesMap = settings.patchMapPerProgram && smfRead.data1 > kHighestFixedPatchProgram;
    if (type == kNoTs10Event || trackTransfer.firstProgram || switchesMap) {
        trackTransfer.firstProgram = false;
        foldTime();
        return;
    }
    writeTsEvent(kEventPatchChange, bank, program);
}

void showTransferLine(int smfTrack, int ts10Track) {
    setColour(kHeadingColour);
    newLine();
    const std::string channel =
        trackTransfer.channel == kEveryChannel ? "" : " ch " + std::to_string(trackTransfer.channel + 1);
    writeText(" Transfering Track " + std::to_string(smfTrack) + channel + " to " + "TS-10" + " Track " +
              std::to_string(ts10Track));
    newLine();
    newLine();
    setColour(kTextColour);
}


// A channel or system message of another part of the track.
bool otherPartsMessage(uint8_t status) {
    return trackTransfer.channel != kEveryChannel && status < kStatusSystemFirst && (status & kChannelBits) != trackTransfer.channel;
}

// A Note Off, or a Note On of velocity 0: it ends notes of its key. A message the end of the
// file cut short ends none.
void translateNoteEnd() {
    const SmfReadState& r = smfRead;
    if (!byteReader.atEnd) endNotesAt(r.status, r.data1, r.data2, r.absoluteTick);
    foldTime();
}

// One event; true when it was the End of Track.
bool transferEvent() {
    const uint8_t eventByte = readEventByte();
    const uint8_t status = smfRead.status;
    if (status < 0x80) {
        if (trackTransfer.takesStrayNotes) {
            translateStrayNote(eventByte);
        } else {
            skipStrayData(eventByte);
            foldTime();
        }
    } else if (status == kStatusMeta) {
        readMetaEvent();
        const std::string text = describeMetaEvent(smfRead.metaType);
        writeText(" ");
        writeFileText(text, kWholeText, eventTextEnd(text));
        newLine();
        if (smfRead.metaType == kMetaEndOfTrack) return true;
        foldTime();
    } else if (status == kStatusSysex) {
        skipSysex();
        writeText(" System Exclusive Msg");
        newLine();
        foldTime();
    } else if (otherPartsMessage(status)) {
        // Its time goes into what this part wrote.
        readMessageData(eventByte);
        foldTime();
    } else {
        translateChannelEvent(eventByte);
    }
    return false;
}

}  // namespace

uint8_t noteKey(int note) {
    int k = note;
    while (k < kLowestKeyNote) k += 12;
    while (k > kHighestKeyNote) k -= 12;
    return static_cast<uint8_t>(k - kLowestKeyNote);
}

int64_t advanceTime() {
    SmfReadState& r = smfRead;
    if (byteReader.position == trackTransfer.lateFrom) {
        trackTransfer.cutShort = true;
        return 0;
    }
    // Between two events the reader stands where a walk for the ends of the notes held starts.
    if (heldEventCount() > kMaxHeldEvents) readOnForNoteEnds(trackTransfer.lateFrom);
    const bool insideTrack = !byteReader.atEnd && byteReader.position < r.trackEnd;
    r.absoluteTick = addTicks(r.absoluteTick, readVarLen());
    if (insideTrack) trackTransfer.endTick = r.absoluteTick;
    const int64_t old = r.absoluteClock;
    r.absoluteClock = clockOfTick(r.absoluteTick);
    return r.absoluteClock - old;
}

void writeTsEvent(uint8_t type, uint8_t byte2, uint8_t byte3) {
    const int64_t d = advanceTime();
    if (d > kMaxEventDelay) {
        writeEventBytes(0, type, byte2, byte3);
        writeLongDelay(d);
    } else {
        writeEventBytes(static_cast<uint8_t>(d), type, byte2, byte3);
    }
}

HeldNote writeNoteEvent(uint8_t note, uint8_t velocity) {
    const int64_t d = advanceTime();
    const uint8_t velocityByte =
        velocity >= 1 && velocity < kLowestVelocityKept ? kLowestVelocityKept : (velocity & kNoteVelocityBits);
    // A damaged note number (top bit set) has no drum map entry.
    const bool mapped = trackTransfer.drumTrack && note < kDrumMapEntries;
    const int key = mapped ? drumMap.entries[note] : note;
    if (key < kLowestKeyNote || key > kHighestKeyNote) ++conversion.movedNotes;
    const uint8_t delayByte = static_cast<uint8_t>(kEventStart + (d > kMaxEventDelay ? 0 : d));
    const HeldNote held = holdNote(delayByte, noteKey(key), velocityByte);
    if (d > kMaxEventDelay) writeLongDelay(d);
    return held;
}

void translateChannelEvent(uint8_t eventByte) {
    readMessageData(eventByte);
    const SmfReadState& r = smfRead;
    switch (r.status & kStatusBits) {
    case kStatusNoteOn:
        if (r.data2 > 0) startNote(r, r.data1, r.data2, r.status & kChannelBits, false);
        else translateNoteEnd();
        break;
    case kStatusNoteOff:
        translateNoteEnd();
        break;
    case kStatusKeyPressure:
        if (classAllowed(kClassKeyPressure))
            writeTsEvent(static_cast<uint8_t>(kKeyPressureBase + noteKey(r.data1)), 0, r.data2);
        else foldTime();
        break;
    case kStatusController:
        if (const uint8_t type = controllerType(r.data1); type != kNoTs10Event) writeTsEvent(type, 0, r.data2);
        else foldTime();
        break;
    case kStatusProgram:
        translateProgramChange();
        break;
    case kStatusChannelPressure:
        if (classAllowed(kClassChannelPressure)) writeTsEvent(kEventChannelPressure, 0, r.data1);
        else foldTime();
        break;
    case kStatusPitchBend:
        if (classAllowed(kClassPitchBend)) writeTsEvent(kEventPitchBend, r.data1, r.data2);
        else foldTime();
        break;
    default:  // system messages
        foldTime();
        break;
    }
}

namespace {

// The events of the track that belong to the part set up in trackTransfer.
void transferTrackEvents(int smfTrack, int ts10Track) {
    beginTrack();
    seekInput(smfTracks[static_cast<size_t>(smfTrack)].trackPosition);
    for (int i = 0; i < 4; ++i) readByte();  // "MTrk"
    startTrackRead(readTrackLength());
    showTransferLine(smfTrack, ts10Track);
    startNoteEnds();
    trackTransfer.lateFrom = smfTracks[static_cast<size_t>(smfTrack)].lateFrom;
    foldTime();  // the time before the first event goes into the first Long Delay
    bool endOfTrack = false;
    while (!endOfTrack && !trackTransfer.cutShort && !trackEndReached() && !byteReader.atEnd && !eventBlockTooLarge())
        endOfTrack = transferEvent();
    // Notes still sounding last to the end of the track.
    endAllNotes(trackTransfer.endTick);
    // The track spans the whole sequence.
    const int64_t last = ts10Writer.sequenceLength - 1;
    if (smfRead.absoluteClock < last) addDelay(last - smfRead.absoluteClock);
    endTrack();
}

}  // namespace

void transferSmfTrack(int smfTrack, int ts10Track) {
    trackTransfer = SmfTrackTransferState{};
    trackTransfer.drumTrack = isDrumPart(smfTrack);
    trackTransfer.bank = smfTracks[static_cast<size_t>(smfTrack)].bank;
    transferTrackEvents(smfTrack, ts10Track);
}

void transferSmfPart(int part, int ts10Track) {
    const SmfPart& p = smfParts.parts[static_cast<size_t>(part)];
    trackTransfer = SmfTrackTransferState{};
    trackTransfer.drumTrack = isDrumPart(part);
    trackTransfer.channel = p.wholeTrack ? kEveryChannel : p.channel;
    trackTransfer.takesStrayNotes = p.takesStrayNotes;
    trackTransfer.bank = p.bank;
    trackTransfer.drumPatch = settings.splitChannels && trackTransfer.drumTrack;
    transferTrackEvents(p.track, ts10Track);
}
