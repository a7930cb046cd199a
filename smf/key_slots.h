#pragma once

// Lists kept per channel and key of a track's notes (4,096 of them: data bytes up to 255 are
// taken as keys), of which a track uses a few. The slots given an item since the lists were
// last emptied are kept apart, so that emptying every list, or visiting those that hold
// something, costs what the track used and not a walk over all of them. Emptied lists give
// their memory back: what a file once used is not held for the rest of the run, and every
// file leaves the lists as it found them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/midi_format.h"

constexpr size_t kKeySlotCount = size_t{kMidiChannelCount} * 256;

inline size_t keySlotOf(uint8_t channel, uint8_t key) {
    return static_cast<size_t>(channel & kChannelBits) * 256 + key;
}

template <typename T>
class KeySlotLists {
public:
    // A list may be read, changed and shortened in place; items are added with add().
    std::vector<T>& operator[](size_t slot) { return lists_[slot]; }
    const std::vector<T>& operator[](size_t slot) const { return lists_[slot]; }

    void add(size_t slot, const T& item) {
        if (!used_[slot]) {
            used_[slot] = true;
            usedSlots_.push_back(static_cast<uint16_t>(slot));
        }
        lists_[slot].push_back(item);
    }

    // Calls visit(slot, list) for every slot given an item since the last clearAll(), in the
    // order of the slots; the lists may be empty by now.
    template <typename Visit>
    void forEachUsed(Visit visit) {
        std::sort(usedSlots_.begin(), usedSlots_.end());
        for (uint16_t slot : usedSlots_) visit(size_t{slot}, lists_[slot]);
    }

    // Every list empty, its memory given back.
    void clearAll() {
        for (uint16_t slot : usedSlots_) {
            std::vector<T>().swap(lists_[slot]);
            used_[slot] = false;
        }
        usedSlots_.clear();
    }

private:
    std::array<std::vector<T>, kKeySlotCount> lists_;
    std::array<bool, kKeySlotCount> used_{};
    std::vector<uint16_t> usedSlots_;
};
