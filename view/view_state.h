#pragma once

// The state of the view's pages: the picture they show and where each page stands in it.

#include "view/song_picture.h"

constexpr int kLargestScale = 8;  // measures that one column of the overview stands for, at most

struct ViewState {
    SongPicture picture;         // the file the pages show
    // The overview
    int firstMeasure = 0;        // the measure (from 0) in the first column
    int measuresPerColumn = 1;   // 1, 2, 4 or 8
    int topTrack = 0;            // the track (from 0) in the first row
    int selectedTrack = 0;       // the track whose roll Enter opens
    // The roll of the selected track
    int rollFirstMeasure = 0;    // the measure (from 0) at the left edge
    int rollLowKey = 0;          // the lower key of the bottom row; even
    uint8_t background = 0;      // the work window's background, found when the pages open
};

inline ViewState viewState;

void resetViewState();
