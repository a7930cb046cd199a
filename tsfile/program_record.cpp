/*
 * Reads a program from the file and unpacks it into programDisplay.record for the display pages.
 * readProgramRecord fills the shared read buffer, programBytesFrom picks one program's bytes out
 * of it, and unpackProgramRecord splits those into voices, name and program bytes. Since the
 * picking step removes the interleaving, the unpacking code works with the same offsets for single
 * and paired programs.
 */
#include "tsfile/program_record.h"

#include "core/byte_reader.h"

namespace {

constexpr int kRecordBytes = kProgramRecordSize;
// Voice bytes 45..78 and 87..91 are not interpreted.
constexpr int kRootAt = 42;
constexpr int kFineAt = 43;
constexpr int kPtchTblAt = 44;
constexpr int kWaveNumberAt = 79;
constexpr int kWaveClassAt = 80;
constexpr int kDirectionModSrcAt = 81;
constexpr int kModAmtAt = 82;
constexpr int kSampStrtAt = 83;
constexpr int kShiftAt = 84;
constexpr int kDelayAt = 85;

// The 13 values are taken from an envelope of 14 bytes; the last byte is not copied.
Envelope unpackEnvelope(const uint8_t* e) {
    Envelope envelope;
    envelope.vrel = e[0];
    envelope.atk = e[1];
    envelope.pk = e[2];
    envelope.d1 = e[3];
    envelope.b1 = e[4];
    envelope.d2 = e[5];
    envelope.b2 = e[6];
    envelope.d3 = e[7];
    envelope.sl = e[8];
    envelope.rel = e[9];
    envelope.vl = e[10];
    envelope.vatk = e[11];
    envelope.trk = e[12];
    return envelope;
}

// The three envelopes fill bytes 0 to 41, which is why the root follows at 42.
VoiceBlock unpackVoice(const uint8_t* v) {
    VoiceBlock voice;
    for (int n = 0; n < kEnvelopesPerVoice; ++n)
        voice.envelopes[n] = unpackEnvelope(v + n * kEnvelopeBytes);
    voice.root = v[kRootAt];
    voice.fine = v[kFineAt];
    voice.ptchTbl = v[kPtchTblAt];
    voice.waveNumber = v[kWaveNumberAt];
    voice.waveClass = v[kWaveClassAt];
    voice.directionModSrc = v[kDirectionModSrcAt];
    voice.modAmt = v[kModAmtAt];
    voice.sampStrt = v[kSampStrtAt];
    voice.shift = v[kShiftAt];
    // The high byte comes first: 0x01 and 0x2C give 300.
    voice.delay = static_cast<uint16_t>((v[kDelayAt] << 8) | v[kDelayAt + 1]);
    return voice;
}

}  // namespace

void resetProgramDisplay() { programDisplay = ProgramDisplayState{}; }

ProgramBytes programBytesFrom(const ProgramReadBuffer& buffer, int start, int step) {
    ProgramBytes bytes{};
    for (int i = 0; i < kRecordBytes; ++i) {
        // start counts from 1, the array from 0. For the second program of a pair (start 2, step
        // 2) the indexes run 1, 3, 5 up to 1231, the last byte of the pair.
        const int index = start - 1 + i * step;
        if (index >= 0 && index < kReadBufferBytes) bytes[i] = buffer[index];
    }
    return bytes;
}

ProgramRecord unpackProgramRecord(const ProgramBytes& bytes) {
    ProgramRecord record;
    for (int v = 0; v < kVoiceCount; ++v) record.voices[v] = unpackVoice(bytes.data() + v * kVoiceBytes);
    record.name.assign(bytes.begin() + kProgramNameOffset,
                       bytes.begin() + kProgramNameOffset + kNameLength);
    for (int i = 0; i < kProgramByteCount; ++i) record.programBytes[i] = bytes[kProgramBytesAt + i];
    return record;
}

void readProgramRecord(int start, int step, uint32_t filePosition) {
    auto& buffer = programDisplay.readBuffer;
    // A pair is read whole even though one program is wanted, because its bytes are spread over
    // the full length.
    const int count = step == 2 ? kReadBufferBytes : kRecordBytes;
    // A single record fills only the front of the buffer; without this the rest would still hold
    // bytes of an earlier pair.
    buffer.fill(0);
    readerSeek(filePosition);
    // A fixed count, not the end flag: the flag stays set after an earlier read past the end,
    // and past the end the reader delivers zero bytes, which is what a short file shows.
    for (int i = 0; i < count; ++i) buffer[i] = readByte();
    programDisplay.record = unpackProgramRecord(programBytesFrom(buffer, start, step));
}
