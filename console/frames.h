#pragma once

#include <cstdint>
#include <string_view>

// A label in a single-line box drawn at the cursor: the box lines in the attribute in force,
// the label in the given colour code (as setColour takes it). The cursor returns to the box's
// top left corner.
void drawBoxedLabel(uint8_t colourCode, std::string_view label);

// A double-line rectangle with its corners at the given window positions, in frameColour on a
// colour display and white on a monochrome one.
void drawDoubleFrame(int left, int top, int right, int bottom);
