#pragma once

// The sequences and songs of the open TS-10 sequence file, picked one by one as the TS-10
// browser picks them, for the listings and conversions of ts10conv.

#include <string>
#include <vector>

// Readies the open file as the browser does before it shows its sequences: the TS-10 meter
// and the names of the directory. Returns the number of entries of the directory (1, 30, 60).
int prepareTs10Entries();
// The numbers of the entries that hold a sequence or a song (a one-sequence file's one entry
// always does).
std::vector<int> filledEntries(int count);
// Makes entry k the browser's pick. False, with the reason, when the file has no such entry,
// the entry is empty, or its event block lies where no data can be.
bool pickTs10Entry(int k, int count, std::string& why);
