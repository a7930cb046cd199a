/*
 * Writes a TS-10 file with one sequence: a header and entry first, then a table of track pointers,
 * then the tracks one after another. writeSequenceEntry sets the table slot and start position
 * that closeTrack moves on, so it must come before any track, and after resetTs10Writer. Each
 * track runs from beginTrack through its events to endTrack. Lengths and pointers are known only
 * at the end of a track, so closeTrack seeks back to fill them in.
 */
#include "convert/ts10_writer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "convert/held_events.h"
#include "core/byte_writer.h"

namespace {

constexpr std::string_view kHeaderTemplate = "TS-10 File:     MIDISEQUENCE    1 Sequence   ";
constexpr size_t kNameFirstPosition = 17;    // text positions 17 to 28 hold the name
constexpr size_t kNameLastPosition = 28;     // ... and position 28 becomes 0x00

// High byte first: 402 is written as 00 00 01 92.
void writeWord32(uint32_t value) {
    const std::array<uint8_t, 4> bytes{static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                                       static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    writeBytes(bytes.data(), bytes.size());
}

}  // namespace

// The first byte carries the delay on top of kEventStart, so a delay above kMaxEventDelay must go
// into a Long Delay instead.
void writeEventBytes(uint8_t delay, uint8_t type, uint8_t byte2, uint8_t byte3) {
    putEvent({static_cast<uint8_t>(kEventStart + delay), type, byte2, byte3});
}

void resetTs10Writer() {
    ts10Writer = Ts10WriterState{};
    resetHeldEvents();
}

void writeFileHeader(const std::string& name) {
    std::array<uint8_t, kTs10HeaderSize> header{};
    header[0] = 0x0D;
    header[1] = 0x0A;
    std::string text(kHeaderTemplate);
    if (!name.empty()) {
        // Positions count from 1, hence the - 1 at the start; the exclusive end index 28 clears
        // position 28 too. A short name stays padded with blanks.
        std::fill(text.begin() + kNameFirstPosition - 1, text.begin() + kNameLastPosition, ' ');
        const std::string shortName = name.substr(0, kNameLength);
        std::copy(shortName.begin(), shortName.end(), text.begin() + kNameFirstPosition - 1);
        text[kNameLastPosition - 1] = '\0';
    }
    std::copy(text.begin(), text.end(), header.begin() + kHeaderTextStart);
    const size_t afterText = kHeaderTextStart + text.size();
    header[afterText] = 0x0D;
    header[afterText + 1] = 0x0A;
    header[afterText + 2] = 0x1A;
    header[kFileTypeOffset] = kFileTypeOneSequence;
    // Until the first track is closed the sequence is an entry with an empty event block:
    // 338 + 64 = 402.
    constexpr uint32_t emptySequenceSize = kEntrySize + kTrackPointerTableSize;
    header[kHeaderSequenceSizeOffset + 2] = static_cast<uint8_t>(emptySequenceSize >> 8);
    header[kHeaderSequenceSizeOffset + 3] = static_cast<uint8_t>(emptySequenceSize);
    writeDirect(header.data(), header.size());
}

void writeSequenceEntry(const std::array<uint8_t, kEntryAreaSize>& entryArea, int64_t sequenceLength) {
    writerStart(kTs10HeaderSize);
    for (const uint8_t b : entryArea) writeByte(b);
    for (uint32_t i = 0; i < kTrackPointerTableSize; ++i) writeByte(0);
    ts10Writer.pointerSlot = kFirstPointerSlot;
    ts10Writer.trackStart = byteWriter.position;
    ts10Writer.sequenceLength = sequenceLength;
}

void writeConductorTrack() {
    beginTrack();
    // A length of 0 (nothing ends after clock 0) leaves the first Long Delay alone.
    if (ts10Writer.sequenceLength >= 1) writeLongDelay(ts10Writer.sequenceLength - 1);
    endTrack();
}

void beginTrack() {
    resetHeldEvents();
    writeWord32(0);
    writeEventBytes(0, kEventLongDelay, 0x00, 0x01);
}

// Held events go out first, because the end mark is written directly and would otherwise land
// before them.
void endTrack() {
    writeOutHeldEvents();
    writeByte(kEventStart);
    writeByte(kEventEndOfTrack);
    closeTrack();
}

void closeTrack() {
    Ts10WriterState& w = ts10Writer;
    const uint32_t end = byteWriter.position;
    // The length in the blocks that closing the file fills it up to.
    const uint16_t blocks = static_cast<uint16_t>(end / kBlockSize);
    // The length counts its own four bytes: a length word, one Long Delay and the end mark give 4
    // + 4 + 2 = 10.
    const uint32_t length = end - w.trackStart;
    writerSeek(w.trackStart);
    writeWord32(length);
    writerSeek(w.pointerSlot);
    // Pointers are relative to the event block, and this one needs the old trackStart, which moves
    // on below.
    writeWord32(w.trackStart - kEventBlockStart);
    w.pointerSlot += 4;
    w.trackStart += length;
    const uint32_t blockLength = w.trackStart - kEventBlockStart;
    writerSeek(kEventBlockStart);
    writeWord32(blockLength);
    writerSeek(kHeaderBlocksOffset);
    writeWord32(uint32_t{blocks} << 16 | blocks);  // the count twice
    writerSeek(kHeaderSequenceSizeOffset);
    writeWord32(blockLength + kEntrySize);
    writerSeek(kEntryBlockLengthOffset);
    // Byte order here is middle, low, high: 0x012345 becomes 23 45 01.
    const std::array<uint8_t, 3> entryLength{static_cast<uint8_t>(blockLength >> 8), static_cast<uint8_t>(blockLength),
                                             static_cast<uint8_t>(blockLength >> 16)};
    writeBytes(entryLength.data(), entryLength.size());
    writerSeek(w.trackStart);
}

void writeLongDelay(int64_t n) {
    // A gap of exactly kMaxLongDelay skips the loop, so no empty Long Delay trails it.
    while (n > kMaxLongDelay) {
        if (eventBlockTooLarge()) return;  // the conversion is given up; stop growing it
        writeEventBytes(0, kEventLongDelay, static_cast<uint8_t>(kMaxLongDelay >> 8), static_cast<uint8_t>(kMaxLongDelay));
        n -= kMaxLongDelay;
    }
    writeEventBytes(0, kEventLongDelay, static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n));
}

void addDelay(int64_t n) {
    if (n <= 0) return;
    std::array<uint8_t, 4>& anchor = anchorEvent();
    // A Long Delay keeps its clocks in bytes 2 and 3: after beginTrack it holds 1, and a gap of 95
    // makes it 96.
    if (anchor[1] == kEventLongDelay) {
        const int64_t value = anchor[2] * 256 + anchor[3];
        if (value + n <= kMaxLongDelay) {
            // The last event is a Long Delay with room left: it takes the whole gap.
            anchor[2] = static_cast<uint8_t>((value + n) >> 8);
            anchor[3] = static_cast<uint8_t>(value + n);
            return;
        }
    } else if (anchor[0] + n < 256) {
        anchor[0] = static_cast<uint8_t>(anchor[0] + n);
        return;
    }
    writeLongDelay(n);
}

bool eventBlockTooLarge() { return trackOutputEnd() - kEventBlockStart > kMaxEventBlockLength; }
