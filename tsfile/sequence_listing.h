#pragma once

// The listing of a picked sequence or song: its header, for a song its steps, and then every
// event of its tracks with their parameter blocks, on the screen in pages or on the printer.

#include <string>

#include "console/listing_sink.h"
#include "core/reporter.h"
#include "tsfile/decoder.h"

// The first row of a listing or a conversion of the picked entry: the browser keeps the rows
// above for the pick, and counts this many lines of them towards the first page pause.
constexpr int kListingTopRow = 11;
constexpr int kBrowserReportLines = 4;

// The menus' listing of the entry the browser picked (ts10Browser), to the sink the browser's
// question chose (listingSink).
void listSelection();
// The door of the listing: the entry picked (pickTs10Entry), on the screen from row 11 down
// in pages or on the printer. Each track whose data is damaged is shown so in the listing and
// told to the reporter. Esc, read at the pauses or between the printer's tracks, stops it.
// Leaves lastKey a blank.
void listTs10Entry(ListingSink sink, Reporter& reporter);

void listSequence();
void listSong();

// The four header lines of the picked sequence or song as the screen listing shows them, each
// followed by an empty line, at the cursor. The conversions show the same, and count these
// lines of them towards the next page pause.
void showSequenceHeader();
void showSongHeader();
constexpr int kSequenceHeaderLines = 7;
constexpr int kSongHeaderLines = 5;

// The text of one song step behind " Step" and its number.
std::string stepBody(const SongStep& step);

// The text that names the sequence a song step plays, by the file's type and memory
// configuration: its number, with its name where the file's directory holds it.
std::string stepSequenceText(int sequence);
