#pragma once

// The picture of a Standard MIDI File, as the conversion into a TS-10 sequence sees it: one
// track for each part (one channel of a MIDI track, or the whole track) in the numbering of
// the track map, with the program and the drum mark the conversion gives it.

#include <string>

#include "core/reporter.h"
#include "view/song_picture.h"

// The file is open on the reader and its header accepted, of format 0 or 1. What the scan
// finds damaged goes to the picture and to `reporter`.
SongPicture pictureOfMidiFile(const std::string& title, Reporter& reporter);

// A track's name as a picture shows it: the blanks at its end cut, and for a track without a
// name the General MIDI name of its program (drums for a drum part).
std::string pictureTrackName(const std::string& name, uint8_t program, bool drums);
