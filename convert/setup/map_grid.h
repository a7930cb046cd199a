#pragma once

// What the drum note and patch editors share on the screen: the 128 notes or programs stand
// in columns of 19 cells, and the key that ends the entry of a cell moves the cursor on.

#include <string>

#include "core/midi_format.h"

constexpr int kGridCells = kMidiProgramCount;  // as many as there are MIDI notes
constexpr int kGridColumnHeight = 19;
constexpr int kGridColumnWidth = 11;
constexpr int kGridTopRow = 3;
constexpr int kGridQuestionRow = 23;

inline int gridColumnIndex(int p) { return p / kGridColumnHeight; }
inline int gridRow(int p) { return kGridTopRow + p % kGridColumnHeight; }

// The cell the key in `lastKey` leads to from cell p: Left and Shift-Tab one column back,
// Right and Tab one column on (neither beyond the grid), Up and Down one cell with a wrap
// between the first and the last, Home and End to them, any other key to the next cell.
int moveGridCursor(int p);

// A number right-aligned in `width` places.
std::string rightAligned(int value, int width);

// Row 23 of the work window cleared from column 2, the cursor there and the text written.
void askOnQuestionRow(const std::string& text);
