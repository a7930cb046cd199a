#include "tsfile/listing_context.h"

#include <algorithm>
#include <limits>

#include "core/byte_reader.h"
#include "core/meter.h"
#include "tsfile/browser_state.h"
#include "tsfile/container.h"
#include "tsfile/ts10_format.h"
#include "tsfile/ts10_text.h"

namespace {

constexpr uint8_t kLastDenominatorCode = 5;  // a thirty-second note
constexpr uint8_t kQuarterNoteCode = 2;

uint32_t entryBig32(int at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | seqFile.entry[static_cast<size_t>(at + i)];
    return v;
}

// File position = data offset + header, with the sum kept in 32 bits: a pointer past every
// possible file stays past the end instead of wrapping round to the start of the file.
uint32_t filePositionOf(uint64_t dataOffset) {
    const uint64_t position = dataOffset + kTs10HeaderSize;
    return static_cast<uint32_t>(std::min<uint64_t>(position, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

void loadSequenceHeader() {
    readerSeek(filePositionOf(ts10Browser.selectedEntryOffset));
    for (uint32_t j = 0; j < kEntrySize; ++j) seqFile.entry[j] = readByte();
    byteReader.atEnd = false;
    unpackEntryTrackParams();

    const auto& e = seqFile.entry;
    ListingContext c;
    for (int i = 0; i < kNameLength; ++i) c.name += static_cast<char>(e[kEntryNameAt + i] & 0x7F);
    c.songSteps = e[kEntrySongStepsAt];
    c.isSong = (e[kEntryNameAt] & 0x7F) == '$' && c.songSteps != kSequenceMark;
    for (int t = 1; t <= kTrackCount; ++t) c.muted[t] = (e[t + 1] & kTrackPlays) == 0;
    c.measures = static_cast<uint16_t>(e[kEntryMeasuresAt] << 8 | e[kEntryMeasuresAt + 1]);
    c.numerator = e[kEntryMeterAt];
    // A damaged entry may hold any code; MIDI software refuses a time signature past a
    // thirty-second note, so such a code is taken as a quarter note, for the listing, the
    // timing and the MIDI file alike.
    c.denominatorCode = e[kEntryMeterAt + 1] <= kLastDenominatorCode ? e[kEntryMeterAt + 1] : kQuarterNoteCode;
    c.punchIn = entryBig32(kEntryPunchInAt);
    c.punchOut = entryBig32(kEntryPunchOutAt);
    c.tempo = e[kEntryTempoAt];
    c.effect = e[kEntryEffectAt];
    c.selectedTrack = e[kEntrySelectedTrackAt];
    // A list without its 0 byte ends with the entry.
    for (uint32_t j = kEntryLayeredAt; j < kEntrySize && e[j] != 0; ++j)
        c.layeredTracks.push_back(e[j]);
    listingContext = c;

    meterTiming.resolution = kClocksPerQuarter;
    setMeter(c.numerator, c.denominatorCode);
}

uint32_t trackPointer(int track) {
    readerSeek(filePositionOf(uint64_t{ts10Browser.selectedBlockOffset} + kTrackPointersAt + 4 * track));
    uint32_t pointer = 0;
    for (int i = 0; i < 4; ++i) pointer = (pointer << 8) | readByte();
    byteReader.atEnd = false;
    return pointer;
}

uint32_t trackFilePosition(uint32_t pointer) {
    return filePositionOf(uint64_t{ts10Browser.selectedBlockOffset} + pointer);
}

uint32_t songStepsPosition() {
    return filePositionOf(uint64_t{ts10Browser.selectedBlockOffset} + kSongStepsAt);
}

std::string sequencePlayTime(const ListingContext& c) {
    if (c.tempo == 0) return "--:--";
    return playTimeText(static_cast<int32_t>(int64_t{c.measures} * c.numerator * 60 / c.tempo));
}

std::string songTempoText(uint8_t tempo) {
    return (tempo & 0x80) == 0 ? "+" + std::to_string(tempo) : "-" + std::to_string(256 - tempo);
}
