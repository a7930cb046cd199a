#pragma once

// The pick of one sequence or song of the open TS-10 file, as the TS-10 browser hands it on:
// the data offsets of its directory entry and of its event block (ts10Browser). The browser's
// pages and ts10conv pick entries through here, so both make the same pick of the same entry.

#include <cstdint>
#include <vector>

// TS-10 data counts 96 clocks per quarter note and never changes its meter on the way: the
// timing of every visit of the browser, set before its pick page.
void readyTs10Timing();
// A TS-10 file just opened: 4/4, and the entry at the start of the data picked (the one
// entry of a one-sequence file).
void readyOpenTs10File();
// Both, for an open file that no pick page has shown (ts10conv). Returns the number of
// entries of its directory (1, 30, 60; 0 for a file of no sequences), with their names read.
int readyTs10Entries();

// The numbers of the entries that hold a sequence or a song (a one-sequence file's one entry
// always does); the names have been read.
std::vector<int> filledEntries(int count);

// Blocks that lie beyond the file, and in a sixty-entry file blocks beyond any the
// instrument could hold, mean the directory is damaged: the entry is not listed or converted.
bool isDamagedBlock(int count, uint32_t blockOffset);

struct EntryPick {
    bool inDirectory = false;  // the number is one of the directory's; else nothing is picked
    bool empty = false;        // the entry is "Blank      " (picked all the same)
    bool damaged = false;      // its event block lies where no data can be (picked all the same)
};

// Makes entry `number` of a directory of `count` entries the browser's pick.
EntryPick pickTs10Entry(int number, int count);
