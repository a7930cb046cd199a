/*
 * Prepares timing and a default pick for a file, and turns an entry number into the two offsets
 * kept in ts10Browser. In directories of several entries the names must be loaded first, since
 * they decide which entries are filled and where each block starts.
 */
#include "tsfile/entry_pick.h"

#include "core/byte_reader.h"
#include "core/meter.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/ts10_format.h"

void readyTs10Timing() {
    meterTiming.resolution = kClocksPerQuarter;
    meterTiming.ticksPerBeat = kClocksPerQuarter;
    clearMeterMap();
}

void readyOpenTs10File() {
    // The second argument is a power-of-two code: 2 means a quarter note.
    setMeter(4, 2);
    ts10Browser.selectedEntryOffset = 0;
    ts10Browser.selectedBlockOffset = kEntryAreaSize;  // a one-sequence file's block
}

int readyTs10Entries() {
    readyTs10Timing();
    readyOpenTs10File();
    const int count = sequenceEntryCount(ts10FileType());
    if (count > 1) readSequenceNames(count);
    return count;
}

std::vector<int> filledEntries(int count) {
    if (count == 1) return {1};
    std::vector<int> entries;
    for (int k = 1; k <= count; ++k)
        if (seqFile.sequenceNames[static_cast<size_t>(k)] != kBlankName) entries.push_back(k);
    return entries;
}

bool isDamagedBlock(int count, uint32_t blockOffset) {
    if (count == kMaxSequences && blockOffset > kDamagedBlockOffset) return true;
    // The sum is made in 64 bits so that a huge offset cannot wrap round to a small one. A block
    // starting exactly at the file's end holds no data and counts as damaged.
    return uint64_t{blockOffset} + kTs10HeaderSize >= inputFileSize();
}

EntryPick pickTs10Entry(int number, int count) {
    EntryPick pick;
    // A number outside the directory leaves the previous pick in ts10Browser untouched.
    if (number < 1 || number > count) return pick;
    pick.inDirectory = true;
    if (count == 1) {
        // The one entry's data follows the header; its directory holds no names.
        ts10Browser.selectedEntryOffset = 0;
        ts10Browser.selectedBlockOffset = kEntryAreaSize;  // a one-sequence file's block
        return pick;
    }
    ts10Browser.selectedEntryOffset = static_cast<uint32_t>(number - 1) * kEntrySize;
    ts10Browser.selectedBlockOffset = eventBlockOffset(number);
    pick.empty = seqFile.sequenceNames[static_cast<size_t>(number)] == kBlankName;
    pick.damaged = isDamagedBlock(count, ts10Browser.selectedBlockOffset);
    return pick;
}
