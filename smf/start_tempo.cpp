#include "smf/start_tempo.h"

#include <optional>

#include "core/byte_reader.h"
#include "core/midi_format.h"
#include "smf/reader.h"

namespace {

// The last Set Tempo at tick 0 of the track the reader has entered, read event by event as
// every walk reads it, without texts or counts; the walk stops at the first event after tick 0.
std::optional<uint32_t> startTempoOfTrack() {
    std::optional<uint32_t> tempo;
    while (!trackEndReached() && !byteReader.atEnd) {
        if (readVarLen() > 0) break;
        const uint8_t eventByte = readEventByte();
        const uint8_t status = smfRead.status;
        if (status < 0x80) {
            skipStrayData(eventByte);
        } else if (status == kStatusMeta) {
            readMetaEvent();
            if (byteReader.atEnd) break;
            if (smfRead.metaType == kMetaTempo) tempo = metaTempoMicroseconds();
            if (smfRead.metaType == kMetaEndOfTrack) break;
        } else if (status == kStatusSysex) {
            skipSysex();
        } else {
            readMessageData(eventByte);
        }
    }
    return tempo;
}

}  // namespace

uint32_t startTempoOfFile(uint32_t none) {
    static SmfReadState saved;  // 5 kB of meta data: kept off the stack
    saved = smfRead;
    const SmfTrackPositions savedPositions = trackPositions;
    const uint32_t start = byteReader.position;

    std::optional<uint32_t> tempo;
    for (int t = 1; t <= smfHeader.trackCount; ++t) {
        if (!checkTrackChunk(t) && !searchTrackChunk(t)) break;
        const uint32_t length = readTrackLength();
        startTrackRead(length);
        if (const std::optional<uint32_t> inTrack = startTempoOfTrack()) tempo = inTrack;
        advanceTrackPositions(length);
    }

    smfRead = saved;
    trackPositions = savedPositions;
    seekInput(start);
    return tempo.value_or(none);
}
