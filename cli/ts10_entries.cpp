/*
 * Readies the directory of the open file, lists its filled entries and turns an entry number into
 * the two offsets the browser state keeps. Preparation must come first, since the other two
 * functions rely on the names it reads and on the count it returns.
 */
#include "cli/ts10_entries.h"

#include "core/meter.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_pages.h"

int prepareTs10Entries() {
    // TS-10 data counts 96 clocks per quarter note and never changes its meter on the way.
    meterTiming.resolution = kClocksPerQuarter;
    meterTiming.ticksPerBeat = kClocksPerQuarter;
    clearMeterMap();
    setMeter(4, 2);
    const int count = sequenceEntryCount(ts10FileType());
    if (count > 1) readSequenceNames(count);
    return count;
}

std::vector<int> filledEntries(int count) {
    // The names of a one-entry file were never read, so they cannot be tested here.
    if (count == 1) return {1};
    std::vector<int> entries;
    for (int k = 1; k <= count; ++k)
        if (seqFile.sequenceNames[static_cast<size_t>(k)] != kBlankName) entries.push_back(k);
    return entries;
}

bool pickTs10Entry(int k, int count, std::string& why) {
    if (k < 1 || k > count) {
        why = "the file holds " + std::to_string(count) + (count == 1 ? " sequence" : " sequences and songs");
        return false;
    }
    // Without a directory to look in, the block is taken to start right behind the header.
    if (count == 1) {
        ts10Browser.selectedEntryOffset = 0;
        ts10Browser.selectedBlockOffset = kTs10HeaderSize;
        return true;
    }
    if (seqFile.sequenceNames[static_cast<size_t>(k)] == kBlankName) {
        why = "the entry is empty";
        return false;
    }
    // Entries are numbered from 1 but stored from 0: entry 3 lies two entry sizes in.
    ts10Browser.selectedEntryOffset = static_cast<uint32_t>(k - 1) * kEntrySize;
    ts10Browser.selectedBlockOffset = eventBlockOffset(k);
    if (isDamagedBlock(count, ts10Browser.selectedBlockOffset)) {
        why = "Error in Sequencer Data (the directory places its data where none can be)";
        return false;
    }
    return true;
}
