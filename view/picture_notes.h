#pragma once

// The notes of a MIDI file, read into the tracks of its picture: the file is open on the
// reader and its tracks have been scanned (the track positions, the meter map and the parts
// are the scan's). Every note lasts as long as the conversions take it to last (to the next
// Note On or Note Off of its key and channel, or to the end of its track).

#include <array>
#include <vector>

#include "core/midi_format.h"
#include "view/song_picture.h"

constexpr int kNoRow = -1;

// The picture track that the notes of one MIDI track go to, by their channel.
struct TrackRows {
    std::array<int, kMidiChannelCount> byChannel;
    int strayNotes = kNoRow;  // data bytes before the track's first status: notes on channel 1
    TrackRows() { byChannel.fill(kNoRow); }
};

// Reads the notes of the scanned tracks 1..rows.size() - 1 (rows[0] is not used) into the
// picture, with the tempos met; the meters are those of the scan's map.
void readPictureNotes(SongPicture& picture, const std::vector<TrackRows>& rows);
