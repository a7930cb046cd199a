#include "tsfile/decoder.h"

#include <algorithm>
#include <limits>

#include "core/byte_reader.h"

namespace {

int32_t clampedSum(int32_t a, int64_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

}  // namespace

uint32_t decodeEvent(uint32_t position, TrackEvent& event) {
    event = TrackEvent{};
    readerSeek(position);
    byteReader.atEnd = false;
    // Bytes below 0x80 cannot start an event; they are dropped in pairs until one does.
    do {
        event.delayByte = readByte();
        event.type = readByte();
    } while (event.delayByte < kEventStart && !byteReader.atEnd);
    if (event.type == kEventOverdub || event.type == kEventEndOfTrack) return byteReader.position;

    event.data2 = readByte();
    event.data3 = readByte();
    if (isNote(event) && event.data3 == 0 && (event.data2 & kNoteDurationBits) == 0) {
        event.data4 = readByte();
        event.data5 = readByte();
    }
    uint32_t next = byteReader.position;
    // The first long-duration byte is always below 0x80: a byte of 0x80 or more is already the
    // next event, and the note has duration 0.
    if (event.data4 >= kEventStart) {
        next -= 2;
        event.data4 = 0;
        event.data5 = 0;
    }
    return next;
}

TrackStart findFirstEvent(uint32_t trackPosition, TrackStartVariant variant) {
    TrackStart start;
    readerSeek(trackPosition);
    byteReader.atEnd = false;
    for (int i = 0; i < 4; ++i) readByte();  // the track's length, which readers skip
    const uint8_t first = readByte();
    const uint8_t second = readByte();
    start.firstEvent = trackPosition + 4;
    if (first == kEventStart && second == kEventLongDelay) {
        start.sound = true;
        return start;
    }
    if (variant == TrackStartVariant::Resynchronising && first >= kEventStart)
        return start;

    // Look for the first Long Delay's type byte; the event begins one byte before it.
    readerSeek(trackPosition);
    byteReader.atEnd = false;
    uint8_t b = 0;
    do {
        b = readByte();
    } while (b != kEventLongDelay && !byteReader.atEnd);
    start.fileEnded = byteReader.atEnd;
    start.firstEvent = byteReader.position - 2;
    return start;
}

uint32_t readSongStep(uint32_t position, SongStep& step) {
    step = SongStep{};
    readerSeek(position);
    byteReader.atEnd = false;
    step.byte0 = readByte();
    step.marker = readByte();
    if (step.marker != kEventEndOfTrack) {
        step.byte2 = readByte();
        step.sequenceIndex = readByte();
        step.muteMask = static_cast<uint16_t>(readByte() << 8);
        step.muteMask = static_cast<uint16_t>(step.muteMask | readByte());
        step.transposeMask = static_cast<uint16_t>(readByte() << 8);
        step.transposeMask = static_cast<uint16_t>(step.transposeMask | readByte());
        step.transposeByte = readByte();
        step.repeats = readByte();
    }
    return byteReader.position;
}

int32_t noteDuration(const TrackEvent& e) {
    const int32_t shortForm = (e.data2 & kNoteDurationBits) * 256 + e.data3;
    if (shortForm != 0) return shortForm;
    return e.data4 * 256 + e.data5;
}

bool isEndOfSong(const SongStep& step) { return step.marker == kEventEndOfTrack; }

int stepTransposition(const SongStep& step) {
    const int v = step.transposeByte >> 2;
    // Above 15 the three top bits are set and the byte read as signed: 16..31 stand for
    // -16..-1, 32..63 for -32..-1.
    return v <= 15 ? v : static_cast<int8_t>(v | 0xE0);
}

void advanceClock(int32_t& clock, const TrackEvent& event) {
    clock = clampedSum(clock, event.type == kEventLongDelay ? longDelayCount(event)
                                                             : eventDelay(event));
}

int32_t noteOffTime(int32_t clock, const TrackEvent& note) {
    return clampedSum(clock, noteDuration(note));
}
