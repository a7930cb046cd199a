#pragma once

// The picture of a file as an SVG piano roll: every track in its own colour, with a legend
// (number, name, channel, program); time runs across with measure lines and numbers, keys
// run up with the C's marked; a note's velocity shows as its opacity. The title names the
// file, its tempo, meter and length.
//
// Drawn against a second file, that file's notes stand as outlines over the first file's
// filled ones, and the notes that differ (note_compare.h) are drawn in red: a note of the first
// file ringed, a note of the second dashed, and a red mark under the roll at each, so that
// they are found in a long song. A line under the title says how many notes differ.

#include <cstdint>
#include <string>

#include "view/note_compare.h"
#include "view/song_picture.h"

// A sixteenth is 4 pixels wide; a short song is stretched to the smallest width, a long one
// shrunk to the largest.
constexpr double kPixelsPerSixteenth = 4;
constexpr double kLargestRollWidth = 16000;
constexpr double kKeyHeight = 6;
constexpr double kRollLeft = 56;            // room for the key names

// The second file of a picture, and how its notes compare with the first file's.
struct RollAgainst {
    const SongPicture& picture;
    const NoteComparison& comparison;
};

// The SVG on the output the caller has created (the ByteWriter).
void writeSvgRoll(const SongPicture& picture, const RollAgainst* against = nullptr);

// Where the roll draws: the horizontal scale and the keys it shows, from the lowest to the
// highest note of both files in whole octaves (three octaves around middle C when there is
// no note).
struct RollGeometry {
    double pixelsPerClock = kPixelsPerSixteenth / kClocksPerSixteenth;
    int lowKey = 48;
    int highKey = 83;
    double rollTop = 0;
    double width = 0;
    double height = 0;
};
RollGeometry rollGeometry(const SongPicture& picture, const SongPicture* against = nullptr);
double noteX(const RollGeometry& g, int32_t clock);
double keyY(const RollGeometry& g, int key);  // the top of the key's row
// The colour of track `index` (from 0) as "#rrggbb": the roll's colours in turn, then again
// lighter or darker, one of its own for each of 64 tracks.
std::string svgTrackColour(int index);
constexpr const char* kDifferenceColour = "#e00000";
