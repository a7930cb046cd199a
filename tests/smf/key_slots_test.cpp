#include "smf/key_slots.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Visited = std::vector<std::pair<size_t, std::vector<int>>>;

Visited visitAll(KeySlotLists<int>& lists) {
    Visited seen;
    lists.forEachUsed([&seen](size_t slot, const std::vector<int>& list) { seen.emplace_back(slot, list); });
    return seen;
}

TEST(KeySlotListsTest, VisitsTheUsedSlotsInOrderAndEmptiesThemAll) {
    static KeySlotLists<int> lists;  // 4,096 lists: kept off the stack
    lists.clearAll();
    EXPECT_EQ(keySlotOf(0x9F, 255), kKeySlotCount - 1);  // the status's channel, any data byte
    lists.add(keySlotOf(3, 60), 1);
    lists.add(keySlotOf(0, 200), 2);
    lists.add(keySlotOf(3, 60), 3);
    lists.add(keySlotOf(15, 255), 4);
    lists[keySlotOf(15, 255)].clear();  // emptied in place: still visited, and empty
    EXPECT_EQ(visitAll(lists), (Visited{{keySlotOf(0, 200), {2}}, {keySlotOf(3, 60), {1, 3}}, {kKeySlotCount - 1, {}}}));

    lists.clearAll();
    EXPECT_EQ(visitAll(lists), Visited{});
    for (size_t slot : {keySlotOf(3, 60), keySlotOf(0, 200)}) EXPECT_TRUE(lists[slot].empty()) << slot;
    // A slot used again after the lists were emptied is visited again, once.
    lists.add(keySlotOf(0, 200), 5);
    lists.add(keySlotOf(0, 200), 6);
    EXPECT_EQ(visitAll(lists), (Visited{{keySlotOf(0, 200), {5, 6}}}));
}

}  // namespace
