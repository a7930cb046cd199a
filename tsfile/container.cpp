/*
 * Reads the pieces of a TS-10 file that the program keeps in seqFile, and works out where its
 * event blocks lie. openTs10File comes first: it copies the header, from which the file type and
 * configuration are then taken. Other data is fetched through the shared ByteReader, whose
 * position these functions move freely. readSequenceNames has to run before eventBlockOffset,
 * which skips empty slots by their blank names.
 */
#include "tsfile/container.h"

#include <algorithm>

#include "core/byte_reader.h"
#include "tsfile/ts10_format.h"

namespace {

// Reads from wherever the reader stands, so the caller seeks first. The mask drops the top bit of
// each byte: 0xC1 becomes 0x41, the letter A.
std::string readName() {
    std::string name(kNameLength, ' ');
    for (char& c : name) c = static_cast<char>(readByte() & 0x7F);
    return name;
}

}  // namespace

void resetSeqFileImage() {
    // Copied from one image made once: building 183 blank names afresh at every reset cost
    // more than the rest of the reset.
    static const SeqFileImage start;
    seqFile = start;
}

bool openTs10File(const std::string& dosPath) {
    if (!openInputFile(dosPath)) return false;
    readerSeek(0);
    for (uint8_t& b : seqFile.header) b = readByte();  // a short file leaves zeros
    // A file shorter than the header copy has set this flag; it still counts as opened, and later
    // readers must not start with the end already reached.
    byteReader.atEnd = false;
    return true;
}

uint8_t ts10FileType() { return seqFile.header[kFileTypeOffset]; }
uint8_t ts10Configuration() { return seqFile.header[kConfigurationOffset]; }

std::string ts10HeaderText() {
    const auto* text = seqFile.header.data() + kHeaderTextStart;
    return std::string(text, text + kHeaderTextLength);
}

int sequenceEntryCount(uint8_t fileType) {
    switch (fileType) {
        case 17: case 41: return 1;
        case 18: case 42: return kThirtySequences;
        case 19: case 43: return kMaxSequences;
        default: return 0;
    }
}

Ts10Content ts10ContentOf(uint8_t fileType) {
    // Asking sequenceEntryCount keeps the sequence types listed in one place.
    if (sequenceEntryCount(fileType) > 0) return Ts10Content::Sequences;
    switch (fileType) {
        case 10: case 11: case 12: case 13: case 34: case 36: case 37: return Ts10Content::Programs;
        case 14: case 15: case 16: return Ts10Content::Presets;
        default: return Ts10Content::Unknown;
    }
}

bool hasTs10HeaderMarks() {
    const auto& h = seqFile.header;
    // The text fills offsets 2 to 46, so the closing marks are at 47, 48 and 49, inside the copied
    // 66 bytes.
    const size_t after = kHeaderTextStart + kHeaderTextLength;
    return h[0] == 0x0D && h[1] == 0x0A && h[after] == 0x0D && h[after + 1] == 0x0A && h[after + 2] == 0x1A;
}

void readSequenceNames(int count) {
    count = std::clamp(count, 0, kMaxNames);
    seqFile.sequenceNames[0] = kBlankName;
    for (int k = 1; k <= count; ++k) {
        readerSeek(kTs10HeaderSize + static_cast<uint32_t>(k - 1) * kEntrySize);
        if (readByte() == kEmptySlot) {
            // The blank name also serves as the mark of an empty slot in eventBlockOffset. Names
            // above count keep what they held.
            seqFile.sequenceNames[k] = kBlankName;
            continue;
        }
        readByte();  // not part of the name
        seqFile.sequenceNames[k] = readName();
    }
}

void readProgramNames(ProgramLayout layout, int count, uint32_t dataOffset, NameList& names) {
    names[0] = kBlankName;
    if (layout == ProgramLayout::Single) {
        count = std::clamp(count, 0, kMaxNames);
        for (int i = 1; i <= count; ++i) {
            readerSeek(kTs10HeaderSize + dataOffset +
                       static_cast<uint32_t>(i - 1) * kProgramRecordSize + kProgramNameOffset);
            names[i] = readName();
        }
        return;
    }
    // Pairs always fill a whole bank, so count is not used here.
    for (int i = 1; i <= kPairsPerBank; ++i) {
        readerSeek(kTs10HeaderSize + dataOffset + static_cast<uint32_t>(i - 1) * kProgramPairSize +
                   kPairNameOffset);
        std::string first(kNameLength, ' ');
        std::string second(kNameLength, ' ');
        for (int c = 0; c < kNameLength; ++c) {
            // The two names alternate byte by byte, which makes the order of these two reads
            // matter. It is also why the name offset of a pair, 1104, is twice the 552 of a single
            // record.
            first[c] = static_cast<char>(readByte() & 0x7F);
            second[c] = static_cast<char>(readByte() & 0x7F);
        }
        names[i] = first;
        names[i + kPairsPerBank] = second;
    }
}

// Thirty-entry files keep 30 or 60 program pairs behind their 10240-byte directory in
// configurations 16/17 and 32/33. Sixty-entry files have a 20480-byte directory, keep their
// programs in front of the blocks from configuration 16 on, and in odd configurations three
// further 512-byte blocks.
uint32_t firstBlockOffset() {
    const uint8_t c = ts10Configuration();
    switch (sequenceEntryCount(ts10FileType())) {
        case 1: return kEntryAreaSize;
        case 30:
            if (c <= 1) return 10240;
            // 30 pairs of 1232 bytes take 36960, rounded up to 73 blocks of 512 that is 37376, and
            // 10240 + 37376 = 47616. With 60 pairs the same sum gives 84480.
            if (c == 16 || c == 17) return 47616;
            return 84480;
        case 60: return (c <= 15 ? 20480u : 94720u) + (c % 2 == 1 ? 1536u : 0u);
        default: return 0;
    }
}

uint32_t eventBlockOffset(int q) {
    uint32_t offset = firstBlockOffset();
    // One past the last name is allowed: 61 gives the offset behind the block of entry 60.
    q = std::clamp(q, 1, kMaxNames + 1);
    for (int k = 1; k < q; ++k) {
        if (seqFile.sequenceNames[k] == kBlankName) continue;
        // The low 24 bits of the block's length, in units of 256 and rounded up to 512.
        readerSeek(kTs10HeaderSize + offset + 1);
        // A length of 513 is 0x000201: the first two bytes give w = 2, the nonzero last byte makes
        // it 3, and rounding to even makes it 4, so the block takes 1024 bytes. A length of 512
        // stays at w = 2.
        uint32_t w = readByte() * 256u;
        w += readByte();
        if (readByte() != 0) w += 1;
        if (w % 2 == 1) w += 1;
        offset += w * 256;
    }
    // The walk may have run past the end of a short file, and the next reader should not inherit
    // that.
    byteReader.atEnd = false;
    return offset;
}

void unpackEntryTrackParams() {
    // Tracks count from 1, so element 0 belongs to none and the window of track t starts t - 1
    // windows in.
    seqFile.trackParams[0] = TrackParams{};
    for (int t = 1; t <= kTrackCount; ++t)
        seqFile.trackParams[t] = unpackTrackParams(&seqFile.entry[kEntryWindowsAt + kTrackWindowSize * (t - 1)]);
}
