#pragma once

// The listing of a picked sequence or song: its header, for a song its steps, and then every
// event of its tracks with their parameter blocks, on the screen in pages or on the printer.

#include <string>

#include "tsfile/decoder.h"

// The first row of a listing or a conversion of the picked entry: the browser keeps the rows
// above for the pick.
constexpr int kListingTopRow = 11;

// Lists the entry the browser picked (ts10Browser) to listingSink; the screen from row 11 down
// is the listing's. Leaves lastKey a blank.
void listSelection();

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
