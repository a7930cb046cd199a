#include "smf/note_length.h"

#include <algorithm>
#include <array>

#include "core/byte_reader.h"
#include "core/midi_format.h"
#include "smf/key_slots.h"
#include "smf/reader.h"
#include "smf/tick_clock.h"

namespace {

using PassEvent = NoteWalkEvent;

// A re-struck note whose first Note Off may still be the earlier note's, waiting when a
// window closed: the next window starts with it, so that the message ending it decides as
// one pass over the whole track would.
struct CarriedRestrike {
    uint16_t slot = 0;
    NoteLengthEntry entry;
};

struct PassState {
    // Entries still waiting for the message that ends them, per channel and key.
    KeySlotLists<uint32_t> pending;
    // A note of that channel and key sounds: its last note message was a Note On with a
    // velocity above 0, or a Note Off that went to an earlier note.
    std::array<bool, kKeySlotCount> sounding{};
    uint32_t waiting = 0;  // entries of the window not yet ended

    uint32_t trackEnd = kNoTrackEnd;  // the bound of the pass
    uint32_t walkTrackEnd = 0;        // smfRead.trackEnd of the walk that asked for it

    // Where the pass goes on when its window closed before the end of the track: the reader
    // just behind the window's last note message, and what the pass knew there.
    bool resumable = false;
    uint32_t resumePosition = 0;
    int32_t resumeTick = 0;
    uint8_t resumeRunningStatus = kNoStatus;
    std::array<bool, kKeySlotCount> resumeSounding{};
    std::vector<CarriedRestrike> carried;
};

// One pass at a time; held at namespace scope, so that reaching it costs no guard of a
// function-local static on every note message.
PassState thePass;

PassState& passState() { return thePass; }

void addEntry(size_t slot, uint32_t position, int32_t tick, uint8_t key, bool awaitingOwnOff) {
    NoteLengthEntry e;
    e.position = position;
    e.tick = tick;
    e.key = key;
    e.awaitingOwnOff = awaitingOwnOff;
    noteLengths.entries.push_back(e);
    passState().pending.add(slot, static_cast<uint32_t>(noteLengths.entries.size() - 1));
    ++passState().waiting;
}

void addEntry(uint8_t channel, uint8_t key, bool awaitingOwnOff) {
    addEntry(keySlotOf(channel, key), byteReader.position, smfRead.absoluteTick, key, awaitingOwnOff);
}

// A note message of a channel and key ends the notes waiting there, except that a re-struck
// note lets the earlier note's Note Off at its own tick go by. True when that happened.
bool endWaitingNotes(size_t slot, bool noteOff, int32_t tick) {
    PassState& pass = passState();
    std::vector<uint32_t>& waiting = pass.pending[slot];
    bool passedOn = false;
    size_t kept = 0;
    for (uint32_t index : waiting) {
        NoteLengthEntry& e = noteLengths.entries[index];
        if (noteEndsHere(e.awaitingOwnOff, e.tick, noteOff, tick)) {
            e.length = tick - e.tick;
            --pass.waiting;
        } else {
            passedOn = true;
            waiting[kept++] = index;
        }
    }
    waiting.resize(kept);
    return passedOn;
}

void noteMessage(uint8_t status, uint8_t key, uint8_t velocity) {
    const uint8_t channel = status & kChannelBits;
    const size_t slot = keySlotOf(channel, key);
    const bool noteOn = isSoundingNoteOn(status, velocity);
    const bool passedOn = endWaitingNotes(slot, !noteOn, smfRead.absoluteTick);
    bool& sounding = passState().sounding[slot];
    const bool wasSounding = sounding;
    if (noteOn) sounding = true;
    else if (!passedOn) sounding = false;
    addEntry(channel, key, noteOn && wasSounding);
}

void endAllWaitingNotes() {
    PassState& pass = passState();
    pass.pending.forEachUsed([](size_t, std::vector<uint32_t>& waiting) {
        for (uint32_t index : waiting) {
            NoteLengthEntry& e = noteLengths.entries[index];
            e.length = smfRead.absoluteTick - e.tick;
        }
    });
    pass.pending.clearAll();
    pass.waiting = 0;
}

}  // namespace

NoteWalkEvent readNoteWalkEvent(uint32_t trackEnd) {
    if (byteReader.atEnd || byteReader.position >= trackEnd) return NoteWalkEvent::End;
    readEventStart();
    const uint8_t s = smfRead.status;
    if (s < 0x80) {
        skipStrayData(smfRead.eventByte);
        return byteReader.atEnd ? NoteWalkEvent::Other : NoteWalkEvent::StrayNote;
    }
    if (s == kStatusMeta) {
        readMetaEvent();
        return smfRead.metaType == kMetaEndOfTrack ? NoteWalkEvent::End : NoteWalkEvent::Other;
    }
    if (s == kStatusSysex) {
        skipSysex();
        return NoteWalkEvent::Other;
    }
    readMessageData(smfRead.eventByte);
    // An event cut off by the end of the file ends no note.
    return isNoteStatus(s) && !byteReader.atEnd ? NoteWalkEvent::NoteMessage : NoteWalkEvent::Other;
}

