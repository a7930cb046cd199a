#include "smf/first_tempo.h"

#include <optional>

#include "core/byte_reader.h"
#include "core/midi_format.h"
#include "smf/reader.h"

namespace {

// The first Set Tempo of the track the reader has entered, read event by event as every walk
// reads it, without texts or counts.
std::optional<uint32_t> tempoOfTrack() {
    while (!trackEndReached() && !byteReader.atEnd) {
        readVarLen();
        const uint8_t eventByte = readEventByte();
        const uint8_t status = smfRead.status;
        if (status < 0x80) {
            skipStrayData(eventByte);
        } else if (status == kStatusMeta) {
            readMetaEvent();
            if (byteReader.atEnd) break;
            if (smfRead.metaType == kMetaTempo)
                return metaTempoMicroseconds();
            if (smfRead.metaType == kMetaEndOfTrack) break;
        } else if (status == kStatusSysex) {
            skipSysex();
        } else {
            readMessageData(eventByte);
        }
    }
    return std::nullopt;
}

}  // namespace

uint32_t firstTempoOfFile(uint32_t none) {
    static SmfReadState saved;  // 5 kB of meta data: kept off the stack
    saved = smfRead;
    const SmfTrackPositions savedPositions = trackPositions;
    const uint32_t start = byteReader.position;

    std::optional<uint32_t> tempo;
    for (int t = 1; t <= smfHeader.trackCount && !tempo; ++t) {
        if (!checkTrackChunk(t) && !searchTrackChunk(t)) break;
        const uint32_t length = readTrackLength();
        startTrackRead(length);
        tempo = tempoOfTrack();
        advanceTrackPositions(length);
    }

    smfRead = saved;
    trackPositions = savedPositions;
    seekInput(start);
    return tempo.value_or(none);
}
