#include "smf/reader.h"

#include <algorithm>
#include <array>

#include "core/byte_reader.h"
#include "core/meter.h"
#include "core/midi_format.h"
#include "smf/event_statistics.h"
#include "smf/note_length.h"
#include "smf/scan_results.h"
#include "smf/tick_clock.h"
#include "smf/time_division.h"

namespace {

constexpr std::array<uint8_t, 4> kHeaderId{'M', 'T', 'h', 'd'};
constexpr std::array<uint8_t, 4> kHeaderLength6{0, 0, 0, 6};
constexpr uint8_t kMetaNumeratorStart = 4;
constexpr uint8_t kMetaDenominatorStart = 2;

uint16_t bigEndian16(uint8_t high, uint8_t low) { return static_cast<uint16_t>((high << 8) | low); }

// Reads and drops n bytes, stopping at the end of the file.
void skipBytes(uint32_t n) {
    for (uint32_t i = 0; i < n && !byteReader.atEnd; ++i) readByte();
}

// Data bytes of a message by its status. A quarter frame (0xF1) carries one data byte, as
// on the MIDI line; reading it without one would take that byte for the next delta time.
constexpr int dataByteCountOf(uint8_t status) {
    switch (status & kStatusBits) {
        case kStatusProgram:
        case kStatusChannelPressure: return 1;
        case kStatusSystemFirst: break;
        default: return 2;
    }
    switch (status) {
        case 0xF1:
        case 0xF3: return 1;
        case 0xF2: return 2;
        default: return 0;
    }
}

// Every message of every walk asks: a table answers without the branches.
constexpr std::array<uint8_t, 256> kDataByteCounts = [] {
    std::array<uint8_t, 256> counts{};
    for (int s = 0; s < 256; ++s) counts[static_cast<size_t>(s)] = static_cast<uint8_t>(dataByteCountOf(static_cast<uint8_t>(s)));
    return counts;
}();

int dataByteCount(uint8_t status) { return kDataByteCounts[status]; }

}  // namespace

void seekInput(uint32_t p) {
    readerSeek(p);
    // The end of the file counts only for the position where it was met: after a jump the
    // next read finds out anew.
    byteReader.atEnd = false;
}

bool checkSmfHeader(const std::array<uint8_t, kSmfHeaderSize>& header) {
    if (!std::equal(kHeaderId.begin(), kHeaderId.end(), header.begin())) return false;
    if (!std::equal(kHeaderLength6.begin(), kHeaderLength6.end(), header.begin() + 4)) return false;
    smfHeader.format = bigEndian16(header[8], header[9]);
    smfHeader.trackCount = bigEndian16(header[10], header[11]);
    smfHeader.resolution = bigEndian16(header[12], header[13]);
    trackPositions = SmfTrackPositions{};
    // A time that cannot be read gives clock 0 everywhere; the file selection refuses such a
    // file.
    startTimeDivision();

    // A file in real time counts its measures in clocks.
    meterTiming.resolution = smfHeader.realTime ? kClocksPerQuarter : smfHeader.resolution;
    measureState.numerator = kMetaNumeratorStart;
    measureState.denominatorCode = kMetaDenominatorStart;
    setMeter(kMetaNumeratorStart, kMetaDenominatorStart);
    eventStats.fileTempo = 0;
    resetScanMeter(kMetaNumeratorStart, kMetaDenominatorStart, meterTiming.clocksPerMeasure);
    resetNoteLengths();
    return true;
}

uint32_t readVarLen() {
    uint32_t value = 0;
    for (int n = 0; n < kMaxVarLenBytes; ++n) {
        const uint8_t b = readByte();
        // Shifting in seven bits at a time and keeping 28 leaves the last four bytes' value.
        value = ((value << 7) | (b & 0x7F)) & 0x0FFFFFFF;
        if (b < 0x80 || byteReader.atEnd) break;
    }
    return value;
}

void skipSysex() { skipBytes(readVarLen()); }