namespace {

PassEvent readPassEvent() { return readNoteWalkEvent(passState().trackEnd); }

void keepResumePoint() {
    PassState& pass = passState();
    pass.resumable = true;
    pass.resumePosition = byteReader.position;
    pass.resumeTick = smfRead.absoluteTick;
    pass.resumeRunningStatus = smfRead.runningStatus;
    pass.resumeSounding = pass.sounding;
    pass.carried.clear();
    pass.pending.forEachUsed([&pass](size_t slot, const std::vector<uint32_t>& waiting) {
        for (uint32_t index : waiting)
            if (noteLengths.entries[index].awaitingOwnOff)
                pass.carried.push_back({static_cast<uint16_t>(slot), noteLengths.entries[index]});
    });
    std::sort(pass.carried.begin(), pass.carried.end(),
              [](const CarriedRestrike& a, const CarriedRestrike& b) { return a.entry.position < b.entry.position; });
}

// After a window has closed, the notes still waiting get their ends by reading on; the notes
// met on the way are left to the next window.
void endNotesOfTheWindow() {
    while (passState().waiting > 0) {
        const PassEvent event = readPassEvent();
        if (event == PassEvent::End) {
            endAllWaitingNotes();
            return;
        }
        if (event == PassEvent::NoteMessage)
            endWaitingNotes(keySlotOf(smfRead.status, smfRead.data1), !isSoundingNoteOn(smfRead.status, smfRead.data2),
                            smfRead.absoluteTick);
    }
}

// Records the note messages from the reader on, until the window is full or the pass ends.
void measureWindow() {
    PassState& pass = passState();
    while (noteLengths.entries.size() < kNoteLengthWindow) {
        const PassEvent event = readPassEvent();
        if (event == PassEvent::End) {
            pass.resumable = false;
            endAllWaitingNotes();
            return;
        }
        if (event == PassEvent::StrayNote) addEntry(0, smfRead.eventByte, false);
        else if (event == PassEvent::NoteMessage) noteMessage(smfRead.status, smfRead.data1, smfRead.data2);
    }
    keepResumePoint();
    endNotesOfTheWindow();
}

void startWindow() {
    PassState& pass = passState();
    // Room for a whole window at once, kept from file to file: no copying as it fills.
    noteLengths.entries.reserve(kNoteLengthWindow);
    noteLengths.entries.clear();
    noteLengths.cursor = 0;
    pass.pending.clearAll();
    pass.waiting = 0;
}

// The rest of the track after the note just read, event by event as every walk reads it,
// recording each note message and each stray note with its end.
void measureTrackFrom(uint8_t note) {
    PassState& pass = passState();
    startWindow();
    pass.sounding.fill(false);
    // A track end behind the note can only be left over from an earlier track, by a walk
    // that did not start this one with startTrackRead; End of Track then bounds the pass.
    pass.walkTrackEnd = smfRead.trackEnd;
    pass.trackEnd = smfRead.trackEnd >= byteReader.position ? smfRead.trackEnd : kNoTrackEnd;

    const uint8_t status = smfRead.status;
    const uint8_t channel = isNoteStatus(status) ? (status & kChannelBits) : 0;
    const bool soundsNow = (status & kStatusBits) == kStatusNoteOn && smfRead.data2 > 0;
    pass.sounding[keySlotOf(channel, note)] = soundsNow;
    addEntry(channel, note, false);
    measureWindow();
}

// The next window of the pass, from where the last one closed.
void measureNextWindow() {
    PassState& pass = passState();
    startWindow();
    seekInput(pass.resumePosition);
    smfRead.absoluteTick = pass.resumeTick;
    smfRead.absoluteClock = clockOfTick(pass.resumeTick);
    smfRead.runningStatus = pass.resumeRunningStatus;
    pass.sounding = pass.resumeSounding;
    for (const CarriedRestrike& c : pass.carried) addEntry(c.slot, c.entry.position, c.entry.tick, c.entry.key, true);
    measureWindow();
}

// The note lies in the same track behind the window of the pass, which closed before the
// end of the track.
bool passGoesOnTo(uint32_t position) {
    const PassState& pass = passState();
    return pass.resumable && smfRead.trackEnd == pass.walkTrackEnd && !noteLengths.entries.empty() &&
           position > noteLengths.entries.back().position;
}

const NoteLengthEntry* findEntry(uint32_t position, int32_t tick, uint8_t key) {
    std::vector<NoteLengthEntry>& entries = noteLengths.entries;
    size_t& i = noteLengths.cursor;
    if (i >= entries.size() || entries[i].position > position) {
        i = static_cast<size_t>(std::lower_bound(entries.begin(), entries.end(), position,
                                                 [](const NoteLengthEntry& e, uint32_t p) { return e.position < p; }) -
                                entries.begin());
    }
    while (i < entries.size() && entries[i].position < position) ++i;
    if (i < entries.size() && entries[i].position == position && entries[i].tick == tick && entries[i].key == key)
        return &entries[i];
    return nullptr;
}

}  // namespace

int32_t noteLengthAhead(uint8_t note) {
    const uint32_t position = byteReader.position;
    const int32_t tick = smfRead.absoluteTick;
    if (const NoteLengthEntry* e = findEntry(position, tick, note)) return e->length;

    static SmfReadState saved;  // 5 kB of meta data: kept off the stack
    saved = smfRead;
    const bool savedAtEnd = byteReader.atEnd;
    int32_t length = 0;
    bool found = false;
    while (!found && passGoesOnTo(position)) {
        measureNextWindow();
        smfRead = saved;
        if (const NoteLengthEntry* e = findEntry(position, tick, note)) {
            length = e->length;
            found = true;
        }
    }
    if (!found) {
        readerSeek(position);
        byteReader.atEnd = savedAtEnd;
        measureTrackFrom(note);
        length = noteLengths.entries.front().length;
    }
    smfRead = saved;
    readerSeek(position);
    byteReader.atEnd = savedAtEnd;
    noteLengths.cursor = 0;
    return length;
}

void resetNoteLengths() {
    noteLengths.entries.clear();
    noteLengths.cursor = 0;
    PassState& pass = passState();
    pass.pending.clearAll();
    pass.waiting = 0;
    pass.resumable = false;
    pass.carried.clear();
}
