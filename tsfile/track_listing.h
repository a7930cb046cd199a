#pragma once

// The listing of one track of the picked sequence or song: its header, its parameter block
// and every event with its position, on the screen in pages or on the printer.

#include <cstdint>

#include "core/reporter.h"

// The screen's page: a pause comes when this many lines have been written since the last
// one, and at the end of a track that has filled most of a page.
constexpr int kLinesPerPage = 20;
constexpr int kTrackEndPauseLines = 16;
// Lines a track header takes on the screen, and an unsound start's message.
constexpr int kTrackHeaderLines = 10;
constexpr int kStartErrorLines = 2;

struct ListingState {
    int lineCounter = 4;             // lines on the screen since the last page pause
    int32_t clock = -1;              // the running clock of the track being listed
    Reporter* reporter = &menuReporter;  // the listing's caller, told of damage found
};

inline ListingState listing;

inline void resetListing() { listing = ListingState{}; }

// " Press any key to Continue or ESC to Exit"; the line counter starts again.
void pagePause();

// Lists track 0..12 on the screen or the printer, as listingSink says. On the screen Esc
// ends the listing after the current line and "N" lets the track run on without pauses; an
// end of the file before the track's first event ends the whole listing (lastKey = Esc).
void listTrack(int track);
