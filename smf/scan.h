#pragma once

// The track scan that opens every conversion of a Standard MIDI File into a TS-10 sequence:
// every track is read once, a short report of each track and of the whole file is shown,
// and the results (scan_results.h) are left for the conversion. The file is only read.

// Precondition: the file is open on the ByteReader and its header has been accepted.
void scanSmfTracks();
// The report name of an event class, bright when the filters allow it, dim when they do not.
void showClassName(int eventClass);
