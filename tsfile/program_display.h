#pragma once

// The pages of one TS-10 program: two voice pages (voices 1 to 3, then 4 to 6), each voice
// with its wave and its envelope table, and a summary page with a column per voice. Nothing
// is changed or written.

#include <cstdint>

#include "tsfile/program_record.h"

// Reads the program at `filePosition` and shows its three pages; any key moves on to the next
// page. A program stored alone: start 1, step 1, the record's position. One of a pair: step 2,
// the pair's position, start 1 for its first program and 2 for its second.
void showProgram(int start, int step, uint32_t filePosition);
// The envelope table of one voice: its heading at column x + 6 of row y, the three envelopes
// at column x of the rows below.
void showEnvelopes(int x, int y, const VoiceBlock& voice);
// The summary page of the program last read.
void showProgramSummary();
