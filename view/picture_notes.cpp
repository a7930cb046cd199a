#include "view/picture_notes.h"

#include <algorithm>

#include "core/byte_reader.h"
#include "core/meter.h"
#include "smf/note_length.h"
#include "smf/reader.h"
#include "smf/scan_results.h"
#include "smf/tick_clock.h"

namespace {

// A key with its top bit set comes only from damaged data: it is no key and is not drawn.
void addNote(SongPicture& picture, int row, uint8_t key, uint8_t velocity) {
    if (row == kNoRow || key > kLargestDataByte) return;
    const int32_t ticks = noteLengthAhead(key);
    const int32_t start = smfRead.absoluteClock;
    const int32_t end = clockOfTick(addTicks(smfRead.absoluteTick, static_cast<uint32_t>(std::max(ticks, 0))));
    addPictureNote(picture, picture.tracks[static_cast<size_t>(row)], {start, end, key, std::min(velocity, kLargestDataByte)});
}

// A data byte while the track has had no status: a Note On on channel 1 of that note, as the
// conversion takes it.
void readStrayNote(SongPicture& picture, const TrackRows& rows) {
    if (rows.strayNotes == kNoRow) {
        skipStrayData(smfRead.eventByte);
        return;
    }
    const uint8_t note = smfRead.eventByte;
    const uint8_t velocity = readByte();
    smfRead.noteNumber = note;
    if (velocity > 0 && !byteReader.atEnd) addNote(picture, rows.strayNotes, note, velocity);
}

void readChannelMessage(SongPicture& picture, const TrackRows& rows) {
    readMessageData(smfRead.eventByte);
    const SmfReadState& r = smfRead;
    if ((r.status & kStatusBits) != kStatusNoteOn || r.data2 == 0 || byteReader.atEnd) return;
    addNote(picture, rows.byChannel[r.status & kChannelBits], r.data1, r.data2);
}

// One track, as far as its chunk and the file go; true at its End of Track.
void readTrackNotes(SongPicture& picture, int t, const TrackRows& rows) {
    seekInput(smfTracks[static_cast<size_t>(t)].trackPosition);
    for (int i = 0; i < 4; ++i) readByte();  // "MTrk"
    startTrackRead(readTrackLength());
    while (!trackEndReached() && !byteReader.atEnd) {
        readEventStart();
        if (byteReader.atEnd) break;
        const uint8_t status = smfRead.status;
        if (status < 0x80) {
            readStrayNote(picture, rows);
        } else if (status == kStatusMeta) {
            readMetaEvent();
            if (smfRead.metaType == kMetaTempo && smfRead.metaLength >= 3)
                picture.tempos.push_back({smfRead.absoluteClock, metaTempoMicroseconds()});
            if (smfRead.metaType == kMetaEndOfTrack) break;
        } else if (status == kStatusSysex) {
            skipSysex();
        } else {
            readChannelMessage(picture, rows);
        }
    }
    picture.endClock = std::max(picture.endClock, smfRead.absoluteClock);
}

void takeScanMeters(SongPicture& picture) {
    for (int i = 1; i <= std::min(meterMap.count, kMaxMeterEntries); ++i) {
        const MeterEntry& e = meterMap.entries[static_cast<size_t>(i)];
        picture.meters.push_back({e.startClock, e.numerator, e.denominatorCode});
    }
}

}  // namespace

void readPictureNotes(SongPicture& picture, const std::vector<TrackRows>& rows) {
    takeScanMeters(picture);
    const int tracks = std::min<int>(static_cast<int>(rows.size()) - 1, smfScan.scannedTracks);

    // Every track is read, those without a row too: a tempo track has the tempos and often
    // the end of the song.
    for (int t = 1; t <= tracks; ++t) readTrackNotes(picture, t, rows[static_cast<size_t>(t)]);
    // A file in real time counts its clocks at its first tempo: later ones change no time.
    if (smfHeader.realTime && smfHeader.tempo > 0) picture.tempos = {PictureTempo{0, smfHeader.tempo}};
}
