/*
 * Turns MIDI header, meta and channel events into bytes through the shared byte writer. Values
 * known only later are written twice: a chunk's length when the chunk ends, the track count when
 * the caller rewrites the header. smfOutput keeps what must outlast a call: the position of the
 * open chunk's length and the last channel status, which decides whether a note needs its own
 * status byte. There is one length position, so a chunk must be ended before the next begins.
 */
#include "smf/to_midi/smf_writer.h"

#include <algorithm>
#include <array>

#include "core/byte_writer.h"
#include "core/meter.h"
#include "core/midi_format.h"
#include "tsfile/ts10_format.h"

namespace {

constexpr uint8_t kClocksPerClick = 24;
constexpr uint8_t kThirtySecondsPerQuarter = 8;
constexpr int kSemitonesPerOctave = 12;
constexpr uint32_t kMicrosecondsPerMinute = 60000000;

void writeText(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) writeByte(static_cast<uint8_t>(*c));
}

void writeBig32(uint32_t value) {
    writeByte(static_cast<uint8_t>(value >> 24));
    writeByte(static_cast<uint8_t>(value >> 16));
    writeByte(static_cast<uint8_t>(value >> 8));
    writeByte(static_cast<uint8_t>(value));
}

void writeData(uint8_t b) { writeByte(b > kLargestDataByte ? kLargestDataByte : b); }

// Without the floor at 0, a delta of -1 would become 0xFFFFFFFF and take five groups, more than a
// delta time may have.
void writeDelta(int32_t delta) { writeVarLen(static_cast<uint32_t>(delta < 0 ? 0 : delta)); }

}  // namespace

void resetSmfWriter() { smfOutput = SmfOutputState{}; }

