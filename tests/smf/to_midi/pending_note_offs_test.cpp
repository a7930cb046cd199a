#include "smf/to_midi/pending_note_offs.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class PendingNoteOffsTest : public ::testing::Test {
protected:
    void SetUp() override { resetPendingNoteOffs(); }

    // The queue in the order the Note Offs will be written: (key, end clock).
    static std::vector<std::pair<int, int>> dueOrder() {
        std::vector<std::pair<int, int>> out;
        for (int i = pendingNoteOffs.count - 1; i >= 0; --i)
            out.emplace_back(pendingNoteOffs.entries[i].key, pendingNoteOffs.entries[i].endClock);
        return out;
    }
};

using Order = std::vector<std::pair<int, int>>;

TEST_F(PendingNoteOffsTest, EarliestEndIsDueFirstAndEqualEndsKeepTheOrderStruck) {
    addPendingNote(0, 60, 200);
    addPendingNote(0, 62, 100);
    addPendingNote(0, 64, 200);
    addPendingNote(0, 65, 100);
    addPendingNote(0, 67, 300);
    EXPECT_EQ(dueOrder(), (Order{{62, 100}, {65, 100}, {60, 200}, {64, 200}, {67, 300}}));
    EXPECT_EQ(nextPendingNoteOff().key, 62);
    dropNextPendingNoteOff();
    EXPECT_EQ(nextPendingNoteOff().key, 65);
}

TEST_F(PendingNoteOffsTest, OneEntryPerChannelAndKey) {
    addPendingNote(0, 60, 100);
    addPendingNote(1, 60, 150);
    addPendingNote(0, 60, 120);  // struck again: the older entry goes
    EXPECT_EQ(pendingNoteOffs.count, 2);
    EXPECT_EQ(dueOrder(), (Order{{60, 120}, {60, 150}}));
    EXPECT_TRUE(isNotePending(1, 60));
    removePendingNote(1, 60);
    EXPECT_FALSE(isNotePending(1, 60));
    EXPECT_TRUE(isNotePending(0, 60));
    removePendingNote(0, 61);  // not there: nothing happens
    EXPECT_EQ(pendingNoteOffs.count, 1);
}

TEST_F(PendingNoteOffsTest, ExtendingOnlyMovesAnEndLater) {
    addPendingNote(0, 60, 100);
    addPendingNote(0, 62, 200);
    addPendingNote(0, 64, 300);
    extendPendingNote(0, 60, 50);   // earlier: no change
    extendPendingNote(0, 61, 999);  // not pending: no change
    EXPECT_EQ(dueOrder(), (Order{{60, 100}, {62, 200}, {64, 300}}));
    extendPendingNote(0, 60, 200);  // lengthened onto an equal end: placed in front of it
    EXPECT_EQ(dueOrder(), (Order{{62, 200}, {60, 200}, {64, 300}}));
    extendPendingNote(0, 62, 400);
    EXPECT_EQ(dueOrder(), (Order{{60, 200}, {64, 300}, {62, 400}}));
}

TEST_F(PendingNoteOffsTest, ShiftKeepsTheOrder) {
    addPendingNote(0, 60, 500);
    addPendingNote(0, 62, 400);
    shiftPendingNotes(384);
    EXPECT_EQ(dueOrder(), (Order{{62, 16}, {60, 116}}));
}

TEST_F(PendingNoteOffsTest, FullQueueNeverOverflows) {
    for (int k = 0; k < kMaxPendingNoteOffs; ++k) addPendingNote(0, static_cast<uint8_t>(k), 1000 + k);
    EXPECT_TRUE(pendingNoteOffsFull());
    // A key already pending replaces its own entry and needs no room.
    addPendingNote(0, 5, 5000);
    EXPECT_EQ(pendingNoteOffs.count, kMaxPendingNoteOffs);
    // A new key in a full queue pushes out the note that ends earliest.
    addPendingNote(1, 60, 2000);
    EXPECT_EQ(pendingNoteOffs.count, kMaxPendingNoteOffs);
    EXPECT_FALSE(isNotePending(0, 0));
    EXPECT_TRUE(isNotePending(1, 60));
    EXPECT_EQ(nextPendingNoteOff().key, 1);
}

}  // namespace
