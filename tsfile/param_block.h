#pragma once

// The five-line block of one track's parameters, on the screen (labels in the heading colour,
// values in the text colour) or on the printer. Track 0, the conductor track, has no parameters: nothing is
// shown for it, not even a line break.

#include <string>
#include <vector>

#include "tsfile/track_params.h"

// One piece of a block line: a label or a value.
struct ParamPiece {
    std::string text;
    bool isLabel = true;
};
using ParamLine = std::vector<ParamPiece>;

// The five lines of the block for one track's parameters.
std::vector<ParamLine> trackParamLines(const TrackParams& params);

// The block of track t's TrackParams in seqFile (1..12).
void showTrackParams(int track);
void printTrackParams(int track);
