#pragma once

// The overview of a file: one row for each of its tracks, with its number, name, channel and
// program, and a column for each measure (or 2, 4, 8 of them) that shows in the PC's shade
// characters how much of it the track plays, counted in sixteenths. Above the rows stand the
// measure numbers, below them the tempo, meter and length, and what was found damaged.
//
// Keys: Left and Right move a column, PgUp and PgDn a page of columns, Home and End to the
// start and the end; Up and Down pick the track (the rows scroll when there are more tracks
// than rows); "+" shows fewer measures in a column, "-" more; Enter opens the picked track's
// roll; Esc leaves.

#include <cstdint>

constexpr int kOverviewColumns = 52;  // measure columns in the work window
constexpr int kOverviewRows = 18;     // track rows

// Readies the overview for viewState.picture: the first measure and track, and the smallest
// scale at which the whole song fits, or 8 measures to a column.
void startOverview();
void drawOverview();
// One key of the overview, read with readKeyMapped; false for a key it does not take.
bool overviewKey(uint8_t key);
