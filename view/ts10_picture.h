#pragma once

// The picture of a TS-10 sequence or song: the MIDI file that F3 converts it to, written into
// a scratch file that only the program reads, and read back as a MIDI file is read. So a song
// is shown as the sequence its steps play, unrolled exactly as the conversion unrolls it. The
// picture has one track for each MIDI track of that file but a sequence's tempo track,
// labelled with the TS-10 track it plays ("S2" for a song's own track 2), and named after
// the TS-10 sound of a sequence's track.

#include <string>

#include "core/reporter.h"
#include "view/song_picture.h"

// The entry the TS-10 browser picked (ts10Browser), of the TS-10 file open on the reader,
// which is open there again afterwards where it stood. What the conversion finds damaged
// goes to the picture and to `reporter`.
SongPicture pictureOfTs10Entry(const std::string& title, Reporter& reporter);

// The sound of a TS-10 track: its bank's label and its program ("R3 12"), and the name the
// file gives a program it keeps ("U0 12 BRASS").
std::string ts10SoundText(uint8_t bank, uint8_t program);
