#include "convert/note_ends.h"

#include <algorithm>

#include "convert/conversion_state.h"
#include "core/byte_reader.h"
#include "platform/speaker.h"
#include "smf/note_length.h"
#include "smf/reader.h"
#include "smf/tick_clock.h"
#include "tsfile/ts10_format.h"

namespace {

// Clocks from the note's start to `endTick`, each rounded from its absolute tick. A note ends
// at least one clock after it starts (a note that ends on the tick where it starts sounds a
// warning tone), except a stray note, which keeps what its ticks give; no note is longer than
// a TS-10 note holds.
int32_t noteLength(const TransferNote& note, int32_t endTick) {
    int64_t clocks = int64_t{clockOfTick(endTick)} - note.clock;
    if (clocks <= 0 && !note.stray) {
        if (endTick == note.tick) tone(kWarningToneHz, kWarningToneMs);
        clocks = 1;
    }
    if (clocks > kMaxNoteDuration) {
        ++conversion.shortenedNotes;
        clocks = kMaxNoteDuration;
    }
    return static_cast<int32_t>(clocks < 0 ? 0 : clocks);
}

void finishNote(TransferNote& note, int32_t endTick) {
    if (note.lengthGiven) return;
    note.lengthGiven = true;
    giveNoteLength(note.held, noteLength(note, endTick));
}

}  // namespace

void startNoteEnds() {
    noteEnds.waiting.clearAll();
    noteEnds.sounding.fill(false);
}

namespace {

// The notes waiting on one channel and key that a message there ends get their lengths; true
// when one of them let the message go by (a re-strike).
bool endWaitingNotes(std::vector<TransferNote>& waiting, bool noteOff, int32_t tick) {
    bool passedOn = false;
    size_t kept = 0;
    for (size_t i = 0; i < waiting.size(); ++i) {
        TransferNote& note = waiting[i];
        if (noteEndsHere(note.awaitingOwnOff, note.tick, noteOff, tick)) {
            finishNote(note, tick);
        } else {
            passedOn = true;
            if (kept != i) waiting[kept] = note;
            ++kept;
        }
    }
    waiting.resize(kept);
    return passedOn;
}

}  // namespace

bool endNotesAt(uint8_t status, uint8_t key, uint8_t velocity, int32_t tick) {
    const size_t slot = keySlotOf(status, key);
    const bool noteOn = isSoundingNoteOn(status, velocity);
    std::vector<TransferNote>& waiting = noteEnds.waiting[slot];
    // A key struck while nothing waits on it, the common case, ends nothing.
    const bool passedOn = !waiting.empty() && endWaitingNotes(waiting, !noteOn, tick);
    bool& sounding = noteEnds.sounding[slot];
    const bool wasSounding = sounding;
    if (noteOn) sounding = true;
    else if (!passedOn) sounding = false;
    return noteOn && wasSounding;
}

void awaitNoteEnd(const TransferNote& note, uint8_t channel, uint8_t key) {
    noteEnds.waiting.add(keySlotOf(channel, key), note);
}

void endAllNotes(int32_t tick) {
    noteEnds.waiting.forEachUsed([tick](size_t, std::vector<TransferNote>& waiting) {
        for (TransferNote& note : waiting) finishNote(note, tick);
    });
    noteEnds.waiting.clearAll();
}

void readOnForNoteEnds(uint32_t lateFrom) {
    static SmfReadState saved;  // 5 kB of meta data: kept off the stack
    saved = smfRead;
    const uint32_t position = byteReader.position;
    const bool atEnd = byteReader.atEnd;

    size_t lookedFor = 0;
    noteEnds.waiting.forEachUsed([&lookedFor](size_t slot, std::vector<TransferNote>& waiting) {
        for (TransferNote& note : waiting)
            if (!note.lengthGiven) {
                noteEnds.lookedFor.add(slot, {&note, note.awaitingOwnOff});
                ++lookedFor;
            }
    });
    // The notes keep waiting for their ends in the transfer, which meets them again: only the
    // lengths are given now.
    while (lookedFor > 0) {
        const NoteWalkEvent event = readNoteWalkEvent(std::min(smfRead.trackEnd, lateFrom));
        if (event == NoteWalkEvent::End) break;
        if (event != NoteWalkEvent::NoteMessage) continue;
        auto& notes = noteEnds.lookedFor[keySlotOf(smfRead.status, smfRead.data1)];
        const bool noteOff = !isSoundingNoteOn(smfRead.status, smfRead.data2);
        size_t kept = 0;
        for (auto& entry : notes) {
            if (noteEndsHere(entry.second, entry.first->tick, noteOff, smfRead.absoluteTick)) {
                finishNote(*entry.first, smfRead.absoluteTick);
                --lookedFor;
            } else {
                notes[kept++] = entry;
            }
        }
        notes.resize(kept);
    }
    noteEnds.lookedFor.forEachUsed([](size_t, std::vector<std::pair<TransferNote*, bool>>& notes) {
        for (auto& entry : notes) finishNote(*entry.first, smfRead.absoluteTick);
    });
    noteEnds.lookedFor.clearAll();

    smfRead = saved;
    seekInput(position);
    byteReader.atEnd = atEnd;
}