void readMetaEvent() {
    SmfReadState& r = smfRead;
    r.metaType = readByte();
    r.metaLength = readVarLen();
    if (r.metaType == kMetaEndOfTrack) return;  // End of Track reads no data
    const uint32_t kept = metaDataKept();
    for (uint32_t i = 1; i <= kept; ++i) r.metaData[i] = readByte();
    skipBytes(r.metaLength - kept);
}

uint32_t metaDataKept() {
    return std::min<uint32_t>(smfRead.metaLength, kMetaDataSize - 1);
}

uint8_t metaByte(uint32_t i) { return i >= 1 && i <= metaDataKept() ? smfRead.metaData[i] : 0; }

uint32_t metaTempoMicroseconds() {
    return (uint32_t{metaByte(1)} << 16) | (uint32_t{metaByte(2)} << 8) | metaByte(3);
}

void skipStrayData(uint8_t byte) {
    smfRead.noteNumber = byte;
    readByte();
}

void readEventStart() {
    SmfReadState& r = smfRead;
    r.absoluteTick = addTicks(r.absoluteTick, readVarLen());
    r.absoluteClock = clockOfTick(r.absoluteTick);
    readEventByte();
}

uint8_t readEventByte() {
    SmfReadState& r = smfRead;
    r.eventByte = readByte();
    if (r.eventByte >= 0x80) {
        r.status = r.eventByte;
        if (r.eventByte < kStatusSystemFirst) r.runningStatus = r.eventByte;
    } else {
        r.status = r.runningStatus;
    }
    return r.eventByte;
}

void readMessageData(uint8_t eventByte) {
    SmfReadState& r = smfRead;
    // An escape packet carries its own length, like a system exclusive.
    if (r.status == kStatusSysexEscape) {
        skipSysex();
        return;
    }
    const int count = dataByteCount(r.status);
    if (count == 0) return;
    r.data1 = eventByte < 0x80 ? eventByte : readByte();
    if (count == 2) r.data2 = readByte();
}

void startTrackRead(uint32_t trackLength) {
    SmfReadState& r = smfRead;
    r.status = kNoStatus;
    r.runningStatus = kNoStatus;
    r.metaType = 0;
    r.absoluteTick = 0;
    r.absoluteClock = 0;
    const uint64_t end = static_cast<uint64_t>(byteReader.position) + trackLength;
    r.trackEnd = end >= kNoTrackEnd ? kNoTrackEnd : static_cast<uint32_t>(end);
}

int32_t addTicks(int32_t tick, uint32_t delta) {
    const int64_t sum = static_cast<int64_t>(tick) + delta;
    return sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

namespace {

bool readMTrk() {
    return readByte() == 'M' && readByte() == 'T' && readByte() == 'r' && readByte() == 'k' &&
           !byteReader.atEnd;
}

void storeTrackPosition(int t, uint32_t position) {
    trackPositions.current = position;
    if (t >= 1 && t <= kMaxTrackPositions) trackPositions.position[t] = position;
}

}  // namespace

bool checkTrackChunk(int t) {
    storeTrackPosition(t, trackPositions.next);
    seekInput(trackPositions.next);
    return readMTrk();
}

bool searchTrackChunk(int t) {
    SmfTrackPositions& p = trackPositions;
    seekInput(p.search);
    while (true) {
        while (!byteReader.atEnd && readByte() != 'M') {
        }
        if (byteReader.atEnd) return false;
        p.search = byteReader.position;
        // Each letter is read only while the ones before it matched.
        if (readByte() == 'T' && readByte() == 'r' && readByte() == 'k' && !byteReader.atEnd) break;
        if (byteReader.atEnd) return false;
        seekInput(p.search);
    }
    storeTrackPosition(t, p.search - 1);
    return true;
}

uint32_t readTrackLength() {
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length = (length << 8) | readByte();
    return length;
}

void advanceTrackPositions(uint32_t trackLength) {
    trackPositions.search = byteReader.position;
    const uint64_t next = static_cast<uint64_t>(trackPositions.current) + 8 + trackLength;
    trackPositions.next = next > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(next);
}

void resetSmfReader() {
    smfHeader = SmfHeader{};
    smfRead = SmfReadState{};
    trackPositions = SmfTrackPositions{};
    resetTickClock();
    resetNoteLengths();
}
