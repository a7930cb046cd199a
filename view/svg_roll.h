#pragma once

// The picture of a file as an SVG piano roll: every track in its own colour, with a legend
// (number, name, channel, program); time runs across with measure lines and numbers, keys
// run up with the C's marked; a note's velocity shows as its opacity. The title names the
// file, its tempo, meter and length.

#include <cstdint>

#include "view/song_picture.h"

// A sixteenth is 4 pixels wide; a short song is stretched to the smallest width, a long one
// shrunk to the largest.
constexpr double kPixelsPerSixteenth = 4;
constexpr double kLargestRollWidth = 16000;
constexpr double kKeyHeight = 6;
constexpr double kRollLeft = 56;            // room for the key names

// The SVG on the output the caller has created (the ByteWriter).
void writeSvgRoll(const SongPicture& picture);

// Where the roll draws: the horizontal scale and the keys it shows, from the lowest to the
// highest note in whole octaves (three octaves around middle C when there is no note).
struct RollGeometry {
    double pixelsPerClock = kPixelsPerSixteenth / kClocksPerSixteenth;
    int lowKey = 48;
    int highKey = 83;
    double rollTop = 0;
    double width = 0;
    double height = 0;
};
RollGeometry rollGeometry(const SongPicture& picture);
double noteX(const RollGeometry& g, int32_t clock);
double keyY(const RollGeometry& g, int key);  // the top of the key's row
// The colour of track `index` (from 0) as "#rrggbb", taken in turn from the roll's colours.
const char* svgTrackColour(int index);
