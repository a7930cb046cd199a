#pragma once

// Main-menu functions 5 (View TS10 Sequences) and 6 (View Midi Sequences): what a file holds,
// shown at a glance and only read. The TS-10 browser and the MIDI file selection hand their
// pick to these, as they hand it to the conversions in functions 3 and 4.

#include "view/song_picture.h"

// The sequence or song the TS-10 browser picked, in the TS-10 file open on the reader.
void viewTs10Selection();
// The MIDI file the file selection opened, its header accepted.
void viewMidiFile();

// The pages of a picture, from its overview, until Esc. Leaves lastKey a blank.
void showPicturePages(SongPicture picture);
