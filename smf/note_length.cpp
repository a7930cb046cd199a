#include "smf/note_length.h"

#include <algorithm>
#include <array>

#include "core/byte_reader.h"
#include "smf/reader.h"

namespace {

constexpr int kChannels = 16;
constexpr int kKeys = 256;  // data bytes with the top bit set are taken as keys too

struct PassState {
    // Entries still waiting for the message that ends them, per channel and key.
    std::array<std::vector<uint32_t>, kChannels * kKeys> pending;
    // A note of that channel and key sounds: its last note message was a Note On with a
    // velocity above 0, or a Note Off that went to an earlier note.
    std::array<bool, kChannels * kKeys> sounding{};
};

PassState& passState() {
    static PassState state;
    return state;
}

size_t slotOf(uint8_t channel, uint8_t key) { return static_cast<size_t>(channel & 0x0F) * kKeys + key; }

bool isNoteStatus(uint8_t status) { return status >= 0x80 && status < 0xA0; }

void addEntry(uint8_t channel, uint8_t key, bool awaitingOwnOff) {
    NoteLengthEntry e;
    e.position = byteReader.position;
    e.tick = smfRead.absoluteTick;
    e.key = key;
    e.awaitingOwnOff = awaitingOwnOff;
    noteLengths.entries.push_back(e);
    passState().pending[slotOf(channel, key)].push_back(static_cast<uint32_t>(noteLengths.entries.size() - 1));
}

// A note message of a channel and key ends the notes waiting there, except that a re-struck
// note lets the earlier note's Note Off at its own tick go by. True when that happened.
bool endWaitingNotes(size_t slot, bool noteOff, int32_t tick) {
    std::vector<uint32_t>& waiting = passState().pending[slot];
    bool passedOn = false;
    size_t kept = 0;
    for (uint32_t index : waiting) {
        NoteLengthEntry& e = noteLengths.entries[index];
        if (e.awaitingOwnOff && noteOff && tick == e.tick) {
            e.awaitingOwnOff = false;
            passedOn = true;
            waiting[kept++] = index;
        } else {
            e.awaitingOwnOff = false;
            e.length = tick - e.tick;
        }
    }
    waiting.resize(kept);
    return passedOn;
}

void noteMessage(uint8_t status, uint8_t key, uint8_t velocity) {
    const uint8_t channel = status & 0x0F;
    const size_t slot = slotOf(channel, key);
    const bool noteOn = (status & 0xF0) == 0x90 && velocity > 0;
    const bool passedOn = endWaitingNotes(slot, !noteOn, smfRead.absoluteTick);
    bool& sounding = passState().sounding[slot];
    const bool wasSounding = sounding;
    if (noteOn) sounding = true;
    else if (!passedOn) sounding = false;
    addEntry(channel, key, noteOn && wasSounding);
}

void endAllWaitingNotes() {
    for (std::vector<uint32_t>& waiting : passState().pending) {
        for (uint32_t index : waiting) {
            NoteLengthEntry& e = noteLengths.entries[index];
            e.length = smfRead.absoluteTick - e.tick;
        }
        waiting.clear();
    }
}

// The rest of the track after the note just read, event by event as every walk reads it,
// recording each note message and each stray note with its end.
void measureTrackFrom(uint8_t note) {
    PassState& pass = passState();
    pass.sounding.fill(false);
    noteLengths.entries.clear();
    noteLengths.cursor = 0;

    const uint8_t status = smfRead.status;
    const uint8_t channel = isNoteStatus(status) ? (status & 0x0F) : 0;
    const bool soundsNow = (status & 0xF0) == 0x90 && smfRead.data2 > 0;
    pass.sounding[slotOf(channel, note)] = soundsNow;
    addEntry(channel, note, false);

    // A track end behind the note can only be left over from an earlier track, by a walk
    // that did not start this one with startTrackRead; End of Track then bounds the pass.
    const uint32_t trackEnd = smfRead.trackEnd >= byteReader.position ? smfRead.trackEnd : kNoTrackEnd;
    while (!byteReader.atEnd && byteReader.position < trackEnd) {
        readEventStart();
        const uint8_t s = smfRead.status;
        if (s < 0x80) {
            skipStrayData(smfRead.eventByte);
            if (!byteReader.atEnd) addEntry(0, smfRead.eventByte, false);
        } else if (s == kStatusMeta) {
            readMetaEvent();
            if (smfRead.metaType == kMetaEndOfTrack) break;
        } else if (s == kStatusSysex) {
            skipSysex();
        } else {
            readMessageData(smfRead.eventByte);
            // An event cut off by the end of the file ends no note.
            if (isNoteStatus(s) && !byteReader.atEnd) noteMessage(s, smfRead.data1, smfRead.data2);
        }
    }
    endAllWaitingNotes();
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
    measureTrackFrom(note);
    smfRead = saved;
    readerSeek(position);
    byteReader.atEnd = savedAtEnd;
    noteLengths.cursor = 0;
    return noteLengths.entries.front().length;
}

void resetNoteLengths() {
    noteLengths = NoteLengthState{};
    for (std::vector<uint32_t>& waiting : passState().pending) waiting.clear();
}
