#pragma once

// What the view's pages draw alike: texts at work-window positions, the colour of a track,
// and the line that says what was found damaged in the file or left out of its picture.

#include <cstdint>
#include <string>

constexpr int kPageWidth = 78;  // columns of the work window

// Writes a text of the program's own at a work-window position, in a colour code.
void putText(int column, int row, uint8_t colour, const std::string& text);
std::string rightAligned(const std::string& text, int width);
// The colour of track `index` (from 0), taken in turn from the track colours.
uint8_t trackColour(int index);
// The picture's first notice, with how many more there are, in the warning colour; nothing
// when the file was read whole.
void drawNoticeLine(int row);