void writeVarLen(uint32_t value) {
    // Five 7-bit groups hold any 32-bit number; they are collected least significant first.
    std::array<uint8_t, 5> groups{};
    size_t count = 0;
    // The loop runs at least once, so 0 still gives one byte. 200 splits into 0x48 and 0x01 and is
    // written as 0x81 0x48: the high bit marks every byte but the last.
    do {
        groups[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) writeByte(static_cast<uint8_t>(groups[--count] | 0x80));
    writeByte(groups[0]);
}

void writeSmfHeader(uint8_t trackCount) {
    smfOutput.trackCount = trackCount;
    writeText("MThd");
    // The length counts the three 16-bit numbers that follow: format, track count and division.
    writeBig32(6);
    writeByte(static_cast<uint8_t>(kSmfFormat >> 8));
    writeByte(static_cast<uint8_t>(kSmfFormat));
    writeByte(0);
    writeByte(trackCount);
    writeByte(static_cast<uint8_t>(kSmfDivision >> 8));
    writeByte(static_cast<uint8_t>(kSmfDivision));
}

void rewriteSmfHeader(uint8_t trackCount) {
    const uint32_t end = byteWriter.position;
    // The header takes 14 bytes whatever the count, so the second one covers the first exactly and
    // the chunks behind it stay as they are.
    writerSeek(0);
    writeSmfHeader(trackCount);
    writerSeek(end);
}

void beginTrackChunk() {
    writeText("MTrk");
    smfOutput.lengthPosition = byteWriter.position;
    writeBig32(0);
}

void endTrackChunk() {
    writeByte(kStatusMeta);
    writeByte(kMetaEndOfTrack);
    writeByte(0);
    const uint32_t end = byteWriter.position;
    writerSeek(smfOutput.lengthPosition);
    // The 4 bytes of the length field do not count. An empty first track has its length at 18 and
    // ends at 26 after a delta and the 3-byte meta: 26 - 18 - 4 = 4.
    writeBig32(end - smfOutput.lengthPosition - 4);
    writerSeek(end);
}

void writeTrackName(const std::string& text) {
    if (text.empty()) return;
    writeVarLen(0);
    writeByte(kStatusMeta);
    writeByte(kMetaTrackName);
    writeVarLen(static_cast<uint32_t>(text.size()));
    for (char c : text) writeByte(static_cast<uint8_t>(c));
}

uint32_t tempoMicroseconds(uint8_t tempo) {
    // Adding half the tempo rounds to nearest: 7 gives 60000003 / 7 = 8571429. Tempo 0 divides by
    // 1 only to avoid a division by zero; the next line replaces its result.
    const uint32_t value = (kMicrosecondsPerMinute + tempo / 2u) / (tempo == 0 ? 1u : tempo);
    return tempo == 0 || value > kLargestSmfTempo ? kLargestSmfTempo : value;
}

int32_t beatRoundedDelta(int32_t delta) {
    const int32_t beat = meterTiming.ticksPerBeat;
    int64_t rounded = delta;  // the next multiple may lie beyond 32 bits
    if (beat > 0) {
        // Counting upward: a negative delta ends at 0 or at the first multiple above it.
        const int64_t remainder = rounded % beat;
        // With a beat of 96, a delta of 100 leaves 4 and becomes 192; -100 leaves -4, becomes -96
        // and is then clamped to 0.
        if (remainder > 0) rounded += beat - remainder;
        else if (remainder < 0) rounded -= remainder;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(rounded, 0, kLargestSmfDelta));
}

void writeTempoMeta(int32_t delta, uint32_t microsecondsPerQuarter) {
    writeDelta(beatRoundedDelta(delta));
    writeByte(kStatusMeta);
    writeByte(kMetaTempo);
    writeByte(3);
    writeByte(static_cast<uint8_t>(microsecondsPerQuarter >> 16));
    writeByte(static_cast<uint8_t>(microsecondsPerQuarter >> 8));
    writeByte(static_cast<uint8_t>(microsecondsPerQuarter));
}

void writeTimeSignatureMeta(int32_t delta, uint8_t numerator, uint8_t denominatorCode) {
    writeDelta(beatRoundedDelta(delta));
    writeByte(kStatusMeta);
    writeByte(kMetaTimeSignature);
    writeByte(4);
    writeByte(numerator);
    writeByte(denominatorCode);
    writeByte(kClocksPerClick);
    writeByte(kThirtySecondsPerQuarter);
}

uint8_t midiKeyFor(int tsKey, int transposition) {
    // The sum stays an int, because it may fall below 0 or pass 255 before the octave steps bring
    // it back.
    int key = tsKey + kLowestKeyNote + transposition;
    // The division rounds up to whole octaves: a key 1 above the limit drops by 12, a key 13 above
    // it by 24.
    if (key > kHighestMidiKey)
        key -= (key - kHighestMidiKey + kSemitonesPerOctave - 1) / kSemitonesPerOctave *
               kSemitonesPerOctave;
    if (key < kLowestMidiKey)
        key += (kLowestMidiKey - key + kSemitonesPerOctave - 1) / kSemitonesPerOctave *
               kSemitonesPerOctave;
    return static_cast<uint8_t>(key);
}

void writeNoteOn(uint8_t channel, uint8_t tsKey, int16_t transposition, uint8_t velocity) {
    if ((smfOutput.currentStatus & kStatusBits) != kStatusNoteOn) {
        smfOutput.currentStatus = static_cast<uint8_t>(kStatusNoteOn | channel);
        writeByte(smfOutput.currentStatus);
    }
    writeByte(midiKeyFor(tsKey, transposition));
    writeData(velocity);
}

// Takes the key that sounded, not the TS-10 key, since the transposition may have changed while
// the note was held.
void writeNoteOff(uint8_t channel, uint8_t midiKey) {
    const uint8_t status = static_cast<uint8_t>(kStatusNoteOff | channel);
    if (status != smfOutput.currentStatus) {
        smfOutput.currentStatus = status;
        writeByte(status);
    }
    writeData(midiKey);
    writeByte(kNoteOffVelocity);
}

void writeChannelEvent(uint8_t status, uint8_t data) {
    smfOutput.currentStatus = status;
    writeByte(status);
    writeData(data);
}

void writeChannelEvent(uint8_t status, uint8_t data1, uint8_t data2) {
    smfOutput.currentStatus = status;
    writeByte(status);
    writeData(data1);
    writeData(data2);
}
