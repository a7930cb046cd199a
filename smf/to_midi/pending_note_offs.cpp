/*
 * Keeps the queue of sounding notes in one fixed array ordered by end clock. New and lengthened
 * entries are sorted in by moveTowardFront, while taking the next due entry only lowers the count.
 * Searches by channel and key are linear and stop at the first match, which is enough because
 * addPendingNote removes a key's old entry before storing another.
 */
#include "smf/to_midi/pending_note_offs.h"

#include <algorithm>
#include <limits>

namespace {

int findPendingNote(uint8_t channel, uint8_t key) {
    const PendingNoteOffs& q = pendingNoteOffs;
    for (int i = 0; i < q.count; ++i)
        if (q.entries[i].channel == channel && q.entries[i].key == key) return i;
    return -1;
}

void removeAt(int index) {
    PendingNoteOffs& q = pendingNoteOffs;
    for (int i = index; i + 1 < q.count; ++i) q.entries[i] = q.entries[i + 1];
    --q.count;
}

// Moves the entry at index toward the front past every entry that ends at its clock or
// earlier.
void moveTowardFront(int index) {
    PendingNoteOffs& q = pendingNoteOffs;
    const PendingNoteOff moving = q.entries[index];
    // The equal sign decides ties. With ends 200, 150, 100, a new 150 passes the 100 and the old
    // 150 and stops behind 200, so the older 150 is nearer the back and ends first.
    while (index > 0 && q.entries[index - 1].endClock <= moving.endClock) {
        q.entries[index] = q.entries[index - 1];
        --index;
    }
    q.entries[index] = moving;
}

}  // namespace

void resetPendingNoteOffs() { pendingNoteOffs = PendingNoteOffs{}; }

bool isNotePending(uint8_t channel, uint8_t key) { return findPendingNote(channel, key) >= 0; }

void removePendingNote(uint8_t channel, uint8_t key) {
    const int index = findPendingNote(channel, key);
    if (index >= 0) removeAt(index);
}

void addPendingNote(uint8_t channel, uint8_t key, int32_t endClock) {
    PendingNoteOffs& q = pendingNoteOffs;
    // Removing the old entry first can free a slot, so restriking a pending key in a full queue
    // drops no other note.
    removePendingNote(channel, key);
    if (q.count == kMaxPendingNoteOffs) dropNextPendingNoteOff();
    q.entries[q.count] = PendingNoteOff{channel, key, endClock};
    ++q.count;
    moveTowardFront(q.count - 1);
}

void extendPendingNote(uint8_t channel, uint8_t key, int32_t endClock) {
    const int index = findPendingNote(channel, key);
    // An end is never moved earlier, which is why moving toward the front is enough to restore the
    // order.
    if (index < 0 || pendingNoteOffs.entries[index].endClock >= endClock) return;
    pendingNoteOffs.entries[index].endClock = endClock;
    moveTowardFront(index);
}

void shiftPendingNotes(int32_t span) {
    PendingNoteOffs& q = pendingNoteOffs;
    // Taking the same span from every entry keeps their order, and so does the clamp, so no
    // sorting is needed: ends 500 and 400 less 384 become 116 and 16.
    for (int i = 0; i < q.count; ++i) {
        // Kept inside 32 bits, as the clocks of damaged data are.
        const int64_t shifted = int64_t{q.entries[i].endClock} - span;
        q.entries[i].endClock = static_cast<int32_t>(std::clamp<int64_t>(
            shifted, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
}

bool pendingNoteOffsFull() { return pendingNoteOffs.count == kMaxPendingNoteOffs; }

const PendingNoteOff& nextPendingNoteOff() {
    const int last = pendingNoteOffs.count - 1;
    // On an empty queue this yields slot 0, not a pending note, so callers check the count first.
    return pendingNoteOffs.entries[last < 0 ? 0 : last];
}

void dropNextPendingNoteOff() {
    if (pendingNoteOffs.count > 0) --pendingNoteOffs.count;
}
