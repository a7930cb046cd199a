#pragma once

// The track scan that opens every conversion of a Standard MIDI File into a TS-10 sequence:
// every track is read once, a short report of each track and of the whole file is shown,
// and the results (scan_results.h) are left for the conversion. The file is only read.

#include "core/reporter.h"

// Precondition: the file is open on the ByteReader and its header has been accepted. Each
// warning of the report (a displaced or missing track, a file that ends inside a track,
// tracks left out) also goes to the reporter; the menus' form reports to the screen only.
void scanSmfTracksTo(Reporter& reporter);
void scanSmfTracks();
// The report name of an event class, bright when the filters allow it, dim when they do not.
void showClassName(int eventClass);
