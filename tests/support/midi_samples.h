#pragma once

// MIDI files that the conversion tests of the menus and of batch mode share.

#include "support/smf_builder.h"

// A format 1 file: the tempo track ("Song", 4/4 at 120), a piano track on channel 1 with two
// program changes (40, then 41 at clock 48), and a drum track on channel 10.
SmfBuilder songOfPianoAndDrums();

// A format 1 file of a tempo track and `count` tracks of one middle C each.
SmfBuilder tracksOfMiddleC(int count);
